#pragma once
// One running game owns its data folder: the first to lock the file "vextor.lock" in it. A second
// instance started on the same folder, at the same moment or later, is refused the lock and writes
// none of the folder's files (settings, field snapshot, notification schedule); it plays from memory.
// The lock is the kernel's (flock), so it ends with the process, however that ends.
#include <filesystem>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "vextor.lock";

    // Locks `folder` (made if needed) for this process; a lock held on another folder, or on this
    // folder's earlier self (the folder was removed and made again), is let go. True when owned.
    static bool Claim(const std::filesystem::path& folder);
    // Whether `dir` is a folder this process was refused: nothing may be written in it.
    static bool Refuses(const std::filesystem::path& dir);
    // The folder this process owns, or an empty path.
    static std::filesystem::path Owned();
    // Lets the lock go (tests; the end of the process does it too).
    static void Release();
};

}  // namespace engine
