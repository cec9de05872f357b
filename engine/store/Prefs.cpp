#include "engine/store/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <limits>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/CrashPoint.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/Files.h"
#include "engine/store/Paths.h"

// Sections: [types and state]  [statements]  [opening and setting aside]  [public API]

namespace engine {
namespace fs = std::filesystem;

namespace {

// [SECTION] types and state

// Stored in the `type` column; the numbers are part of the file format.
enum class PrefType : int { Int = 1, Float = 2, String = 3 };

using Value = std::variant<int, float, std::string>;

PrefType TypeOf(const Value& v) { return static_cast<PrefType>(static_cast<int>(v.index()) + 1); }

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
struct KeyEq {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

// A WAL that the runtime never checkpoints would grow without end; past this many pages a save
// folds it in after all (about 16 MB with 4 KB pages, i.e. thousands of saves). The log is never
// truncated while open (shrinking it costs the next save milliseconds); closing removes it.
constexpr int WAL_SAFETY_PAGES = 4096;
constexpr int BUSY_TIMEOUT_MS = 100;

struct Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
};

struct Store {
    sqlite3* db = nullptr;
    Statements st;
    fs::path file;
    std::unordered_map<std::string, Value, KeyHash, KeyEq> values;
    // Keys changed since the last successful save; a dirty key missing from `values` is a deletion.
    std::unordered_set<std::string, KeyHash, KeyEq> dirty;
    bool wipe = false;  // DeleteAll pending: clear the table before writing the dirty keys
    int walPages = 0;
    // Set when the file was loaded but may not be written: why, for the one log line a refused
    // save gives.
    std::string readOnlyWhy;
    bool readOnlyLogged = false;
    // The opened file's identity, to notice it removed or replaced under the open handle (whose
    // writes would then reach no file anyone will read).
    dev_t device = 0;
    ino_t inode = 0;
    // The file was lost: each save tries to make a new store at `file` from the values in memory.
    bool lost = false;
    std::string saveError;
    std::function<void(const std::string&)> onSaveFailed;
    int holds = 0;  // open transactions
    std::string memoryWhy;  // OpenNone's reason
    bool makeAtFirstSave = false;  // MakeNewFileAtFirstSave
    bool unmade = false;  // `file` is to be made at the first save with something to write
};

Store& store() {
    static Store s;
    return s;
}

void MarkDirty(Store& s, std::string_view key) {
    if (s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(key);
}

template <typename T>
void Set(std::string_view key, T value) {
    Store& s = store();
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), Value(std::move(value)));
    else
        it->second = std::move(value);
    MarkDirty(s, key);
}

template <typename T>
const T* Get(std::string_view key) {
    Store& s = store();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr && sqlite3_errcode(db) == rc) {
        const char* msg = sqlite3_errmsg(db);
        if (msg != nullptr && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

// [SECTION] statements

void FinalizeAll(Statements& st) {
    for (sqlite3_stmt** p : {&st.begin, &st.commit, &st.rollback, &st.upsert, &st.erase, &st.eraseAll}) {
        sqlite3_finalize(*p);
        *p = nullptr;
    }
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
}

int PrepareAll(sqlite3* db, Statements& st) {
    int rc = SQLITE_OK;
    // IMMEDIATE takes the write lock up front, so a competing writer fails the BEGIN, not the COMMIT.
    if ((rc = Prepare(db, "BEGIN IMMEDIATE", &st.begin)) != SQLITE_OK) return rc;
    if ((rc = Prepare(db, "COMMIT", &st.commit)) != SQLITE_OK) return rc;
    if ((rc = Prepare(db, "ROLLBACK", &st.rollback)) != SQLITE_OK) return rc;
    if ((rc = Prepare(db,
                      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      &st.upsert)) != SQLITE_OK)
        return rc;
    if ((rc = Prepare(db, "DELETE FROM prefs WHERE key = ?1", &st.erase)) != SQLITE_OK) return rc;
    return Prepare(db, "DELETE FROM prefs", &st.eraseAll);
}

int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

int WriteEntry(Store& s, const std::string& key) {
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        if (s.wipe) return SQLITE_OK;
        int rc = BindKey(s.st.erase, key);
        return rc != SQLITE_OK ? rc : Run(s.st.erase);
    }
    sqlite3_stmt* up = s.st.upsert;
    int rc = BindKey(up, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(up, 2, static_cast<int>(TypeOf(it->second)));
    if (rc == SQLITE_OK) {
        if (const int* i = std::get_if<int>(&it->second))
            rc = sqlite3_bind_int(up, 3, *i);
        else if (const float* f = std::get_if<float>(&it->second))
            rc = sqlite3_bind_double(up, 3, static_cast<double>(*f));
        else {
            const std::string& text = std::get<std::string>(it->second);
            rc = sqlite3_bind_text(up, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    if (rc != SQLITE_OK) {
        sqlite3_clear_bindings(up);
        return rc;
    }
    return Run(up);
}

int OnWalCommit(void* state, sqlite3*, const char*, int pages) {
    static_cast<Store*>(state)->walPages = pages;
    return SQLITE_OK;
}

// [SECTION] opening and setting aside

enum class OpenResult {
    Ok,
    NotOurs,      // unreadable as our database: set it aside and start afresh
    Unavailable,  // locked, read-only, disk trouble: leave the file alone and play from memory
};

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:  // a folder or other non-file where the store should be
        case SQLITE_ERROR:  // a table of that name with other columns
        case SQLITE_MISMATCH:
            return OpenResult::NotOurs;
        default:
            return OpenResult::Unavailable;
    }
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Fills `values`; rows whose type or value this build does not understand are skipped (and kept
// in the file untouched unless the key is written again).
int LoadAll(sqlite3* db, Store& s) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(k == nullptr ? "" : k, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int kind = sqlite3_column_int(select, 1);
        const int column = sqlite3_column_type(select, 2);
        if (kind == static_cast<int>(PrefType::Int) && column == SQLITE_INTEGER) {
            std::int64_t v = sqlite3_column_int64(select, 2);
            if (v < INT_MIN || v > INT_MAX) {
                ++skipped;
                continue;
            }
            s.values.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
        } else if (kind == static_cast<int>(PrefType::Float) &&
                   (column == SQLITE_FLOAT || column == SQLITE_INTEGER || column == SQLITE_NULL)) {
            // SQLite keeps a NaN as NULL.
            float v = column == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                            : static_cast<float>(sqlite3_column_double(select, 2));
            s.values.insert_or_assign(std::move(key), Value(v));
        } else if (kind == static_cast<int>(PrefType::String) && column != SQLITE_NULL) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            std::string text(t == nullptr ? "" : t, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
            s.values.insert_or_assign(std::move(key), Value(std::move(text)));
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(select);
    if (skipped > 0)
        Log::Warn("Prefs: skipped " + std::to_string(skipped) + " entries of an unknown type in " + s.file.string());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The first read of the file: a file that is no database fails here.
int HasPrefsTable(sqlite3* db, bool& exists) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1, &query, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(query);
    exists = rc == SQLITE_ROW;
    sqlite3_finalize(query);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens and loads `name` (a file path or ":memory:") into the store; on failure the store is left
// closed and empty, and `rc` tells why.
int TryOpen(Store& s, const std::string& name) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        FinalizeAll(s.st);
        s.values.clear();
        sqlite3_close(db);
        return code;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // One game process owns its store: the lock, taken at the first read and held until Close,
    // keeps a second instance from overwriting this one's values with its own (it plays from memory
    // instead), and spares every save its lock round trips and the shared-memory index.
    if ((rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);
    // Everything is read before anything is written, so a file found to be no store of ours is set
    // aside exactly as it was.
    bool hasTable = false;
    if ((rc = HasPrefsTable(db, hasTable)) != SQLITE_OK) return fail(rc);
    if (hasTable && (rc = LoadAll(db, s)) != SQLITE_OK) return fail(rc);
#ifdef __EMSCRIPTEN__
    // The page's files live in memory and reach IndexedDB only between frames, never in the middle
    // of a transaction: a rollback journal in memory is enough, and syncing is the page's own
    // write. This also keeps the log's code out of the first start, which the browser compiles as
    // it first runs. A store saved with a log beside it is folded in here.
    if ((rc = Exec(db, "PRAGMA journal_mode=MEMORY")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "PRAGMA synchronous=OFF")) != SQLITE_OK) return fail(rc);
#else
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "PRAGMA wal_autocheckpoint=0")) != SQLITE_OK) return fail(rc);
#endif
    if (!hasTable &&
        (rc = Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) !=
            SQLITE_OK)
        return fail(rc);
    if ((rc = PrepareAll(db, s.st)) != SQLITE_OK) return fail(rc);
    sqlite3_wal_hook(db, OnWalCommit, &s);
    s.db = db;
    s.walPages = 0;
    struct stat st {};
    if (name != ":memory:" && ::stat(name.c_str(), &st) == 0) {
        s.device = st.st_dev;
        s.inode = st.st_ino;
    }
    return SQLITE_OK;
}

bool RenameIfPresent(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) return true;
    fs::rename(from, to, ec);
    if (ec) Log::Error("Prefs: cannot rename " + from.string() + " to " + to.string() + ": " + ec.message());
    return !ec;
}

// Moves the database and its journal files to the first free "<file>.broken-<n>"; nothing is deleted.
bool SetAside(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return false;  // the folder itself is the trouble
    const std::optional<fs::path> aside = Files::AsideName(file);
    if (!aside || !RenameIfPresent(file, *aside)) return false;
    fs::path wal = file, walAside = *aside, shm = file, shmAside = *aside;
    wal += "-wal";
    walAside += "-wal";
    shm += "-shm";
    shmAside += "-shm";
    // A stale log left beside a fresh database would be replayed into it.
    if (!RenameIfPresent(wal, walAside)) return false;
    RenameIfPresent(shm, shmAside);
    Log::Warn("Prefs: the unreadable store was set aside as " + aside->string() + "; starting a fresh one");
    return true;
}

// `file` as an SQLite URI, with the characters a URI gives meaning to escaped.
std::string FileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

// Loads every entry of a store the game may read but not write. A read-only folder cannot hold the
// journal's index, so a store SQLite will not open for reading there is read as it stands on disk.
int LoadReadOnly(Store& s, const fs::path& file) {
    int rc = SQLITE_CANTOPEN;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        rc = sqlite3_open_v2(FileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        bool hasTable = false;
        if (rc == SQLITE_OK) rc = HasPrefsTable(db, hasTable);
        if (rc == SQLITE_OK && hasTable) rc = LoadAll(db, s);
        sqlite3_close(db);
        if (rc == SQLITE_OK) return rc;
        s.values.clear();
    }
    return rc;
}

// Whether this process may read (or write) `path`, by its effective ids; errno tells why not.
bool MayAccess(const fs::path& path, int mode) { return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

// A file that plainly is no database is set aside before SQLite opens it, so SQLite never touches
// the journal files left beside it.
bool IsForeignFile(const fs::path& file) {
    // Without blocking, and by its kind first: a pipe or a device is no store, and reading one
    // could hang the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))) {
        ::close(fd);
        return true;
    }
    char header[16] = {};
    ssize_t n = ::read(fd, header, sizeof header);
    ::close(fd);
    if (n == 0) return false;  // an empty file is an empty database
    if (n < 0) return false;   // a folder or an unreadable file: SQLite reports it in its own words
    return n < static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3\0", sizeof header) != 0;
}

// A log SQLite cannot use (a folder, a file it may not read) makes a sound store look broken: the
// log alone goes aside, as "<file>-wal.broken-<n>", and the store opens without it.
bool SetTheLogAside(const fs::path& file) {
    fs::path wal = file;
    wal += "-wal";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(wal, ec))) return false;
    const std::optional<fs::path> aside = Files::AsideName(wal);
    if (!aside || !RenameIfPresent(wal, *aside)) return false;
    Log::Warn("Prefs: the write-ahead log beside " + file.string() + " could not be used; it was set aside as " +
              aside->string() + " and the store opens without it");
    return true;
}

void CloseStore(Store& s) {
    FinalizeAll(s.st);
    if (s.db != nullptr) {
        int rc = sqlite3_close(s.db);
        if (rc != SQLITE_OK) Log::Error("Prefs: closing the database failed: " + Describe(s.db, rc));
    }
    s.db = nullptr;
    s.file.clear();
    s.values.clear();
    s.dirty.clear();
    s.wipe = false;
    s.walPages = 0;
    s.readOnlyWhy.clear();
    s.readOnlyLogged = false;
    s.device = 0;
    s.inode = 0;
    s.lost = false;
    s.saveError.clear();
    s.memoryWhy.clear();
    s.unmade = false;
}

// Whether the path still names the file the handle has open; a memory database always does.
bool StillOurs(const Store& s) {
    if (s.db == nullptr || s.file.empty()) return true;
    struct stat st {};
    return ::stat(s.file.c_str(), &st) == 0 && st.st_dev == s.device && st.st_ino == s.inode;
}

// Closes the handle of a lost file; from here each save tries to make the store anew.
void Lose(Store& s) {
    FinalizeAll(s.st);
    sqlite3_close(s.db);
    s.db = nullptr;
    s.lost = true;
}

// A new store at the lost file's path, with every value in memory marked for the next write. What
// stands at the path now (a replaced folder's own store) is set aside, never overwritten.
bool Recreate(Store& s, std::string& why) {
    std::error_code ec;
    const fs::path file = s.file;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        why = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // The lock went with the old folder: the new one is this instance's only if it can take it.
    if (const fs::path owned = DataFolderLock::Owned();
        !owned.empty() && owned == file.parent_path().lexically_normal() && !DataFolderLock::Claim(owned)) {
        why = "another instance of the game took the new folder " + owned.string();
        return false;
    }
    if (fs::exists(fs::symlink_status(file, ec)) && !SetAside(file)) {
        why = "cannot set aside what now stands at " + file.string();
        return false;
    }
    auto kept = std::move(s.values);
    s.values.clear();
    const int rc = TryOpen(s, file.string());
    s.values = std::move(kept);
    if (rc != SQLITE_OK) {
        why = std::string("cannot make a new store: ") + sqlite3_errstr(rc);
        return false;
    }
    s.lost = false;
    s.wipe = true;
    for (const auto& entry : s.values) MarkDirty(s, entry.first);
    return true;
}

bool Fail(Store& s, const std::string& why) {
    s.saveError = why;
    if (s.onSaveFailed) s.onSaveFailed(why);
    return false;
}

}  // namespace

