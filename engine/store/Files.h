#pragma once
// Whole-file text access for user data. A write replaces the file atomically: after a crash or a
// full disk the old content or the new one is there, never half of either.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The whole file, or nothing when it is absent or unreadable (an absent file is normal and not
    // logged; any other failure is).
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    // Writes a temporary file in the same folder, flushes it to disk, renames it over `path` and
    // flushes the folder. False (logged) on any failure, with the temporary file removed and the
    // previous content of `path` untouched. The new file keeps the old one's permissions, but
    // always with read and write for its owner, so a file the game could not read heals.
    static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);
    // Writes a new regular file at `path` and replaces nothing: a path where anything stands (a
    // file, a folder, a symlink even to nothing, a pipe, a device) is refused. The content goes to a
    // temporary file beside it, flushed, and takes the final name only at the end, so a failure
    // never leaves half a file under that name. False with `error` set on any failure.
    static bool WriteNewFile(const std::filesystem::path& path, std::string_view text, std::string& error);
    static bool Exists(const std::filesystem::path& path);

    // Renames a file the game could not use to the first free "<file>.broken-<n>", so a second
    // broken file never replaces the first; nothing is deleted. The new path, or nothing (logged)
    // when the rename failed.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);
    // The name SetAside would choose, or nothing when every candidate is taken.
    static std::optional<std::filesystem::path> AsideName(const std::filesystem::path& file);
    // Removes the temporary files of atomic writes that a kill left behind in `folder`
    // (".<name>.tmp-XXXXXX", owned by this process's user) once they are older than `minAge`, so a
    // write still going on elsewhere keeps its file. The number removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minAge);
};

}  // namespace engine
