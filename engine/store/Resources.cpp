/*
 * Finds a data file by name under the assets folder and reads its text. The name is first checked
 * as text; the file it matches is then checked by its resolved location, because a link can lead
 * out without any ".." in the name. Both LoadText overloads go through Locate, and an empty
 * optional stands for a refused name as well as for no match.
 */
#include "engine/store/Resources.h"

#include <array>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> EXTENSIONS = {".txt", ".csv", ".json"};

// Resource names may come from tables and messages; anything that could leave the folder is refused.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return false;
    // Whole components are compared, so "a/../b" is refused while "a..b" passes.
    for (const fs::path& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

#ifdef __EMSCRIPTEN__
// The page's assets are the files packed with it, which hold no links; resolving a path there costs
// a call into JavaScript for every part of it, a third of the first scene's build.
bool IsInside(const fs::path&, const fs::path&) { return true; }
#else
bool IsInside(const fs::path& file, const fs::path& root) {
    std::error_code ec;
    fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    fs::path realFile = fs::canonical(file, ec);
    if (ec) return false;
    auto r = realRoot.begin();
    auto f = realFile.begin();
    // Going component by component keeps /data/assets2 from counting as inside /data/assets, which
    // a plain string prefix test would allow.
    for (; r != realRoot.end(); ++r, ++f)
        if (f == realFile.end() || *r != *f) return false;
    return true;
}
#endif

bool IsRegularFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

}  // namespace

std::optional<fs::path> Resources::Locate(std::string_view name) {
    if (!IsSafeName(name)) {
        Log::Error("Refused resource name '" + std::string(name) + "': it must stay inside the assets folder");
        return std::nullopt;
    }
    const fs::path root = Paths::AssetsFolder();
    const fs::path base = root / fs::path(name);
    std::optional<fs::path> found;
    if (IsRegularFile(base)) {
        found = base;
    } else if (!base.has_extension()) {
        // The first match wins: with both Skins.txt and Skins.csv present, "Skins" gives the .txt.
        // A name such as "v1.2" already has the extension .2, so it never gets here.
        for (const char* ext : EXTENSIONS) {
            fs::path candidate = base;
            candidate += ext;
            if (IsRegularFile(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    if (!found) return std::nullopt;
    if (!IsInside(*found, root)) {
        Log::Error("Refused resource '" + std::string(name) + "': it links outside the assets folder");
        return std::nullopt;
    }
    return found;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::optional<fs::path> file = Locate(name);
    if (!file) {
        // Locate has already logged a refused name, so it gets no second message here.
        if (IsSafeName(name)) Log::Warn("No resource '" + std::string(name) + "' in " + Paths::AssetsFolder().string());
        return std::nullopt;
    }
    return Files::ReadAllText(*file);
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::uintmax_t maxBytes) {
    std::optional<fs::path> file = Locate(name);
    std::error_code ec;
    // On failure file_size returns the largest uintmax_t, which would pass for an oversized file
    // without the test of ec. A missing file falls through to LoadText, which logs it.
    if (file && fs::file_size(*file, ec) > maxBytes && !ec) {
        Log::Error("Refused resource '" + std::string(name) + "': larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    return LoadText(name);
}

}  // namespace engine
