/*
 * Wraps one FreeType face: Load opens it and picks its Unicode map, and the const queries look up
 * a character, set the pixel size and read the result from the face. They share that face's
 * current size and its single glyph slot, so even const calls change state and one Font must not
 * be used from several threads at once. Results are copied out or converted to plain floats, so
 * nothing returned refers to FreeType memory.
 */
#include "desktop/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace desktop {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // 0 means no size set yet; ClampSize never yields 0, so the first SetSize always reaches
    // FreeType.
    mutable int size = 0;  // pixel size last set on the face
    // The face goes first because closing the library also destroys its faces. The null checks let
    // Load return early at any step and still release what was opened.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {
constexpr int MAX_PIXEL_SIZE = 512;
int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, MAX_PIXEL_SIZE); }
}  // namespace

std::unique_ptr<Font> Font::Load(const FontFile& file) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        engine::Log::Error("font: FreeType did not start / FreeType 初始化失败");
        return nullptr;
    }
    if (FT_New_Face(face->library, file.path.c_str(), file.faceIndex, &face->face) != 0) {
        engine::Log::Error("font: cannot open " + file.path + " / 字体无法打开");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->face)) {
        engine::Log::Error("font: " + file.path + " has no outlines / 字体不可缩放");
        return nullptr;
    }
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    // The constructor is private, so make_unique cannot be used here.
    return std::unique_ptr<Font>(new Font(std::move(face), file));
}

Font::Font(std::unique_ptr<Face> face, FontFile file) : face_(std::move(face)), file_(std::move(file)) {}
// Defined here because destroying the unique_ptr needs the complete Face, which the header only
// declares.
Font::~Font() = default;

// Skips FreeType when the size is unchanged. The cached size is updated only after success, so a
// failed call is tried again next time.
bool Font::SetSize(int pixelSize) const {
    pixelSize = ClampSize(pixelSize);
    if (face_->size == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    face_->size = pixelSize;
    return true;
}

bool Font::HasGlyph(char32_t c) const { return FT_Get_Char_Index(face_->face, c) != 0; }

LineMetrics Font::Metrics(int pixelSize) const {
    LineMetrics m;
    if (!SetSize(pixelSize)) return m;
    // FreeType gives these in 1/64 pixel, so 1280 means 20 pixels. Its descender is negative below
    // the baseline and is flipped to match LineMetrics.
    const FT_Size_Metrics& sm = face_->face->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    m.descender = -static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = std::max(static_cast<float>(sm.height) / 64.0f, m.ascender + m.descender);
    return m;
}

// Gives the regular advance; Render adds the emboldening strength on top for bold glyphs.
float Font::Advance(char32_t c, int pixelSize) const {
    const FT_UInt index = FT_Get_Char_Index(face_->face, c);
    if (index == 0 || !SetSize(pixelSize)) return 0.0f;
    if (FT_Load_Glyph(face_->face, index, FT_LOAD_DEFAULT) != 0) return 0.0f;
    return static_cast<float>(face_->face->glyph->advance.x) / 64.0f;
}

GlyphBitmap Font::Render(char32_t c, int pixelSize, bool bold) const {
    GlyphBitmap out;
    const FT_UInt index = FT_Get_Char_Index(face_->face, c);
    if (index == 0 || !SetSize(pixelSize)) return out;
    if (FT_Load_Glyph(face_->face, index, FT_LOAD_DEFAULT) != 0) return out;
    // The slot belongs to the face and is overwritten by the next glyph load, so the pixels are
    // copied out below.
    FT_GlyphSlot slot = face_->face->glyph;
    float extraAdvance = 0.0f;
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // About a 24th of the size, as synthetic bold usually is.
        const FT_Pos strength = std::max<FT_Pos>(64, ClampSize(pixelSize) * 64 / 24);
        // Must come before rendering, as it changes the outline. The strength is in 1/64 pixel:
        // size 48 gives 128, or 2 pixels, and sizes up to 24 get the minimum of 1 pixel. The
        // slot's advance does not change, so the extra width is kept separately.
        FT_Outline_Embolden(&slot->outline, strength);
        extraAdvance = static_cast<float>(strength) / 64.0f;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f + extraAdvance;
    out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, which can differ from the width because of padding.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width, out.alpha.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

}  // namespace desktop
