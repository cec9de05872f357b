/*
 * Exercises the engine's file functions against real temporary folders: atomic whole-file writes,
 * writes that accept nothing but a free name, setting a file aside, clearing out old temporary
 * files, and reading. Every test makes its own TempFolder, so no files are shared between them. A
 * typical test brings the folder into a known state, makes the call, then compares both the
 * content and the full directory listing, where a forgotten temporary file shows up as an extra
 * name. The log outlives a single call, so tests that look at it clear it first.
 */
#include "engine/store/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::Log;

// Names come in directory_iterator's order, which is unspecified, so a test that expects several
// fixed names has to sort the result first.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
}

TEST(Files, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    vextor_test::TempFolder folder;
    const fs::path file = folder / "CubeStorage.json";
    // The explicit length 11 keeps the bytes after the embedded NUL; built from the bare literal,
    // the string would end after "zero".
    const std::string binary("zero\0byte\xff\n", 11);
    const std::string large(3 * 1024 * 1024 + 17, 'x');

    // The order matters: the 3 MiB text is followed by an empty one and then a short one, so old
    // content left behind a shorter write would show up in the comparison.
    for (const std::string& text : {std::string("{\"cubes\":[]}"), binary, large, std::string(), std::string("最后")}) {
        ASSERT_TRUE(Files::WriteAllTextAtomic(file, text));
        std::optional<std::string> back = Files::ReadAllText(file);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, text);
        // Comparing the whole listing checks two things at once: the target is there, and no
        // temporary file stands beside it.
        EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"CubeStorage.json"});
    }
}

// A new file takes only a free name: whatever stands there, even a symlink to nothing or a pipe,
// is left exactly as it was, and no temporary file stays behind.
TEST(Files, ANewFileReplacesNothing) {
    // The makers are plain function pointers, so their lambdas can capture nothing and get both
    // the name to occupy and its folder as arguments.
    struct Case {
        const char* name;
        void (*make)(const fs::path& at, const fs::path& folder);
    };
    const Case cases[] = {
        {"a file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "keep"; }},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a symlink to a file", [](const fs::path& at, const fs::path& folder) {
             std::ofstream(folder / "target") << "keep";
             fs::create_symlink(folder / "target", at);
         }},
        {"a symlink to nothing", [](const fs::path& at, const fs::path& folder) { fs::create_symlink(folder / "nowhere", at); }},
        {"a named pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vextor_test::TempFolder folder;
        const fs::path at = folder / "shot.png";
        c.make(at, folder.path());
        const std::vector<std::string> before = Listing(folder.path());
        // symlink_status looks at the entry itself. Following the link would report the symlink to
        // nothing as not found and hide a replacement of the link.
        const auto kind = fs::symlink_status(at).type();
        std::string error;
        EXPECT_FALSE(Files::WriteNewFile(at, "picture", error));
        EXPECT_NE(error.find("already exists"), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(at).type(), kind);
        EXPECT_EQ(Listing(folder.path()), before);
        // "target" exists just in the symlink-to-a-file case; reading it shows that nothing was
        // written through the link.
        if (fs::exists(folder / "target")) {
            EXPECT_EQ(*Files::ReadAllText(folder / "target"), "keep");
        }
        // The content is read back for a regular file alone, as a folder, a pipe or a dangling
        // link has no text to return.
        if (kind == fs::file_type::regular) {
            EXPECT_EQ(*Files::ReadAllText(at), "keep");
        }
    }
    // The counterpart in a fresh folder: with the name free the same call succeeds, so the
    // refusals above come from what occupied the name.
    vextor_test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(Files::WriteNewFile(folder / "shot.png", "picture", error)) << error;
    EXPECT_EQ(*Files::ReadAllText(folder / "shot.png"), "picture");
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"shot.png"});
    EXPECT_FALSE(Files::WriteNewFile(folder / "missing" / "shot.png", "picture", error)) << "no folder is made";
}

TEST(Files, AtomicWriteKeepsTheFilePermissions) {
    vextor_test::TempFolder folder;
    const fs::path file = folder / "schedule.json";
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "a"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // A file made with mode 0600 gives 0 here, while 0644 gives 0044. The check counts on a umask
    // that leaves at least one group or other bit.
    EXPECT_NE(st.st_mode & 0077, 0u) << "not left private like a temporary file";
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "b"));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask 07777 drops the file type bits of st_mode but keeps setuid, setgid and sticky, so
    // an extra special bit would fail the test too.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A file its owner may not read (mode 000) would be lost on every start if each write copied that
// mode: the new file always lets its owner read and write it, and keeps the rest of the mode.
TEST(Files, AtomicWriteHealsAFileItsOwnerCouldNotRead) {
    vextor_test::TempFolder folder;
    const fs::path file = folder / "CubeStorage.json";
    // The expected mode is the old one with 0600 added: 0000, 0200 and 0400 become 0600, and 0044
    // becomes 0644.
    for (mode_t before : {0000u, 0200u, 0400u, 0044u}) {
        ASSERT_TRUE(Files::WriteAllTextAtomic(file, "old"));
        ASSERT_EQ(::chmod(file.c_str(), before), 0);
        ASSERT_TRUE(Files::WriteAllTextAtomic(file, "new"));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, before | 0600u) << std::oct << before;
    }
}

