/*
 * Checks a key-value store of ints, floats and strings kept in an SQLite file, from plain round
 * trips to broken, locked, unreadable and vanishing files. A value set is readable from memory at
 * once and stays pending until Save, Close or a transaction's commit writes it. Prefs is one store
 * for the whole process, and closing it drops the memory copy, so values read after a reopen must
 * have come from disk. Situations that need other rights, a second process or a full disk run in a
 * child, which reports through its exit code. When no writable file can be had, getters and
 * setters go on from memory and Save answers false.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;

// Gives each test an empty folder and a cleared log. Opening is left to the test, since many need
// to damage, block or prepare the file first.
class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        Log::Clear();
    }
    // Runs before the folder member is destroyed, so pending values that Close still writes have a
    // place to go, and the next test starts with the store closed.
    void TearDown() override { Prefs::Close(); }

    fs::path file() const { return folder / "prefs.db"; }
    // Close saves and then forgets the values, so what the getters return afterwards was loaded
    // from the file. A failed ASSERT here leaves this helper but not the test that called it.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file()));
    }

    vextor_test::TempFolder folder;
};

// Reads in binary and gives an empty string when the file cannot be opened, so a comparison with
// known content fails instead of throwing.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A second connection, as another process would have it.
struct RawDb {
    // Must not overlap with an open Prefs unless the test wants two connections to compete; the
    // tests limit its life with a block or a lambda.
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

TEST_F(PrefsFile, ValuesSurviveReopening) {
    ASSERT_TRUE(Prefs::Open(file()));
    EXPECT_TRUE(Prefs::IsPersistent());
    Prefs::SetInt("coins", 9000);
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    // 0.1f has no exact binary form, and the check after reopening is for equality, so the stored
    // form must carry the full precision of a float.
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetFloat("negative", -1234.5678f);
    Prefs::SetString("name", "玩家 one");
    Prefs::SetString("empty", "");
    // The length 3 keeps the NUL and the "b"; storing the text as a C string would bring back just
    // "a".
    Prefs::SetString("nul", std::string("a\0b", 3));
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("unsaved-but-closed", 7);  // Close saves what is pending

    Reopen();
    EXPECT_EQ(Prefs::GetInt("coins", 0), 9000);
    EXPECT_EQ(Prefs::GetInt("min", 0), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max", 0), INT_MAX);
    EXPECT_EQ(Prefs::GetFloat("volume", 0.0f), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("negative", 0.0f), -1234.5678f);
    EXPECT_EQ(Prefs::GetString("name", "x"), "玩家 one");
    // An empty string is a value, not an absence: the key exists and the default "x" must not
    // appear.
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "x"), "");
    EXPECT_EQ(Prefs::GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(Prefs::GetInt("unsaved-but-closed", 0), 7);
    EXPECT_EQ(Prefs::Count(), 9u);
}

// A page's new player: no SQLite before the first save that has something to write.
class PrefsMadeAtFirstSave : public PrefsFile {
protected:
    // The base SetUp comes first and the switch second, both before the test body opens the store,
    // because it is the open that must not create a file.
    void SetUp() override {
        PrefsFile::SetUp();
        Prefs::MakeNewFileAtFirstSave(true);
    }
    // Closes while the switch is still on, so pending values are saved under the tested mode, then
    // turns it off because it would otherwise carry over into later tests of the process.
    void TearDown() override {
        PrefsFile::TearDown();
        Prefs::MakeNewFileAtFirstSave(false);
    }
};

TEST_F(PrefsMadeAtFirstSave, ANewStoreIsMadeByTheFirstSaveWithItsValues) {
    ASSERT_TRUE(Prefs::Open(file()));
    EXPECT_TRUE(Prefs::IsPersistent());
    EXPECT_TRUE(Prefs::Save());  // nothing to write yet
    EXPECT_FALSE(fs::exists(file()));
    Prefs::SetInt("coins", 40);
    Prefs::SetString("name", "玩家");
    // Set and deleted before there is a file, so this key must not reach it: the count after
    // reopening is 2, for "coins" and "name".
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    EXPECT_EQ(Prefs::GetInt("coins"), 40);
    EXPECT_FALSE(fs::exists(file()));
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    Prefs::SetInt("coins", 41);  // a later save writes to the file now open
    ASSERT_TRUE(Prefs::Save());

    // Turned off so that the reopen goes the ordinary way and has to find a complete store on
    // disk.
    Prefs::MakeNewFileAtFirstSave(false);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("coins"), 41);
    EXPECT_EQ(Prefs::GetString("name"), "玩家");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(Prefs::Count(), 2u);
}

TEST_F(PrefsMadeAtFirstSave, AStoreThatExistsIsLoadedAtTheOpenAndClosingSavesANewOnesChanges) {
    // Opening and closing without a change leaves no trace, so the second open below again starts
    // from an absent file.
    ASSERT_TRUE(Prefs::Open(file()));
    Prefs::Close();
    EXPECT_FALSE(fs::exists(file()));  // nothing was written: no file

    ASSERT_TRUE(Prefs::Open(file()));
    Prefs::SetInt("coins", 7);
    Prefs::Close();  // Close saves what is pending, into the new file
    ASSERT_TRUE(fs::exists(file()));

    ASSERT_TRUE(Prefs::Open(file()));
    EXPECT_EQ(Prefs::GetInt("coins"), 7);
    EXPECT_EQ(Prefs::FilePath(), file());
}

TEST_F(PrefsMadeAtFirstSave, AFileThatCannotBeMadeFailsTheSaveKeepsTheChangesAndIsTriedAgain) {
    const fs::path sub = folder / "data";
    fs::create_directories(sub);
    ASSERT_TRUE(Prefs::Open(sub / "prefs.db"));
    // fs::remove takes a folder only when it is empty, so this line also depends on the open not
    // having made a file in it.
    fs::remove(sub);
    WriteFile(sub, "a file where the folder was");
    // The obstacle is found at the save and not at the open. The value must stay both readable and
    // pending, as memory holds the sole copy.
    Prefs::SetInt("coins", 3);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::SaveError().empty());
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(Prefs::GetInt("coins"), 3);

    // With the folder back, a bare Save is enough: no value is set again, so what gets written is
    // the change kept from the failed attempt.
    fs::remove(sub);
    fs::create_directories(sub);
    ASSERT_TRUE(Prefs::Save());
    Prefs::MakeNewFileAtFirstSave(false);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(sub / "prefs.db"));
    EXPECT_EQ(Prefs::GetInt("coins"), 3);
}

TEST_F(PrefsFile, OverwritesAndDeletionsSurviveReopening) {
    ASSERT_TRUE(Prefs::Open(file()));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    Prefs::SetInt("retyped", 4);
    ASSERT_TRUE(Prefs::Save());

    // One save has to carry an overwrite, a deletion, a change of type, a deletion followed by a
    // new value, and the deletion of a key that was never stored.
    Prefs::SetInt("a", 10);
    Prefs::DeleteKey("b");
    Prefs::SetString("retyped", "four");
    Prefs::DeleteKey("c");
    Prefs::SetInt("c", 30);  // deleted and written again in one save
    Prefs::DeleteKey("never-there");
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());

    Reopen();
    EXPECT_EQ(Prefs::GetInt("a", 0), 10);
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("b", -1), -1);
    EXPECT_EQ(Prefs::GetInt("c", 0), 30);
    EXPECT_EQ(Prefs::GetString("retyped"), "four");
    // The string replaced the int under the same key, so the int getter falls back to its default
    // and does not find the old 4.
    EXPECT_EQ(Prefs::GetInt("retyped", -1), -1);
}

TEST_F(PrefsFile, DeleteAllEmptiesTheFileButKeepsLaterWrites) {
    ASSERT_TRUE(Prefs::Open(file()));
    for (int i = 0; i < 20; ++i) Prefs::SetInt("k" + std::to_string(i), i);
    ASSERT_TRUE(Prefs::Save());
    // The deletion and the later write wait for the same save, so their order counts: the 20 old
    // rows must go, and "after" must not go with them.
    Prefs::DeleteAll();
    EXPECT_EQ(Prefs::Count(), 0u);
    Prefs::SetInt("after", 1);
    ASSERT_TRUE(Prefs::Save());

    Reopen();
    EXPECT_EQ(Prefs::Count(), 1u);
    EXPECT_EQ(Prefs::GetInt("after", 0), 1);
    EXPECT_FALSE(Prefs::HasKey("k3"));
}

TEST_F(PrefsFile, AnotherProcessSeesSavedValuesAndItsWritesComeBack) {
    ASSERT_TRUE(Prefs::Open(file()));
    Prefs::SetInt("coins", 321);
    Prefs::SetString("skin", "cheese");
    // Closed before the child starts, because an SQLite connection must not be carried across a
    // fork, and because the child should load the values from disk.
    Prefs::Close();

    // The child opens the same file on its own, as the next launch of the game would.
    EXPECT_EXIT(
        {
            bool ok = Prefs::Open(file()) && Prefs::GetInt("coins", 0) == 321 && Prefs::GetString("skin") == "cheese";
            Prefs::SetInt("from_child", 99);
            ok = ok && Prefs::Save();
            Prefs::Close();
            std::_Exit(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");

    // The child's write happened in another process, so the parent sees it only by loading the
    // file again. Exit code 3 would mean that the child read wrong values or could not save.
    ASSERT_TRUE(Prefs::Open(file()));
    EXPECT_EQ(Prefs::GetInt("from_child", 0), 99);
    EXPECT_EQ(Prefs::GetInt("coins", 0), 321);
}

TEST(Prefs, AbsentKeysAndOtherTypesReadAsTheDefault) {
    // No file is involved, so the fixture and its folder are not needed.
    Prefs::OpenInMemory();
    Prefs::SetInt("int", 5);
    Prefs::SetFloat("float", 2.5f);
    Prefs::SetString("string", "text");

    EXPECT_EQ(Prefs::GetInt("absent", 42), 42);
    EXPECT_EQ(Prefs::GetFloat("absent", 4.5f), 4.5f);
    EXPECT_EQ(Prefs::GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_FALSE(Prefs::HasKey("absent"));

    // Each stored type, read as each other type.
    EXPECT_EQ(Prefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("int", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("float", -1), -1);
    EXPECT_EQ(Prefs::GetString("float", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("string", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("string", -1.0f), -1.0f);

    EXPECT_EQ(Prefs::GetInt("int", -1), 5);
    EXPECT_EQ(Prefs::GetFloat("float", -1.0f), 2.5f);
    EXPECT_EQ(Prefs::GetString("string", "d"), "text");
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(Prefs::HasKey(key)) << key;
    Prefs::Close();
}

TEST(Prefs, NeverOpenedStoreWorksFromMemoryAndWritesNothing) {
    // Clears whatever an earlier test in this process may have left, so the store really is in its
    // unopened state.
    Prefs::Close();
    Prefs::SetInt("k", 1);
    EXPECT_EQ(Prefs::GetInt("k", 0), 1);
    EXPECT_FALSE(Prefs::IsPersistent());
    EXPECT_FALSE(Prefs::Save());
    // The refused save does not pretend that the value was written: it stays pending until the
    // Close below drops it.
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("k"));
}

// One way for the store's path to be unusable. make must leave something at the given path, and
// the test then adds a log file beside it.
struct BrokenCase {
    const char* name;
    void (*make)(const fs::path& file);
    bool walKept;  // SQLite itself discards a log it cannot read once it has opened the file
};

// The cases fail at different depths: no SQLite header at all, a right 16-byte header followed by
// 4080 bytes of garbage, a valid database whose table has other columns, and a path that is no
// file.
const BrokenCase BROKEN_CASES[] = {
    {"text file", [](const fs::path& f) { WriteFile(f, "coins=9000\nthis is no database\n"); }, true},
    {"database header over garbage",
     [](const fs::path& f) { WriteFile(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')); },
     false},
    {"foreign table of the same name",
     [](const fs::path& f) {
         // The connection closes at the end of the lambda, so Prefs meets a foreign table and not
         // a locked file.
         RawDb raw(f);
         raw.Exec("CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('x', 1);");
     },
     false},
    {"folder in the way", [](const fs::path& f) { fs::create_directory(f); }, true},
};

TEST_F(PrefsFile, UnreadableStoreIsSetAsideAndAFreshOneWorks) {
    for (const BrokenCase& c : BROKEN_CASES) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Emptied for each case, so that the first aside name is free again and the checks can
        // count on ".broken-1".
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path(), ec);
        c.make(file());
        const bool wasFile = fs::is_regular_file(file());
        const std::string original = wasFile ? ReadFile(file()) : "";
        // += appends to the file name without a separator, giving "prefs.db-wal", the name SQLite
        // uses for its log; / would look for an entry inside a folder.
        WriteFile(fs::path(file()) += "-wal", "stale log of the broken store");
        Log::Clear();

        EXPECT_TRUE(Prefs::Open(file()));
        EXPECT_TRUE(Log::Contains("set aside")) << "the move is logged";
        const fs::path aside = fs::path(file()) += ".broken-1";
        ASSERT_TRUE(fs::exists(aside)) << "never deleted";
        if (wasFile) {
            EXPECT_EQ(ReadFile(aside), original);
        }
        // The log follows the store under the matching name, "prefs.db.broken-1-wal", so the pair
        // can still be examined together.
        if (c.walKept) {
            EXPECT_EQ(ReadFile(fs::path(aside) += "-wal"), "stale log of the broken store");
        }
        // The fresh store may have a log of its own under this name, so the check is for the stale
        // text and not for the file's existence.
        EXPECT_FALSE(fs::exists(fs::path(file()) += "-wal") && ReadFile(fs::path(file()) += "-wal").find("stale") != std::string::npos)
            << "the old log stays away from the fresh store";

        EXPECT_EQ(Prefs::Count(), 0u);
        Prefs::SetInt("coins", 5);
        EXPECT_TRUE(Prefs::Save());
        Reopen();
        EXPECT_EQ(Prefs::GetInt("coins", 0), 5);
        Prefs::Close();
    }
}

TEST_F(PrefsFile, EachBreakdownGetsItsOwnAsideName) {
    WriteFile(file(), "first broken");
    ASSERT_TRUE(Prefs::Open(file()));
    Prefs::Close();
    // Overwrites the fresh store that the first open made. As ".broken-1" is still there, the
    // second breakdown must take ".broken-2" and leave the first one's content alone.
    WriteFile(file(), "second broken");
    ASSERT_TRUE(Prefs::Open(file()));
    EXPECT_EQ(ReadFile(fs::path(file()) += ".broken-1"), "first broken");
    EXPECT_EQ(ReadFile(fs::path(file()) += ".broken-2"), "second broken");
}

TEST_F(PrefsFile, FolderThatCannotExistMeansPlayingFromMemory) {
    WriteFile(folder / "not-a-folder", "a file where the data folder should be");
    // A path through a regular file can never be opened or created, whatever the rights, so this
    // works the same for root.
    const fs::path impossible = folder / "not-a-folder" / "prefs.db";

    EXPECT_FALSE(Prefs::Open(impossible));
    EXPECT_TRUE(Log::Contains("in-memory"));
    EXPECT_FALSE(Prefs::IsPersistent());
    Prefs::SetInt("coins", 12);
    EXPECT_EQ(Prefs::GetInt("coins", 0), 12);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(ReadFile(folder / "not-a-folder"), "a file where the data folder should be");
}

TEST_F(PrefsFile, LockedStoreIsLeftAloneAndPlayGoesOnFromMemory) {
    {
        ASSERT_TRUE(Prefs::Open(file()));
        Prefs::SetInt("coins", 77);
        Prefs::Close();
    }
    // The exclusive transaction is held on this connection until it is closed below, so the open
    // in between finds a sound file that it cannot use.
    RawDb other(file());
    ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"), SQLITE_OK);

    EXPECT_FALSE(Prefs::Open(file()));
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".broken-1")) << "a busy store is no broken one";
    // Set while playing from memory; the 77 read at the end shows that this 1 never reached the
    // locked file.
    Prefs::SetInt("coins", 1);
    EXPECT_FALSE(Prefs::Save());

    other.Exec("COMMIT; PRAGMA locking_mode=NORMAL;");
    sqlite3_close(other.db);
    // Already closed by hand to release the lock, so the pointer is cleared to keep the destructor
    // from closing the same connection twice.
    other.db = nullptr;
    ASSERT_TRUE(Prefs::Open(file()));
    EXPECT_EQ(Prefs::GetInt("coins", 0), 77);
}

// Runs `body` in a child process without root's right to read and write anything (as nobody when
// the tests run as root), and answers its exit code; -1 when no such child could be had.
int AsUnprivileged(const fs::path& folder, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // As root, the child first gives the folder and its entries to the unprivileged user, who
        // could otherwise be refused for the wrong reason. The group is changed before the user,
        // because after setuid the right to change it is gone. lchown acts on a link itself and
        // not on its target.
        if (::geteuid() == 0) {
            const uid_t nobody = 65534;
            std::error_code ec;
            for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
                if (::lchown(entry.path().c_str(), nobody, nobody) != 0) ::_exit(100);
            if (::chown(folder.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(100);
        }
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    // Code 100 is reserved for a child that could not give up its rights, so a body must not
    // return it. An exit status carries 8 bits, so results have to stay within 0 to 255.
    return WEXITSTATUS(status) == 100 ? -1 : WEXITSTATUS(status);
}

// Sorted, so that two listings taken at different times can be compared directly.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A store the game may not read is the user's decision or a mistake of theirs, not a broken file:
// it is left exactly where and as it is, and play goes on from memory.
TEST_F(PrefsFile, AStoreThatMayNotBeReadIsLeftInPlace) {
    ASSERT_TRUE(Prefs::Open(file()));
    Prefs::SetInt("coins", 77);
    Prefs::Close();
    // Read before the mode is taken away, since a test run by an ordinary user could not read the
    // file afterwards.
    const std::string before = ReadFile(file());
    const std::vector<std::string> listing = Names(folder.path());
    ASSERT_EQ(::chmod(file().c_str(), 0000), 0);

    // The log and the store's memory change in the child alone, so they must be checked there; the
    // failures come back as bits in the exit code.
    const int code = AsUnprivileged(folder.path(), [&] {
        int failures = 0;
        if (Prefs::Open(file())) failures |= 1;
        if (!Log::Contains("no permission to read")) failures |= 2;
        Prefs::SetInt("coins", 1);
        if (Prefs::GetInt("coins") != 1 || Prefs::Save()) failures |= 4;
        Prefs::Close();
        return failures;
    });
    if (code < 0) GTEST_SKIP() << "no unprivileged child process here";
    EXPECT_EQ(code, 0) << "bits: 1 opened, 2 not logged, 4 memory play wrong";
    ::chmod(file().c_str(), 0600);
    EXPECT_EQ(Names(folder.path()), listing) << "nothing renamed aside or added";
    EXPECT_EQ(ReadFile(file()), before);
}

// A read-only data folder (a read-only medium, a locked-down account) still gives the player their
// settings; saving them is refused with a log line.
TEST_F(PrefsFile, AReadOnlyFolderStillLoadsTheSettings) {
    ASSERT_TRUE(Prefs::Open(file()));
    Prefs::SetInt("coins", 77);
    Prefs::SetString("lastDay", "2026-12-24");
    Prefs::Close();
    const std::string before = ReadFile(file());

    const int code = AsUnprivileged(folder.path(), [&] {
        // 64 lies outside the bits used below, so a failed preparation cannot be taken for a
        // failed check.
        if (::chmod(folder.path().c_str(), 0555) != 0) return 64;
        // The bits add up: an exit code of 5 is 1 + 4, opened as writable and not logged.
        int failures = 0;
        // Open answers false because nothing can be saved, yet the values are loaded. This differs
        // from the locked store, where play starts without them.
        if (Prefs::Open(file())) failures |= 1;
        if (Prefs::GetInt("coins") != 77 || Prefs::GetString("lastDay") != "2026-12-24") failures |= 2;
        if (!Log::Contains("read-only")) failures |= 4;
        Prefs::SetInt("coins", 5);
        if (Prefs::Save()) failures |= 8;
        if (Prefs::GetInt("coins") != 5) failures |= 16;
        Prefs::Close();
        ::chmod(folder.path().c_str(), 0755);
        return failures;
    });
    if (code < 0) GTEST_SKIP() << "no unprivileged child process here";
    EXPECT_EQ(code, 0) << "bits: 1 opened writable, 2 settings lost, 4 not logged, 8 save claimed, 16 memory lost";
    EXPECT_EQ(ReadFile(file()), before);
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".broken-1"));
}

// A file-size limit makes the disk look full to this process alone; it runs in a child so the
// limit ends with it.
TEST_F(PrefsFile, FailedSaveIsLoggedAndKeepsChangesForTheNextSave) {
    // Exceeding the limit raises SIGXFSZ, which ends a process by default; ignored, it turns into
    // a failed write. The limit is the size of the larger of database and log, so neither can grow
    // past it and the 20000-byte string finds no room. Only the soft limit is lowered, so the
    // child may raise it again. The second save then writes the same pending values without
    // setting them anew. Exit codes 2 to 7 name the step that failed.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            if (!Prefs::Open(file())) std::_Exit(2);
            Prefs::SetInt("coins", 1);
            if (!Prefs::Save()) std::_Exit(3);
            rlimit original{};
            getrlimit(RLIMIT_FSIZE, &original);
            std::uintmax_t largest = std::max(fs::file_size(file()), fs::file_size(fs::path(file()) += "-wal"));
            rlimit full = original;
            full.rlim_cur = static_cast<rlim_t>(largest);
            setrlimit(RLIMIT_FSIZE, &full);

            Prefs::SetInt("coins", 2);
            Prefs::SetString("skin", std::string(20000, 'r'));
            Log::Clear();
            if (Prefs::Save()) std::_Exit(4);
            if (!Log::Contains("stay pending")) std::_Exit(5);
            if (!Prefs::HasUnsavedChanges() || Prefs::GetInt("coins", 0) != 2) std::_Exit(6);

            setrlimit(RLIMIT_FSIZE, &original);
            if (!Prefs::Save() || Prefs::HasUnsavedChanges()) std::_Exit(7);
            Prefs::Close();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    // The parent loads the file afresh, so the values come from the retried save.
    ASSERT_TRUE(Prefs::Open(file()));
    EXPECT_EQ(Prefs::GetInt("coins", 0), 2);
    EXPECT_EQ(Prefs::GetString("skin").size(), 20000u);
}

TEST_F(PrefsFile, EntriesOfUnknownTypeAreSkippedAndKept) {
    {
        ASSERT_TRUE(Prefs::Open(file()));
        Prefs::SetInt("known", 1);
        Prefs::Close();
        RawDb raw(file());
        // The first row has a type the store does not know; the second holds 99999999999, which
        // does not fit an int with its maximum of 2147483647.
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('future', 9, x'00ff'); INSERT INTO prefs VALUES('huge', 1, 99999999999);"),
                  SQLITE_OK);
    }
    Log::Clear();
    ASSERT_TRUE(Prefs::Open(file()));
    EXPECT_TRUE(Log::Contains("skipped 2 entries"));
    EXPECT_EQ(Prefs::GetInt("known", 0), 1);
    EXPECT_FALSE(Prefs::HasKey("future"));
    EXPECT_EQ(Prefs::GetInt("huge", -1), -1);
    Prefs::SetInt("known", 2);
    // This save may write the changed key but must not rebuild the table from memory, where the
    // two skipped rows are missing.
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();

    RawDb raw(file());
    sqlite3_stmt* count = nullptr;
    // Counted through a plain SQLite connection, because Prefs itself does not show the skipped
    // rows.
    sqlite3_prepare_v2(raw.db, "SELECT COUNT(*) FROM prefs WHERE key IN ('future', 'huge')", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 2);
    // Must come before raw is destroyed: sqlite3_close refuses to close a connection that still
    // has an unfinalized statement.
    sqlite3_finalize(count);
}

TEST_F(PrefsFile, CheckpointFoldsTheLogIntoTheDatabase) {
    ASSERT_TRUE(Prefs::Open(file()));
    // Saving after every value makes 50 separate commits, so the log has plenty to move when the
    // checkpoint comes.
    for (int i = 0; i < 50; ++i) {
        Prefs::SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(Prefs::Save());
    }
    const auto before = fs::file_size(file());
    EXPECT_TRUE(Prefs::Checkpoint());
    EXPECT_GT(fs::file_size(file()), before) << "pages moved from the log into the database";
    // A checkpoint is not an end: the store has to accept and save further changes on the same
    // connection.
    Prefs::SetInt("after", 1);
    EXPECT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("k49", 0), 49);
    EXPECT_EQ(Prefs::GetInt("after", 0), 1);
}

// A log SQLite cannot open beside a sound store costs the log, not the store: the log goes aside
// and every saved value reads back.
TEST_F(PrefsFile, ALogThatCannotBeUsedIsSetAsideAndTheStoreKept) {
    ASSERT_TRUE(Prefs::Open(file()));
    Prefs::SetInt("coins", 321);
    Prefs::Close();
    const fs::path wal = fs::path(file()) += "-wal";
    // A folder under the log's name cannot be opened as a log. The Close above comes first, so the
    // saved value is already in the database file itself.
    fs::create_directory(wal);
    WriteFile(wal / "inside", "kept");
    ASSERT_TRUE(Prefs::Open(file()));
    EXPECT_EQ(Prefs::GetInt("coins"), 321);
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".broken-1")) << "the store itself stays";
    // The slash in the appended text makes this a path into the moved folder,
    // "prefs.db-wal.broken-1/inside", and shows that its content went along.
    EXPECT_EQ(ReadFile(fs::path(wal) += ".broken-1/inside"), "kept");
}

// A named pipe where the store should be would block a plain open for good: it is no store, so it
// goes aside and a fresh store starts.
TEST_F(PrefsFile, APipeInPlaceOfTheStoreIsSetAsideWithoutWaiting) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    ASSERT_TRUE(Prefs::Open(file()));
    // Checked by kind alone: reading the pipe would wait for a writer, the very thing the open has
    // to avoid.
    EXPECT_TRUE(fs::is_fifo(fs::path(file()) += ".broken-1"));
    Prefs::SetInt("coins", 5);
    EXPECT_TRUE(Prefs::Save());
}

// Saves after the store's file was removed: the first save says so and makes a new store from
// memory, values saved before the removal included; a transaction's steps reach the disk together.
TEST_F(PrefsFile, AStoreRemovedUnderTheGameIsMadeAgainAndATransactionSavesOnce) {
    ASSERT_TRUE(Prefs::Open(file()));
    Prefs::SetInt("old", 1);
    ASSERT_TRUE(Prefs::Save());
    fs::remove(file());
    // The log goes too. The process still holds both files open, and on POSIX writes to a removed
    // file can succeed without any name leading to them, so the store has to check the path
    // itself.
    fs::remove(fs::path(file()) += "-wal");
    Prefs::SetInt("new", 2);
    // The save answers false even though a new store now stands at the path, so the caller learns
    // that the old file was lost.
    EXPECT_FALSE(Prefs::Save());
    EXPECT_NE(Prefs::SaveError().find("removed or replaced"), std::string::npos) << Prefs::SaveError();
    EXPECT_TRUE(fs::exists(file())) << "a new store";

    {
        Prefs::Transaction grant;
        Prefs::SetInt("a", 1);
        // Inside the transaction Save answers true without writing. "a" stays pending until
        // Commit, which puts it on disk together with "b".
        EXPECT_TRUE(Prefs::Save()) << "held for the transaction";
        EXPECT_TRUE(Prefs::HasUnsavedChanges()) << "nothing written before the commit";
        Prefs::SetInt("b", 2);
        EXPECT_TRUE(grant.Commit());
    }
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_TRUE(Prefs::SaveError().empty()) << "a save that succeeds clears the failure";
    Reopen();
    // "old" was saved before the removal and never set again, so its presence shows that the new
    // store was filled from memory and not just from pending changes.
    for (const char* key : {"old", "new", "a", "b"}) EXPECT_TRUE(Prefs::HasKey(key)) << key;
}

}  // namespace
