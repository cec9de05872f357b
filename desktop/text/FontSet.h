#pragma once
// The face every label is drawn with: a CJK-capable one when there is one, else a Latin
// face (Chinese characters are then left out, never drawn as boxes), else none (labels draw
// nothing). Which one was taken is logged once, when the set is made.
#include <functional>
#include <memory>
#include <optional>

#include "desktop/text/Font.h"

namespace desktop {

class FontSet {
public:
    // The game's own CJK face where it is installed, else what fontconfig finds; the first call
    // does the work. A Latin face is looked for only when no CJK face could be opened.
    static std::shared_ptr<FontSet> Default();
    static std::shared_ptr<FontSet> FromFiles(const std::optional<FontFile>& cjk, const std::optional<FontFile>& latin);

    // The face to draw with; nullptr when no font at all could be opened.
    const Font* font() const { return font_.get(); }
    bool cjk() const { return cjk_; }

private:
    static std::shared_ptr<FontSet> Make(const std::optional<FontFile>& cjk,
                                         const std::function<std::optional<FontFile>()>& findLatin);

    std::unique_ptr<Font> font_;
    bool cjk_ = false;
};

}  // namespace desktop
