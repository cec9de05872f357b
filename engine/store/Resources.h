#pragma once
// Read-only game data by name from the assets folder ("Skins/Skins" → assets/Skins/Skins.csv).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The text of assets/<name>. A name without an extension is tried as given, then with .txt,
    // .csv and .json. Names are relative and stay inside the assets folder: an absolute name, a
    // ".." component or a link leading out is refused with a log line. Nothing (logged) when absent.
    static std::optional<std::string> LoadText(std::string_view name);
    // The same, refusing (logged) a file larger than `maxBytes`: a table the game reads row by row
    // at start-up stalls the start long before it runs out of memory.
    static std::optional<std::string> LoadText(std::string_view name, std::uintmax_t maxBytes);
    // The file LoadText would read, or nothing when the name is refused or no file matches.
    static std::optional<std::filesystem::path> Locate(std::string_view name);
};

}  // namespace engine