// [SECTION] public API

bool Prefs::Open() { return Open(Paths::DataFile(FILE_NAME)); }

bool Prefs::Open(const fs::path& file) {
    Close();
    Store& s = store();
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    s.file = file;
    // A store the game may not read or write is the user's business, not a broken file: it stays
    // where it is, untouched.
    const bool exists = fs::exists(fs::symlink_status(file, ec));
    if (exists && !MayAccess(file, R_OK)) {
        Log::Warn("Prefs: no permission to read " + file.string() + " (" + std::strerror(errno) +
                  "); it is left in place, and play goes on with an in-memory store, nothing will be saved");
        s.file.clear();
        return false;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string why;
    if (exists && !MayAccess(file, W_OK)) why = std::string("the file may not be written: ") + std::strerror(errno);
    else if (!MayAccess(folder, W_OK | X_OK)) why = std::string("its folder may not be written: ") + std::strerror(errno);
    if (!why.empty()) {
        s.file.clear();
        if (exists && LoadReadOnly(s, file) == SQLITE_OK) {
            s.readOnlyWhy = why;
            Log::Warn("Prefs: " + file.string() + " is read-only (" + why + "); its " + std::to_string(s.values.size()) +
                      " settings are loaded, changes are kept in memory only");
        } else {
            Log::Warn("Prefs: cannot use " + file.string() + " (" + why +
                      "); it is left in place, and play goes on with an in-memory store, nothing will be saved");
        }
        return false;
    }
    if (!exists && s.makeAtFirstSave) {
        s.unmade = true;
        return true;
    }
    int rc = IsForeignFile(file) ? SQLITE_NOTADB : TryOpen(s, file.string());
    if (rc != SQLITE_OK) {
        Log::Error("Prefs: cannot open " + file.string() + ": " + sqlite3_errstr(rc));
        bool retried = false;
        if (Classify(rc) == OpenResult::NotOurs && fs::is_regular_file(fs::symlink_status(file, ec)) &&
            !IsForeignFile(file) && SetTheLogAside(file)) {
            rc = TryOpen(s, file.string());
            if (rc != SQLITE_OK) Log::Error("Prefs: cannot open " + file.string() + " without its log either: " + sqlite3_errstr(rc));
        }
        if (rc != SQLITE_OK && Classify(rc) == OpenResult::NotOurs && SetAside(file)) {
            retried = true;
            rc = TryOpen(s, file.string());
            if (rc != SQLITE_OK) Log::Error("Prefs: cannot create a fresh " + file.string() + ": " + sqlite3_errstr(rc));
        }
        if (rc != SQLITE_OK) {
            s.file.clear();
            Log::Warn(retried ? "Prefs: playing on with an in-memory store; nothing will be saved"
                              : "Prefs: the store file was left untouched; playing on with an in-memory store, nothing will be saved");
            return false;
        }
    }
    return true;
}

void Prefs::MakeNewFileAtFirstSave(bool on) { store().makeAtFirstSave = on; }

void Prefs::OpenNone(std::string_view why) {
    Close();
    store().memoryWhy = std::string(why);
}

void Prefs::OpenInMemory() {
    Close();
    Store& s = store();
    int rc = TryOpen(s, ":memory:");
    if (rc != SQLITE_OK) Log::Error(std::string("Prefs: cannot open a memory database: ") + sqlite3_errstr(rc));
}

void Prefs::Close() {
    Store& s = store();
    s.holds = 0;  // closing saves whatever a transaction still holds
    if ((s.db != nullptr || s.lost || s.unmade) && !Save())
        Log::Error("Prefs: closing with " + std::to_string(s.dirty.size() + (s.wipe ? 1 : 0)) + " changes that could not be saved");
    CloseStore(s);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Get<int>(key);
    return v != nullptr ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get<float>(key);
    return v != nullptr ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v != nullptr ? *v : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    Store& s = store();
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = store();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    MarkDirty(s, key);
}

void Prefs::DeleteAll() {
    Store& s = store();
    s.values.clear();
    s.dirty.clear();
    s.wipe = true;
}

bool Prefs::Save() {
    Store& s = store();
    if (s.holds > 0) return true;
    std::string noticed;
    if (!StillOurs(s)) {
        noticed = "the store's file " + s.file.string() + " was removed or replaced while the game ran";
        Log::Error("Prefs: " + noticed + "; making a new one with the " + std::to_string(s.values.size()) +
                   " settings in memory");
        Lose(s);
    }
    if (s.lost) {
        std::string why;
        if (!Recreate(s, why)) {
            Log::Error("Prefs: " + why + "; the next save tries again");
            return Fail(s, noticed.empty() ? why : noticed + "; " + why);
        }
        Log::Warn("Prefs: a new store was made at " + s.file.string());
    }
    if (s.dirty.empty() && !s.wipe) return noticed.empty() ? true : Fail(s, noticed);
    if (s.unmade) {
        // Every value in memory was set since the open, so each is dirty already; a file that
        // appeared meanwhile is loaded first, the keys not changed here kept unless all were deleted.
        auto kept = std::move(s.values);
        s.values.clear();
        const int rc = TryOpen(s, s.file.string());
        if (s.wipe) s.values.clear();
        for (auto& entry : kept) s.values.insert_or_assign(entry.first, std::move(entry.second));
        if (rc != SQLITE_OK) {
            const std::string why = std::string("cannot make the store: ") + sqlite3_errstr(rc);
            Log::Error("Prefs: " + why + " at " + s.file.string() + "; the next save tries again");
            return Fail(s, why);
        }
        s.unmade = false;
    }
    if (s.db == nullptr) {
        if (!s.readOnlyWhy.empty() && !s.readOnlyLogged) {
            s.readOnlyLogged = true;
            Log::Warn("Prefs: changes are not saved, the store is read-only (" + s.readOnlyWhy + ")");
        }
        if (!s.memoryWhy.empty()) return Fail(s, s.memoryWhy);
        return Fail(s, s.readOnlyWhy.empty() ? "no store is open, the settings live in memory only"
                                             : "the store is read-only: " + s.readOnlyWhy);
    }
    CrashPoint::BeforeWrite();
    int rc = Run(s.st.begin);
    if (rc == SQLITE_OK && s.wipe) rc = Run(s.st.eraseAll);
    for (auto it = s.dirty.begin(); rc == SQLITE_OK && it != s.dirty.end(); ++it) rc = WriteEntry(s, *it);
    if (rc == SQLITE_OK) rc = Run(s.st.commit);
    if (rc != SQLITE_OK) {
        const std::string why = Describe(s.db, rc);
        if (!sqlite3_get_autocommit(s.db)) Run(s.st.rollback);
        Log::Error("Prefs: saving " + std::to_string(s.dirty.size()) + " changes failed, they stay pending: " + why);
        return Fail(s, noticed.empty() ? "saving failed: " + why : noticed + "; saving failed: " + why);
    }
    s.dirty.clear();
    s.wipe = false;
    if (s.walPages >= WAL_SAFETY_PAGES) Checkpoint();
    // The values are safe again, but what the lost folder held besides them is not: this save
    // still reports the loss.
    if (!noticed.empty()) return Fail(s, noticed + "; the settings were written to a new store");
    s.saveError.clear();
    return true;
}

const std::string& Prefs::SaveError() { return store().saveError; }

void Prefs::OnSaveFailed(std::function<void(const std::string&)> listener) { store().onSaveFailed = std::move(listener); }

Prefs::Transaction::Transaction() { ++store().holds; }

Prefs::Transaction::~Transaction() { Commit(); }

bool Prefs::Transaction::Commit() {
    if (!open_) return true;
    open_ = false;
    Store& s = store();
    if (s.holds > 0) --s.holds;
    return s.holds > 0 ? true : Save();
}

bool Prefs::Checkpoint() {
    Store& s = store();
    if (s.db == nullptr) return false;
    int logFrames = 0;
    int done = 0;
    int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done);
    if (rc != SQLITE_OK) {
        Log::Warn("Prefs: checkpoint failed: " + Describe(s.db, rc));
        return false;
    }
    if (done == logFrames) s.walPages = 0;
    return true;
}

bool Prefs::IsPersistent() { return store().db != nullptr || store().unmade; }

bool Prefs::HasUnsavedChanges() {
    const Store& s = store();
    return s.wipe || !s.dirty.empty();
}

fs::path Prefs::FilePath() { return store().db != nullptr || store().unmade ? store().file : fs::path(); }

std::size_t Prefs::Count() { return store().values.size(); }

}  // namespace engine
