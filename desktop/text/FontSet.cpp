#include "desktop/text/FontSet.h"

#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace desktop {

namespace {
// The face the game is made with: the package depends on it and the page carries a cut of it. Found
// at its place it is taken without asking fontconfig, whose start (reading its configuration and
// caches) is most of the fonts' share of start-up.
constexpr const char* PACKAGED_CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}  // namespace

std::shared_ptr<FontSet> FontSet::Default() {
    static std::shared_ptr<FontSet> set;
    static std::once_flag once;
    std::call_once(once, [] {
        std::error_code error;
        std::optional<FontFile> cjk;
        if (std::filesystem::is_regular_file(PACKAGED_CJK, error)) cjk = FontFile{PACKAGED_CJK, 0};
        if (!cjk) cjk = FontLocator::FindCjk();
        set = Make(cjk, [] { return FontLocator::FindLatin(); });
    });
    return set;
}

std::shared_ptr<FontSet> FontSet::FromFiles(const std::optional<FontFile>& cjk, const std::optional<FontFile>& latin) {
    return Make(cjk, [&latin] { return latin; });
}

std::shared_ptr<FontSet> FontSet::Make(const std::optional<FontFile>& cjk,
                                       const std::function<std::optional<FontFile>()>& findLatin) {
    auto set = std::make_shared<FontSet>();
    if (cjk) {
        set->font_ = Font::Load(*cjk);
        set->cjk_ = set->font_ != nullptr;
    }
    if (set->cjk_) {
        engine::Log::Info("font: " + cjk->path + " (Chinese and Latin) / 中文字体已加载");
        return set;
    }
    engine::Log::Warn(
        "font: no CJK font found (install fonts-wqy-microhei); Chinese text will be missing / "
        "未找到中文字体，中文文字将无法显示");
    const std::optional<FontFile> latin = findLatin();
    if (latin) set->font_ = Font::Load(*latin);
    if (set->font_) {
        engine::Log::Info("font: " + latin->path + " (Latin only) / 仅拉丁字体");
    } else {
        engine::Log::Error("font: no usable font at all; labels stay empty / 没有可用字体");
    }
    return set;
}

}  // namespace desktop
