/*
 * Reads, replaces, creates, sets aside and cleans up whole files. Both writers follow the same
 * path: a temporary file in the target's folder gets its permissions and content, is flushed and
 * closed, and only then takes the final name, after which the folder is flushed too. They differ
 * in that last step, where one replaces what stands there and the other gives up.
 * WriteAllTextAtomic and SetAside first ask DataFolderLock and do nothing in a refused folder.
 * RemoveStaleTemporaries recognises leftovers by the name pattern the writers use, so the two must
 * change together.
 */
#include "engine/store/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/CrashPoint.h"
#include "engine/store/DataFolderLock.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, const char* what, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// On failure errno still holds the cause from write, and the callers report it.
bool WriteFully(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if 4096 of 10000 are accepted, the next round
        // offers the remaining 5904.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; some file systems refuse fsync on folders, which is no failure.
void SyncFolder(const fs::path& dir) {
    // The parent path of a bare file name is empty, which means the current folder.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        Log::Warn(Describe(dir, "Cannot flush the folder", errno));
    ::close(fd);
}

}  // namespace

std::optional<std::string> Files::ReadAllText(const fs::path& path) {
    // Without blocking: a named pipe standing where a file should be must not hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) Log::Warn(Describe(path, "Cannot open", errno));
        return std::nullopt;
    }
    struct stat st {};
    // Checking the open descriptor, not the path, ensures that the file tested is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::Warn("Cannot read " + path.string() + ": not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    // The size is only a hint for the allocation; the loop reads until end of file, so a file that
    // has grown meanwhile is still read whole.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warn(Describe(path, "Cannot read", errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool Files::WriteAllTextAtomic(const fs::path& path, std::string_view text) {
    if (path.empty() || !path.has_filename()) {
        Log::Error("Cannot write a file without a name: '" + path.string() + "'");
        return false;
    }
    const fs::path dir = path.parent_path();
    if (DataFolderLock::Refuses(dir)) {
        static bool logged = false;  // each launch rewrites the snapshot: one line says it for all
        if (!logged) Log::Warn("Not writing " + path.string() + " or any other file there: another instance of the game owns its folder");
        logged = true;
        return false;
    }
    // Comes after the refusals above, so a write that is turned down does not advance the count.
    CrashPoint::BeforeWrite();
    // A leading dot keeps the half-written file out of anyone's listing of real files.
    std::string tempName = ".";
    tempName += path.filename().string();
    tempName += ".tmp-XXXXXX";
    // The temporary file must share the target's folder, because rename cannot move a file between
    // file systems. mkstemp replaces the six X characters in this string with the name it chose.
    std::string pattern = (dir / tempName).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        Log::Error(Describe(path, "Cannot create a temporary file for", errno));
        return false;
    }
    const fs::path temp = pattern;
    // Shared exit for each failure from here on. The error number is passed by value, so logging,
    // close and unlink cannot change what is reported.
    auto fail = [&](const char* what, int err) {
        Log::Error(Describe(path, what, err));
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    // mkstemp makes the file private; user data gets the permissions of an ordinary new file.
    mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat old {};
    // An old file with mode 0444 gives 0644, since its owner's read and write bits are added. With
    // no old file and a umask of 022, the result is also 0644.
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? ((old.st_mode & 07777) | S_IRUSR | S_IWUSR) : (0666 & ~mask);
    if (::fchmod(fd, mode) != 0) return fail("Cannot set the permissions of", errno);
    if (!WriteFully(fd, text)) return fail("Cannot write", errno);
    // The content must reach the disk before the rename; otherwise a crash could leave the final
    // name on a file whose data was never stored.
    if (::fsync(fd) != 0) return fail("Cannot flush", errno);
    int closing = fd;
    // Cleared before closing, so that fail does not close the same descriptor twice.
    fd = -1;
    if (::close(closing) != 0) return fail("Cannot close", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("Cannot replace", errno);
    // The new content is already in place, so a folder that cannot be flushed does not turn the
    // result into a failure.
    SyncFolder(dir);
    return true;
}

bool Files::WriteNewFile(const fs::path& path, std::string_view text, std::string& error) {
    if (path.empty() || !path.has_filename()) {
        error = "a file needs a name: '" + path.string() + "'";
        return false;
    }
    struct stat there {};
    // lstat looks at the link itself, so a symlink whose target is missing also counts as taken.
    if (::lstat(path.c_str(), &there) == 0) {
        error = path.string() + " already exists; nothing is replaced";
        return false;
    }
    // Only a missing entry means the name is free; any other error, such as a folder that may not
    // be searched, leaves that unknown and stops here.
    if (errno != ENOENT) {
        error = Describe(path, "cannot write", errno);
        return false;
    }
    const fs::path dir = path.parent_path();
    std::string pattern = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = Describe(path, "cannot create a temporary file for", errno);
        return false;
    }
    const fs::path temp = pattern;
    auto fail = [&](const char* what, int err) {
        error = Describe(path, what, err);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    // The umask can only be read by setting it, so it is put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return fail("cannot set the permissions of", errno);
    if (!WriteFully(fd, text)) return fail("cannot write", errno);
    if (::fsync(fd) != 0) return fail("cannot flush", errno);
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0) return fail("cannot close", errno);
    // The final name only if it is still free: whatever appeared there meanwhile is kept.
#ifdef RENAME_NOREPLACE
    const bool named = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
    // EINVAL and ENOSYS mean that this kind of rename is unsupported, and they fall through to the
    // hard link below.
    if (!named && errno != EINVAL && errno != ENOSYS)
        return fail(errno == EEXIST ? "nothing is replaced, something appeared at" : "cannot name", errno);
#else
    const bool named = false;
#endif
    if (!named) {
        // Without that rename (the system or the file system lacks it): a hard link takes the name
        // only when it is free.
        if (::link(temp.c_str(), path.c_str()) != 0)
            return fail(errno == EEXIST ? "nothing is replaced, something appeared at" : "cannot name", errno);
        ::unlink(temp.c_str());
    }
    SyncFolder(dir);
    return true;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    // Follows symlinks, so a dangling one reports false, as does a path that cannot be examined.
    return fs::exists(path, ec);
}