TEST(Files, EachSetAsideFileGetsANameOfItsOwn) {
    vextor_test::TempFolder folder;
    const fs::path file = folder / "CubeStorage.json";
    // SetAside frees the name, so each round writes a new file there. The suffix counts up past
    // the names already taken, which keeps the oldest file at -1.
    for (const char* text : {"first", "second", "third"}) {
        ASSERT_TRUE(Files::WriteAllTextAtomic(file, text));
        ASSERT_TRUE(Files::SetAside(file).has_value());
    }
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_EQ(*Files::ReadAllText(folder / "CubeStorage.json.broken-1"), "first");
    EXPECT_EQ(*Files::ReadAllText(folder / "CubeStorage.json.broken-2"), "second");
    EXPECT_EQ(*Files::ReadAllText(folder / "CubeStorage.json.broken-3"), "third");
    EXPECT_FALSE(Files::SetAside(file).has_value()) << "nothing to set aside";
}

TEST(Files, StaleTemporaryFilesOfAtomicWritesAreRemovedAndNothingElse) {
    vextor_test::TempFolder folder;
    // The removable pattern shown here is a leading dot, a name, ".tmp-" and six characters.
    const std::vector<std::string> stale = {".CubeStorage.json.tmp-a1B2c3", ".notifications.json.tmp-XyZ789"};
    // Several of these are near misses: "keep.tmp-123456" lacks the leading dot, ".x.tmp-12" has
    // too short an ending, and ".tmp-123456" has no name before the marker.
    const std::vector<std::string> kept = {"CubeStorage.json", "prefs.db", "keep.tmp-123456", ".x.tmp-12",
                                           ".tmp-123456", "CubeStorage.json.broken-1"};
    for (const auto& name : stale) std::ofstream(folder / name) << "half";
    for (const auto& name : kept) std::ofstream(folder / name) << "data";
    const fs::path young = folder / ".CubeStorage.json.tmp-young1";
    std::ofstream(young) << "a write still going on";
    // Setting the write times back two hours avoids waiting. The kept files are aged as well, so
    // it is their names and not their youth that must save them.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const auto& name : stale) fs::last_write_time(folder / name, old);
    for (const auto& name : kept) fs::last_write_time(folder / name, old);

    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.path(), std::chrono::seconds(60)), 2);
    std::vector<std::string> left = Listing(folder.path());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    expected.push_back(young.filename().string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    // With an age limit of zero the young file qualifies too. The result is 1 and not more,
    // because the aged near misses still do not match.
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.path(), std::chrono::seconds(0)), 1) << "the young one, once old enough";
}

// A temporary file of our pattern that another user owns is theirs, however old.
TEST(Files, StaleTemporaryFilesOfAnotherOwnerAreLeftAlone) {
    vextor_test::TempFolder folder;
    const fs::path theirs = folder / ".CubeStorage.json.tmp-Th31rs", ours = folder / ".CubeStorage.json.tmp-0urs00";
    std::ofstream(theirs) << "half";
    std::ofstream(ours) << "half";
    // A gid of -1 leaves the group unchanged. Giving a file away normally needs root, so the test
    // is skipped for an ordinary user.
    if (::chown(theirs.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0) GTEST_SKIP() << "no other owner can be given here";
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.path(), std::chrono::seconds(0)), 1);
    EXPECT_TRUE(fs::exists(theirs));
    EXPECT_FALSE(fs::exists(ours));
}

TEST(Files, FailedWriteIsLoggedAndLeavesEverythingAsItWas) {
    vextor_test::TempFolder folder;
    // The folder has a file inside, so that replacing or emptying it would be noticed at the end
    // of each case.
    fs::create_directory(folder / "taken");
    std::ofstream(folder / "taken" / "inside") << "keep";

    struct Case {
        const char* why;
        fs::path target;
    };
    const Case cases[] = {
        {"missing folder", folder / "absent" / "file.json"},
        {"a folder is in the way", folder / "taken"},
        {"no file name", fs::path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Cleared for each case; otherwise a line logged by an earlier case would satisfy the
        // check for this one.
        Log::Clear();
        EXPECT_FALSE(Files::WriteAllTextAtomic(c.target, "new"));
        EXPECT_FALSE(Log::Since(0).empty());
        // The single name "taken" also shows that the absent folder was not created on the way to
        // the failure.
        EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"taken"});
        EXPECT_EQ(Files::ReadAllText(folder / "taken" / "inside"), "keep");
    }
}

TEST(Files, ReadingWhatIsNoFileGivesNothing) {
    vextor_test::TempFolder folder;
    Log::Clear();
    EXPECT_FALSE(Files::ReadAllText(folder / "absent.json").has_value());
    EXPECT_TRUE(Log::Since(0).empty()) << "an absent file is normal";
    // A folder exists but has no text, so unlike an absent file it is logged. The log was just
    // found empty, so the line must come from this call.
    EXPECT_FALSE(Files::ReadAllText(folder.path()).has_value());
    EXPECT_TRUE(Log::Contains("not a regular file"));
}

}  // namespace
