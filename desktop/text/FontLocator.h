#pragma once
// Finds font files through fontconfig. The UI needs one face that covers both the game's Chinese
// strings and Latin text; the installed WenQuanYi Micro Hei does, and fontconfig finds it (or any
// other CJK face) by language.
#include <optional>
#include <string>

namespace desktop {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // inside a collection (.ttc)
};

class FontLocator {
public:
    // The best match for a fontconfig pattern ("sans-serif:lang=zh-cn"), when its file exists and
    // covers every character of `mustCover` (UTF-8); fontconfig always answers something, so the
    // coverage check is what tells a real match from its last resort.
    static std::optional<FontFile> Find(const std::string& pattern, const std::string& mustCover);
    // A face for Chinese and Latin text.
    static std::optional<FontFile> FindCjk();
    // A face for Latin text only.
    static std::optional<FontFile> FindLatin();
};

}  // namespace desktop
