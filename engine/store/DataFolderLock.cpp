/*
 * Decides whether this process may write in a data folder, by holding a kernel lock on a file
 * inside it. One process-wide state keeps the locked descriptor with its folder, or the folder
 * that was refused. Claim fills it after releasing what was held, the file writers ask Refuses
 * before they write, and Release empties it.
 */
#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct State {
    int fd = -1;
    fs::path owned;
    fs::path refused;
};

State& state() {
    static State s;
    return s;
}

// Works on the text alone, so a/./b and a/b compare equal without touching the disk.
fs::path Normal(const fs::path& dir) { return dir.lexically_normal(); }

}  // namespace

bool DataFolderLock::Claim(const fs::path& folder) {
    // flock treats each open separately, even within one process, so an earlier descriptor would
    // block locking the same file again.
    Release();
    State& s = state();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / FILE_NAME;
    // No following a link: the lock is a file of the folder itself.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        // A folder the game may not write has no files of the game's to protect: the store's own
        // read-only fallback reports it.
        Log::Warn("Cannot lock the data folder " + folder.string() + ": " + std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        s.refused = Normal(folder);
        Log::Error(err == EWOULDBLOCK ? "Another instance of the game uses the data folder " + folder.string() +
                                            "; this one saves nothing and plays from memory"
                                      : "Cannot lock the data folder " + folder.string() + ": " + std::strerror(err) +
                                            "; this instance saves nothing and plays from memory");
        return false;
    }
    // The lock lasts while this descriptor stays open.
    s.fd = fd;
    s.owned = Normal(folder);
    return true;
}

bool DataFolderLock::Refuses(const fs::path& dir) {
    const State& s = state();
    return !s.refused.empty() && Normal(dir) == s.refused;
}

fs::path DataFolderLock::Owned() { return state().owned; }

void DataFolderLock::Release() {
    State& s = state();
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.owned.clear();
    s.refused.clear();
}

}  // namespace engine
