// What a start does with leftovers in the data folder, through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VextorProcess.h"
#include "engine/store/Files.h"

namespace vextor::test {
namespace {

namespace fs = std::filesystem;

// A kill during a write leaves a temporary file, and a broken schedule must not be overwritten:
// the next start removes the first and sets the second aside.
TEST(DataFolder, AStartCleansWhatAKillLeftAndSetsABrokenScheduleAside) {
    VextorProcess::TempFolder home;
    const fs::path data = home.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / ".CubeStorage.json.tmp-k1ll3d") << "{\"Items\":[";
    std::ofstream(data / ".notifications.json.tmp-Zz9Yy8") << "{";
    std::ofstream(data / "notifications.json") << "{\"channels\":";

    const VextorProcess::Result run =
        VextorProcess::Run({"--headless", "--drive", "--data-dir", data.string()}, home.path(), "{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(data / ".CubeStorage.json.tmp-k1ll3d"));
    EXPECT_FALSE(fs::exists(data / ".notifications.json.tmp-Zz9Yy8"));
    ASSERT_TRUE(fs::exists(data / "notifications.json.broken-1")) << run.err;
    EXPECT_EQ(*engine::Files::ReadAllText(data / "notifications.json.broken-1"), "{\"channels\":");
}

}  // namespace
}  // namespace vextor::test
