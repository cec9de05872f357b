#pragma once
// Whole-file text access for user data. A write replaces the file atomically: after a crash or a
// full disk the old content or the new one is there, never half of either.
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
    // previous content of `path` untouched.
    static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine
