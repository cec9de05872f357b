// SIGKILL at random moments while the game writes: during driver prefs writes and launches that
// rewrite the field snapshot, and during bot play. After every kill the settings store passes
// SQLite's integrity check, the snapshot is absent or reads as a snapshot, every write the driver
// acknowledged is there, and the next start plays. The moments come from a seeded generator;
// VEXTOR_CRASH_ROUNDS (kills per case, default 8) and VEXTOR_CRASH_SEED (default 1) scale and vary
// a run, e.g. VEXTOR_CRASH_ROUNDS=200 ./build/app_tests --gtest_filter='*Crash*'.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "VextorProcess.h"
#include "game/progression/JsonHelper.h"

namespace vextor::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr auto WAIT = std::chrono::seconds(60);

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::max(1, std::atoi(text));
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "ok", or what SQLite's own check found.
std::string IntegrityOf(const fs::path& db) {
    sqlite3* handle = nullptr;
    std::string result;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = std::string("cannot open: ") + sqlite3_errmsg(handle);
    } else {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
            result = std::string("cannot check: ") + sqlite3_errmsg(handle);
        } else {
            while (sqlite3_step(statement) == SQLITE_ROW)
                result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return result;
}

// What a kill may leave: no snapshot, an emptied one, or one the game reads back.
void ExpectSoundSnapshot(const fs::path& folder) {
    const fs::path file = folder / "CubeStorage.json";
    if (!fs::exists(file)) return;
    const std::string text = ReadFile(file);
    if (text.empty()) return;
    std::string why;
    EXPECT_TRUE(JsonHelper::FromJson(text, &why).has_value()) << file << ": " << why;
}

// The next start: every acknowledged setting reads back, and the field has a cube waiting.
void ExpectTheNextStartPlays(const fs::path& home, const fs::path& folder, const std::map<std::string, int>& acknowledged) {
    VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", folder.string()}, home);
    for (const auto& [key, value] : acknowledged)
        EXPECT_EQ(vextor.Send({{"cmd", "prefs_get"}, {"key", key}, {"type", "int"}}),
                  (json{{"ok", true}, {"present", true}, {"value", value}}))
            << key << " was acknowledged";
    EXPECT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 1.0}})["ok"], true);
    bool waiting = false;
    for (const json& o : vextor.Send({{"cmd", "objects"}, {"tag", "cube"}}).value("objects", json::array())) {
        const json& cube = o["components"]["Cube"];
        if ((cube["type"] == "PLAYER" || cube["type"] == "HEAVY") && cube["isShooted"] == false) waiting = true;
    }
    EXPECT_TRUE(waiting) << "no cube waits after the restart";
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    const VextorProcess::Result end = vextor.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
}

void ExpectSoundFolder(const fs::path& home, const fs::path& folder, const std::map<std::string, int>& acknowledged) {
    if (fs::exists(folder / "prefs.db")) {
        EXPECT_EQ(IntegrityOf(folder / "prefs.db"), "ok");
    }
    ExpectSoundSnapshot(folder);
    ExpectTheNextStartPlays(home, folder, acknowledged);
}

// Counts the snapshots a bot game finishes writing (each atomic write ends in a rename into its
// folder) until `wanted`, the bot's exit or the deadline. The number seen.
int WaitForSnapshotWrites(VextorProcess& bot, const fs::path& base, int wanted) {
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) return 0;
    const fs::path game = base / "game-1";
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    fs::create_directories(base);
    ::inotify_add_watch(watch, base.c_str(), IN_CREATE);
    bool watching = false;
    int seen = 0;
    while (seen < wanted && !bot.Exited() && std::chrono::steady_clock::now() < deadline) {
        if (!watching && fs::exists(game)) watching = ::inotify_add_watch(watch, game.c_str(), IN_MOVED_TO) >= 0;
        pollfd p{watch, POLLIN, 0};
        ::poll(&p, 1, 100);
        alignas(inotify_event) char events[4096];
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
            for (char* at = events; at < events + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                if ((e->mask & IN_MOVED_TO) && e->len > 0 && std::string_view(e->name) == "CubeStorage.json") ++seen;
                at += sizeof(inotify_event) + e->len;
            }
        }
    }
    ::close(watch);
    return seen;
}

// Whether a process still runs with `folder` on its command line (a bot worker is a fork of the bot).
bool SomeoneRunsIn(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string cmdline = ReadFile(entry.path() / "cmdline");
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        if (cmdline.find(" " + folder.string() + " ") != std::string::npos ||
            cmdline.ends_with(" " + folder.string()))
            return true;
    }
    return false;
}

