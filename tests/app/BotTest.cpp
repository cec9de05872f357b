// `vextor --bot` through the real binary: it plays whole games and sums them up on one line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

json Summary(const VextorProcess::Result& run) {
    const std::size_t end = run.out.find('\n');
    EXPECT_NE(end, std::string::npos) << run.out;
    EXPECT_EQ(end + 1, run.out.size()) << "more than one line: " << run.out;
    json summary = json::parse(run.out.substr(0, end), nullptr, false);
    EXPECT_TRUE(summary.is_object()) << run.out;
    return summary;
}

TEST(BotRun, PlaysWholeGamesAndTheSameSeedGivesTheSameSummary) {
    VextorProcess::TempFolder home;
    const std::vector<std::string> args{"--headless", "--bot", "--games", "2", "--seed", "5"};
    const VextorProcess::Result first = VextorProcess::Run(args, home.path());
    const VextorProcess::Result second = VextorProcess::Run(args, home.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    json a = Summary(first);
    json b = Summary(second);
    for (const char* key : {"games", "launches", "merges", "largest", "scores", "simulated_seconds", "wall_seconds"})
        EXPECT_TRUE(a.contains(key)) << key;
    EXPECT_EQ(a["games"], 2);
    ASSERT_EQ(a["scores"].size(), 2u);
    EXPECT_GT(a["launches"].get<int>(), 10);
    EXPECT_GT(a["merges"].get<int>(), 0);
    EXPECT_GE(a["largest"].get<int>(), 16);
    // Every merge scores at least 4, so the scores bound the merges from above.
    EXPECT_GE(a["scores"][0].get<int>() + a["scores"][1].get<int>(), 4 * a["merges"].get<int>());
    EXPECT_GT(a["simulated_seconds"].get<double>(), 0.0);
    a.erase("wall_seconds");
    b.erase("wall_seconds");
    EXPECT_EQ(a, b);
}

TEST(BotRun, LeavesNoDataBehindWithoutADataFolder) {
    VextorProcess::TempFolder home;
    const VextorProcess::Result run = VextorProcess::Run({"--headless", "--bot", "--games", "1"}, home.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Summary(run)["games"], 1);
    // HOME holds XDG_DATA_HOME: the player's data folder was never made.
    EXPECT_FALSE(std::filesystem::exists(home.path() / ".local" / "share" / "vextor" / "prefs.db"));
}

}  // namespace
}  // namespace vextor::test
