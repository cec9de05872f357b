#pragma once
// The persistent key-value store: ints, floats and texts by key, each read with a default, and an
// explicit Save(). Backed by SQLite (prefs.db in the data folder, WAL journal); every value lives
// in memory from the open on, so reads never touch the disk and a write costs one transaction.
//
// Until Open/OpenInMemory is called the store works from memory only, so code and tests that
// never open it cannot touch the user's data. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    // Opens <data folder>/prefs.db.
    static bool Open();
    // Loads every entry of `file` (created if absent). A file that is no database of ours is
    // renamed aside to "<file>.broken-<n>" (never deleted) and a fresh store is started; if even
    // that fails, or the file is locked, play goes on from memory only. A file the game may not
    // read is left alone and play goes on from memory; one it may read but not write (or in a
    // folder it may not write) is loaded read-only and its changes stay in memory. Every fallback
    // is logged. True when the store is backed by a writable file. Saves and closes any store
    // already open.
    static bool Open(const std::filesystem::path& file);
    // With this on, Open of a file that does not exist yet makes it at the first save that has
    // something to write, not at once: a new player's start runs no SQLite at all (a page pays for
    // compiling SQLite's code as it first runs). A file that exists is loaded at the open, as ever.
    static void MakeNewFileAtFirstSave(bool on);
    // No store at all: play goes on from memory, and every save that has something to write fails
    // with `why` (the data folder is another instance's, say).
    static void OpenNone(std::string_view why);
    // A fresh, empty store in an SQLite memory database (tests, the bot).
    static void OpenInMemory();
    // Saves, then closes; afterwards the store is empty and memory-only.
    static void Close();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // A key that is absent, or holds another type than the one asked for, reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every change since the last successful save in one transaction. On failure (logged)
    // the changes stay pending for the next save. True when nothing is left pending. Each save
    // first checks that the store's file is still the one opened: a file removed or replaced
    // (its data folder deleted, say) fails this save, and a new store is made at the same path
    // with every value in memory written to it; if that cannot be done, each later save tries
    // again. Inside a Transaction a save only joins the transaction's commit, and answers true.
    static bool Save();
    // Why the last save that had something to do failed; empty once one succeeds.
    static const std::string& SaveError();
    // Called with the reason each time a save fails (the app tells the player).
    static void OnSaveFailed(std::function<void(const std::string&)> listener);

    // Holds every Save() made while it lives and saves once at its Commit (or its end): a grant made
    // of several steps that each save reaches the disk in one transaction, all of it or none.
    // Transactions nest; the outermost one saves.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends the hold; the outermost saves and answers Save's result. A second call answers true.
        bool Commit();

    private:
        bool open_ = true;
    };
    // Folds the write-ahead log into the database without waiting for readers. The runtime calls it
    // at quiet moments (scene changes, quit), so a save stays cheap; a save calls it only once the
    // log has grown past 4096 pages (thousands of saves without a quiet moment).
    static bool Checkpoint();

    // Whether changes can reach a database (file or memory) at all.
    static bool IsPersistent();
    static bool HasUnsavedChanges();
    // The database file in use; empty when memory-only or in an SQLite memory database.
    static std::filesystem::path FilePath();
    static std::size_t Count();
};

}  // namespace engine
