// The page's fonts: no fontconfig, one face packed with the assets (the build packs the game's
// subset of the CJK font there), which covers Chinese and Latin text alike.
#include <filesystem>

#include "desktop/text/FontLocator.h"

namespace desktop {
namespace {

constexpr const char* PACKED_FONT = "/fonts/ui-font";

std::optional<FontFile> Packed() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(PACKED_FONT, ec)) return std::nullopt;
    return FontFile{PACKED_FONT, 0};
}

}  // namespace

std::optional<FontFile> FontLocator::Find(const std::string&, const std::string&) { return Packed(); }
std::optional<FontFile> FontLocator::FindCjk() { return Packed(); }
std::optional<FontFile> FontLocator::FindLatin() { return Packed(); }

}  // namespace desktop