std::optional<fs::path> Files::AsideName(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".broken-" + std::to_string(n);
        // The status of the link itself is used, so even a dangling symlink keeps its name. With
        // .broken-1 and .broken-2 present, the result ends in .broken-3.
        if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
    }
    return std::nullopt;
}

std::optional<fs::path> Files::SetAside(const fs::path& file) {
    if (DataFolderLock::Refuses(file.parent_path())) {
        Log::Warn("Not setting " + file.string() + " aside: another instance of the game owns its folder");
        return std::nullopt;
    }
    std::optional<fs::path> aside = AsideName(file);
    if (!aside) {
        Log::Error("Cannot set " + file.string() + " aside: every .broken-<n> name is taken");
        return std::nullopt;
    }
    std::error_code ec;
    fs::rename(file, *aside, ec);
    if (ec) {
        Log::Error("Cannot set " + file.string() + " aside as " + aside->string() + ": " + ec.message());
        return std::nullopt;
    }
    Log::Warn("Set " + file.string() + " aside as " + aside->string());
    return aside;
}

int Files::RemoveStaleTemporaries(const fs::path& folder, std::chrono::seconds minAge) {
    std::error_code ec;
    int removed = 0;
    const auto now = fs::file_time_type::clock::now();
    // A folder that cannot be opened gives an empty loop and a result of 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // ".<name>.tmp-" and the six characters mkstemp fills in.
        const std::size_t mark = name.rfind(".tmp-");
        // The mark is 5 characters and the suffix 6, hence 11. In .prefs.tmp-AbC123 the mark is at
        // 6 and the length is 17, so it matches; a mark at 0 would mean that no file name precedes
        // it.
        if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark == 0 || name.size() != mark + 11)
            continue;
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) continue;
        // Only what a write of ours left: a file of someone else's in the folder is theirs.
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || st.st_uid != ::geteuid()) continue;
        const auto written = entry.last_write_time(entryError);
        // A modification time in the future gives a negative age, so such a file is kept.
        if (entryError || now - written < minAge) continue;
        if (fs::remove(entry.path(), entryError)) ++removed;
        else if (entryError) Log::Warn("Cannot remove the stale temporary file " + entry.path().string() + ": " + entryError.message());
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) + " temporary files left by an interrupted write in " + folder.string());
    return removed;
}

}  // namespace engine
