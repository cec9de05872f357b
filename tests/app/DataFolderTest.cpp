// What a start does with leftovers in the data folder, through the real binary.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

using nlohmann::json;

json Set(const std::string& key, int value) { return {{"cmd", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}}; }

// A store written behind the game's back reads through SQLite, as the next start would read it.
int Stored(const fs::path& home, const fs::path& data, const std::string& key) {
    VextorProcess reader({"--headless", "--drive", "--scene", "Empty", "--data-dir", data.string()}, home);
    const int value = reader.PrefsInt(key);
    reader.Finish();
    return value;
}

// The folder removed under a running game: the save that notices says so, and a new folder holds
// every setting the game had, the ones saved before the removal included.
TEST(DataFolder, AFolderRemovedMidSessionFailsTheNextSaveAndIsMadeAgainWithEverySetting) {
    struct Case {
        const char* name;
        bool quitAtOnce;  // the removal is noticed by quit, not by a prefs_set
    };
    for (const Case& c : {Case{"prefs_set", false}, Case{"quit", true}}) {
        SCOPED_TRACE(c.name);
        VextorProcess::TempFolder home;
        const fs::path data = home.path() / "data";
        VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", data.string()}, home.path());
        ASSERT_EQ(vextor.Send(Set("before", 7))["ok"], true);
        fs::remove_all(data);
        if (!c.quitAtOnce) {
            const json refused = vextor.Send(Set("after", 8));
            EXPECT_EQ(refused["ok"], false);
            EXPECT_NE(refused.value("error", "").find("removed or replaced"), std::string::npos) << refused;
            EXPECT_EQ(vextor.Send({{"cmd", "find"}, {"path", "TipCanvas/Card/TipText"}})["object"]["components"]["Text"]["text"],
                      "进度无法保存");
        }
        const json quit = vextor.Send({{"cmd", "quit"}});
        EXPECT_EQ(quit["ok"], !c.quitAtOnce) << quit;
        const VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 1) << "the last save that had something to do failed";
        EXPECT_EQ(Stored(home.path(), data, "before"), 7);
        if (!c.quitAtOnce) {
            EXPECT_EQ(Stored(home.path(), data, "after"), 8);
        }
    }
}

// A save that cannot be made (here a file stands where the folder was) fails every save point
// until it can be made again, and then writes everything the game holds.
TEST(DataFolder, ASaveThatFailsIsTriedAgainAtTheNextSavePointAndASuccessEndsWell) {
    VextorProcess::TempFolder home;
    const fs::path data = home.path() / "data";
    VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", data.string()}, home.path());
    ASSERT_EQ(vextor.Send(Set("coins", 40))["ok"], true);
    fs::remove_all(data);
    std::ofstream(data) << "not a folder";
    for (int value : {1, 2}) {
        const json refused = vextor.Send(Set("coins", value));
        EXPECT_EQ(refused["ok"], false) << refused;
        EXPECT_NE(refused.value("error", "").find("cannot make the folder"), std::string::npos) << refused;
    }
    fs::remove(data);
    EXPECT_EQ(vextor.Send(Set("coins", 3))["ok"], true);
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0) << "the last save succeeded";
    EXPECT_EQ(Stored(home.path(), data, "coins"), 3);
}

// A named pipe or a folder where a data file should be neither hangs the start nor is written over:
// each goes aside as a broken file would, and the game starts afresh.
TEST(DataFolder, APipeOrAFolderInPlaceOfADataFileIsSetAside) {
    for (const char* name : {"prefs.db", "CubeStorage.json", "notifications.json"}) {
        for (bool pipe : {true, false}) {
            SCOPED_TRACE(std::string(name) + (pipe ? " as a pipe" : " as a folder"));
            VextorProcess::TempFolder home;
            const fs::path data = home.path() / "data";
            fs::create_directories(data);
            if (pipe) {
                ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0);
            } else {
                fs::create_directory(data / name);
            }
            VextorProcess vextor({"--headless", "--drive", "--scene", "Empty", "--data-dir", data.string()}, home.path());
            // The field is read back only when a game goes on.
            EXPECT_EQ(vextor.Send(Set("first_time", 0))["ok"], true);
            EXPECT_EQ(vextor.Send({{"cmd", "load"}, {"scene", "Main"}})["ok"], true);
            EXPECT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 1.0}})["ok"], true);
            EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
            EXPECT_EQ(vextor.Finish().exitCode, 0);
            fs::path aside = data / name;
            aside += ".broken-1";
            EXPECT_EQ(fs::symlink_status(aside).type(), pipe ? fs::file_type::fifo : fs::file_type::directory);
        }
    }
}

// The inode and content of a file, to tell whether anyone wrote it.
std::pair<ino_t, std::string> Identity(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {0, ""};
    return {st.st_ino, engine::Files::ReadAllText(file).value_or("")};
}

// Started at the same moment on a folder that holds a store, exactly one instance owns it; the
// other says so, refuses to save, and writes none of the folder's files while it plays.
TEST(DataFolder, OfTwoInstancesOnOneFolderExactlyOneOwnsIt) {
    VextorProcess::TempFolder home;
    const fs::path data = home.path() / "data";
    {
        VextorProcess first({"--headless", "--drive", "--scene", "Main", "--data-dir", data.string()}, home.path());
        ASSERT_EQ(first.Send(Set("coins", 5))["ok"], true);
        ASSERT_EQ(first.Finish().exitCode, 0);
    }
    for (int pair = 0; pair < 4; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        const std::vector<std::string> args = {"--headless", "--drive", "--scene", "Main", "--data-dir", data.string()};
        VextorProcess::TempFolder homeA, homeB;
        VextorProcess a(args, homeA.path()), b(args, homeB.path());
        const json answerA = a.Send(Set("written", 1)), answerB = b.Send(Set("written", 2));
        ASSERT_NE(answerA["ok"], answerB["ok"]) << answerA << " " << answerB;
        VextorProcess& owner = answerA["ok"] == true ? a : b;
        VextorProcess& other = answerA["ok"] == true ? b : a;
        const json refused = answerA["ok"] == true ? answerB : answerA;
        EXPECT_NE(refused.value("error", "").find("another instance"), std::string::npos) << refused;
        EXPECT_EQ(other.Send({{"cmd", "find"}, {"path", "TipCanvas/Card/TipText"}})["object"]["components"]["Text"]["text"],
                  "进度无法保存");
        EXPECT_EQ(owner.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(owner.Finish().exitCode, 0);

        const auto snapshot = Identity(data / "CubeStorage.json"), store = Identity(data / "prefs.db");
        EXPECT_EQ(other.Send({{"cmd", "advance"}, {"seconds", 2.0}})["ok"], true);
        EXPECT_EQ(other.Send({{"cmd", "quit"}})["ok"], false);
        EXPECT_EQ(other.Finish().exitCode, 1);
        EXPECT_EQ(Identity(data / "CubeStorage.json"), snapshot) << "the other instance wrote the field";
        EXPECT_EQ(Identity(data / "prefs.db"), store);
        EXPECT_EQ(Stored(home.path(), data, "written"), answerA["ok"] == true ? 1 : 2);
        EXPECT_EQ(Stored(home.path(), data, "coins"), 5);
    }
}

}  // namespace
}  // namespace vextor::test
