#pragma once
// Where the game keeps its things: the persistent data folder (prefs, field snapshot, notification
// schedule) and the read-only assets folder. Nothing is ever written next to the program or the assets.
#include <filesystem>
#include <string_view>

namespace engine {

class Paths {
public:
    // The persistent data folder, created on first use: the override if one is set, else
    // $XDG_DATA_HOME/vextor, else ~/.local/share/vextor. A folder that cannot be created is logged
    // once; callers then fail their own opens and fall back as they do for any unwritable file.
    static std::filesystem::path DataFolder();
    // `--data-dir`; an empty path restores the default.
    static void SetDataFolder(const std::filesystem::path& dir);
    // A file inside the data folder (the folder is created if needed).
    static std::filesystem::path DataFile(std::string_view name);
    // The default without any override, created or not; for diagnostics and --help.
    static std::filesystem::path DefaultDataFolder();

    // The read-only assets folder: the override if set, else an `assets` folder next to the
    // executable, else `../share/games/vextor` from the executable's folder (an installed
    // package: /usr/games/vextor reads /usr/share/games/vextor), else the source tree's assets
    // folder (a build tree).
    static std::filesystem::path AssetsFolder();
    // An empty path restores the default.
    static void SetAssetsFolder(const std::filesystem::path& dir);

    // The folder of the running executable, or an empty path when it cannot be found.
    static std::filesystem::path ExecutableFolder();
};

}  // namespace engine
