/*
 * Chooses the face for labels: the CJK one if it loads, otherwise the Latin one, otherwise none.
 * FromFiles always returns a set, so callers test font() for null rather than the set itself.
 */
#include "desktop/text/FontSet.h"

#include <mutex>

#include "engine/core/Log.h"

namespace desktop {

std::shared_ptr<FontSet> FontSet::Default() {
    static std::shared_ptr<FontSet> set;
    static std::once_flag once;
    // call_once makes simultaneous first callers wait for one lookup; later calls share the same
    // set, even one without a font.
    std::call_once(once, [] { set = FromFiles(FontLocator::FindCjk(), FontLocator::FindLatin()); });
    return set;
}

std::shared_ptr<FontSet> FontSet::FromFiles(const std::optional<FontFile>& cjk, const std::optional<FontFile>& latin) {
    auto set = std::make_shared<FontSet>();
    if (cjk) {
        set->font_ = Font::Load(*cjk);
        set->cjk_ = set->font_ != nullptr;
    }
    // Also false when a CJK file was found but did not load, so that case falls back to Latin too.
    if (set->cjk_) {
        engine::Log::Info("font: " + cjk->path + " (Chinese and Latin) / 中文字体已加载");
        return set;
    }
    engine::Log::Warn(
        "font: no CJK font found (install fonts-wqy-microhei); Chinese text will be missing / "
        "未找到中文字体，中文文字将无法显示");
    if (latin) set->font_ = Font::Load(*latin);
    if (set->font_) {
        engine::Log::Info("font: " + latin->path + " (Latin only) / 仅拉丁字体");
    } else {
        engine::Log::Error("font: no usable font at all; labels stay empty / 没有可用字体");
    }
    return set;
}

}  // namespace desktop
