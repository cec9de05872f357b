/*
 * Asks fontconfig for fonts sorted by closeness to a pattern and takes the first one that has
 * every required character and exists as a regular file. FindCjk and FindLatin differ only in
 * pattern and sample text. An empty result covers both a fontconfig failure and no suitable font,
 * so callers handle the two alike.
 */
#include "desktop/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "desktop/text/Utf8.h"

namespace desktop {

namespace {
// Characters of the game's own labels ("分数", "最高分", "确定", "金币"): a face must have them all.
constexpr const char* CJK_SAMPLE = "分数最高确定金币";
constexpr const char* LATIN_SAMPLE = "Aa0";
}  // namespace

std::optional<FontFile> FontLocator::Find(const std::string& pattern, const std::string& mustCover) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return std::nullopt;
    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t c : Utf8::Decode(mustCover)) FcCharSetAddChar(wanted, static_cast<FcChar32>(c));
    FcPatternAddCharSet(pat, FC_CHARSET, wanted);
    // Both substitutions have to precede the sort: they apply the user's configuration and fill in
    // the defaults matching relies on.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);

    std::optional<FontFile> found;
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcPattern* font = set->fonts[i];
        // `file` and `covers` point into the font's pattern and are not freed here; the path is
        // copied into a string before the set is destroyed.
        FcChar8* file = nullptr;
        FcCharSet* covers = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &covers) != FcResultMatch) continue;
        if (!FcCharSetIsSubset(wanted, covers)) continue;
        // A pattern without an index leaves 0, the first face in the file.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        std::error_code ec;
        const std::string path = reinterpret_cast<const char*>(file);
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        found = FontFile{path, index};
    }
    if (set) FcFontSetDestroy(set);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pat);
    return found;
}

std::optional<FontFile> FontLocator::FindCjk() {
    if (auto f = Find("sans-serif:lang=zh-cn", CJK_SAMPLE)) return f;
    // Drops the language wish but keeps the sample, so a face that does not declare Chinese still
    // qualifies by its characters.
    return Find("sans-serif", CJK_SAMPLE);
}

std::optional<FontFile> FontLocator::FindLatin() { return Find("sans-serif", LATIN_SAMPLE); }

}  // namespace desktop
