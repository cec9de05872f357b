/*
 * Works out the data and assets folders from overrides, the environment and the executable's
 * location. The overrides and the outcome of the last folder creation live in one shared static,
 * so repeated lookups of the same data folder skip the file system and a repeated failure is
 * logged once.
 */
#include "engine/store/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

#ifndef VEXTOR_SOURCE_DIR
// Without a definition from the build, the last assets fallback is relative to the working folder.
#define VEXTOR_SOURCE_DIR "."
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

struct Folders {
    fs::path dataOverride;
    fs::path assetsOverride;
    fs::path lastCreated;       // the data folder known to exist, so each access costs no syscall
    fs::path lastFailed;        // the data folder whose creation failed and was logged
};

Folders& folders() {
    static Folders f;
    return f;
}

fs::path HomeFolder() {
    // A relative or missing HOME is passed over for the user's entry in the password database.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return {};
}

}  // namespace

fs::path Paths::DefaultDataFolder() {
    // Relative values are invalid by the XDG rules and would scatter data over working folders.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return fs::path(xdg) / "vextor";
    fs::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / "vextor";
    // The user id keeps the folders of different users apart in the shared temporary folder.
    return fs::temp_directory_path() / ("vextor-" + std::to_string(getuid()));
}

fs::path Paths::DataFolder() {
    Folders& f = folders();
    fs::path dir = f.dataOverride.empty() ? DefaultDataFolder() : f.dataOverride;
    if (dir == f.lastCreated) return dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec && fs::is_directory(dir, ec)) {
        // Clearing the failure lets a later failure of the same folder be logged again.
        f.lastCreated = dir;
        f.lastFailed.clear();
    } else if (dir != f.lastFailed) {
        f.lastFailed = dir;
        Log::Error("Cannot create the data folder " + dir.string() + ": " +
                   (ec ? ec.message() : std::string("not a directory")));
    }
    return dir;
}

namespace {
fs::path Absolute(const fs::path& dir) {
    // Empty stands for "no override" and has to stay empty.
    if (dir.empty()) return {};
    std::error_code ec;
    // Made absolute when set, so a later change of working folder does not move it.
    fs::path abs = fs::absolute(dir, ec);
    return ec ? dir : abs;
}
}  // namespace

void Paths::SetDataFolder(const fs::path& dir) {
    Folders& f = folders();
    f.dataOverride = Absolute(dir);
    // Forgetting both outcomes makes the next DataFolder call create the folder, and log a
    // failure, anew.
    f.lastCreated.clear();
    f.lastFailed.clear();
}

// An absolute name would replace the folder altogether, as operator/ does for paths.
fs::path Paths::DataFile(std::string_view name) { return DataFolder() / fs::path(name); }

fs::path Paths::ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

fs::path Paths::AssetsFolder() {
    Folders& f = folders();
    if (!f.assetsOverride.empty()) return f.assetsOverride;
    std::error_code ec;
    fs::path beside = ExecutableFolder();
    if (!beside.empty() && fs::is_directory(beside / "assets", ec)) return beside / "assets";
    // Installed as a Debian game: the program in <prefix>/games, the assets in <prefix>/share/games.
    if (!beside.empty()) {
        const fs::path installed = beside.parent_path() / "share" / "games" / "vextor";
        if (fs::is_directory(installed, ec)) return installed;
    }
    // Returned without a check that it exists, so callers may get a folder that is not there.
    return fs::path(VEXTOR_SOURCE_DIR) / "assets";
}

void Paths::SetAssetsFolder(const fs::path& dir) {
    folders().assetsOverride = Absolute(dir);
}

}  // namespace engine