// The parameter is a shard: each has seeds of its own, so the shards run side by side on other moments.
class Crash : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        rounds = EnvInt("VEXTOR_CRASH_ROUNDS", 8);
        random.seed(static_cast<std::uint32_t>(EnvInt("VEXTOR_CRASH_SEED", 1) * 100 + GetParam()));
    }
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

    int rounds = 0;
    std::mt19937 random;
    VextorProcess::TempFolder home;
};

// Settings writes and launches (each launch rewrites the snapshot) are queued at once; the kill
// comes after a random number of answers, while the rest are being carried out.
using CrashDuringDriverWrites = Crash;
using CrashDuringBotPlay = Crash;

TEST_P(CrashDuringDriverWrites, LosesNothingAcknowledged) {
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path folder = home.path() / ("data-" + std::to_string(round));
        VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", folder.string(), "--seed",
                              std::to_string(Uniform(1, 1000))},
                             home.path());
        const json spawn = vextor.Send({{"cmd", "find"}, {"path", "Field/CUBE_SPAWN_POINT"}})["object"]["position"];
        ASSERT_TRUE(spawn.is_array());
        const json screen = vextor.Send({{"cmd", "world_to_screen"}, {"x", spawn[0]}, {"y", spawn[1]}, {"z", spawn[2]}});
        ASSERT_EQ(screen["ok"], true);

        std::map<std::string, int> written;  // id → key's value
        std::vector<std::string> script;
        for (int step = 0; step < 10; ++step) {
            const std::string id = "crash." + std::to_string(round) + "." + std::to_string(step);
            written[id] = Uniform(-1000000, 1000000);
            script.push_back(json{{"cmd", "prefs_set"}, {"key", id}, {"type", "int"}, {"value", written[id]}, {"id", id}}.dump());
            const double x = screen["x"].get<double>() + Uniform(-40, 40), y = screen["y"];
            for (const char* phase : {"began", "moved", "ended"}) {
                script.push_back(json{{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}}.dump());
                script.push_back(json{{"cmd", "frames"}, {"count", 1}}.dump());
            }
            script.push_back(json{{"cmd", "advance"}, {"seconds", 0.55}}.dump());
        }
        std::string all;
        for (const std::string& line : script) all += line + "\n";
        vextor.Post(all.substr(0, all.size() - 1));

        std::map<std::string, int> acknowledged;
        auto note = [&](const json& answer) {
            if (answer.is_object() && answer.value("ok", false) && answer.contains("id")) {
                const std::string id = answer["id"];
                acknowledged[id] = written.at(id);
            }
        };
        const int read = Uniform(0, static_cast<int>(script.size()) - 1);
        for (int i = 0; i < read; ++i) note(vextor.Receive());
        vextor.Signal(SIGKILL);
        const VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 128 + SIGKILL) << "the kill came after the last request";
        // Answers written before the kill count as acknowledged too; a cut-off last line does not parse.
        std::istringstream rest(end.out);
        for (std::string line; std::getline(rest, line);) note(json::parse(line, nullptr, false));

        ExpectSoundFolder(home.path(), folder, acknowledged);
    }
}

// The bot rewrites its game's snapshot after every launch; the kill comes after a random number of
// rewrites.
TEST_P(CrashDuringBotPlay, LeavesAFieldThatStarts) {
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path base = home.path() / ("bot-" + std::to_string(round));
        VextorProcess bot({"--headless", "--bot", "--games", "1", "--jobs", "1", "--seed", std::to_string(Uniform(1, 1000)),
                           "--data-dir", base.string()},
                          home.path());
        const int rewrites = Uniform(1, 25);
        const int seen = WaitForSnapshotWrites(bot, base, rewrites);
        // A game may end (game over) before the chosen moment: then its last state is checked.
        const bool ended = bot.Exited();
        if (!ended) {
            ASSERT_GE(seen, rewrites) << "the bot did not write its snapshot " << rewrites << " times";
        }
        bot.Signal(SIGKILL);
        // Its game goes with it: no worker plays on into the folder the next start reads.
        const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (SomeoneRunsIn(base) && std::chrono::steady_clock::now() < gone) std::this_thread::yield();
        EXPECT_FALSE(SomeoneRunsIn(base)) << "a bot worker outlived the killed bot";
        const VextorProcess::Result end = bot.Finish();
        EXPECT_EQ(end.exitCode, ended ? 0 : 128 + SIGKILL) << end.err;

        ExpectSoundFolder(home.path(), base / "game-1", {});
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashDuringDriverWrites, ::testing::Values(1, 2, 3));
INSTANTIATE_TEST_SUITE_P(Shards, CrashDuringBotPlay, ::testing::Values(4, 5));

}  // namespace
}  // namespace vextor::test
