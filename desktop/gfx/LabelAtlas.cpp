/*
 * Rasterises each label once into a CPU-side sheet of one byte per pixel and mirrors that sheet in
 * a GL texture. Find returns a cached entry or makes one, with Pack choosing its place, and marks
 * the sheet dirty; Upload then sends the rows concerned. A full sheet makes Find empty everything
 * and start again, so entry pointers and texture coordinates obtained earlier are void after that.
 */
#include "desktop/gfx/LabelAtlas.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "desktop/gfx/Gl.h"
#include "desktop/gfx/SegmentFont.h"
#include "desktop/gfx/TallyMarks.h"
#include "desktop/gfx/TextureUpload.h"
#include "desktop/text/Font.h"
#include "desktop/text/TextRasterizer.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"

namespace desktop {

// Too wide a label shrinks in both directions and keeps its shape: 2.0 by 0.5 with a maxWidth of
// 1.0 becomes 1.0 by 0.25. A maxWidth of 0 sets no limit.
glm::vec2 LabelQuadSize(const engine::TextMesh& text, const LabelAtlas::Entry& entry) {
    float h = text.LineHeight() * entry.lines, w = h * entry.aspect;
    if (text.maxWidth > 0.0f && w > text.maxWidth) {
        h *= text.maxWidth / w;
        w = text.maxWidth;
    }
    return {w, h};
}

LabelAtlas::~LabelAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void LabelAtlas::Reset() {
    entries_.clear();
    std::memset(pixels_.data(), 0, static_cast<std::size_t>(SIZE) * SIZE);
    // uploadedRows_ is kept, so the next Upload still overwrites the old labels' rows with zeros.
    shelfX_ = shelfY_ = shelfH_ = 0;
    dirty_ = true;
}

// Fills shelves from left to right, each as high as its tallest label: heights 40 and 30 make a
// shelf of 42 with the padding, and the next starts 42 lower. x and y are set only on success.
bool LabelAtlas::Pack(int w, int h, int& x, int& y) {
    constexpr int PAD = 2;  // keeps neighbours out of each other's filtering
    if (w + PAD > SIZE || h + PAD > SIZE) return false;
    if (shelfX_ + w + PAD > SIZE) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + PAD > SIZE) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + PAD;
    shelfH_ = std::max(shelfH_, h + PAD);
    return true;
}

const LabelAtlas::Entry* LabelAtlas::Find(const std::string& text, bool bold, engine::LabelStyle style) {
    if (text.empty()) return nullptr;
    const std::optional<int> tally = style == engine::LabelStyle::Tally ? TallyMarks::CountOf(text) : std::nullopt;
    // A text that is no tally count shares its entry with the plain style. Blank results are
    // cached too, with aspect 0, so they are not rasterised again on every call.
    auto key = std::make_tuple(text, bold, tally ? engine::LabelStyle::Tally : engine::LabelStyle::Text);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second.aspect > 0.0f ? &it->second : nullptr;

    TextBitmap bitmap;
    float lineHeight = 0.0f;
    if (tally) {
        bitmap = TallyMarks::Rasterize(*tally, PIXEL_SIZE / 2);
        lineHeight = static_cast<float>(bitmap.height) / TallyMarks::Lines(*tally);
    } else {
        bitmap = TextRasterizer::Rasterize(font_, text, PIXEL_SIZE, bold);
        lineHeight = font_ ? font_->Metrics(PIXEL_SIZE).lineHeight : 0.0f;
    }
    // Without glyphs from the font, texts that SegmentFont covers are still drawn.
    if (bitmap.width == 0 && !tally && SegmentFont::Covers(text)) {
        bitmap = SegmentFont::Rasterize(text, PIXEL_SIZE, bold);
        lineHeight = PIXEL_SIZE;
    }
    Entry entry;
    int x = 0, y = 0;
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (!Pack(bitmap.width, bitmap.height, x, y)) {
            engine::Log::Info("renderer: label atlas full, packing afresh");
            Reset();
            if (!Pack(bitmap.width, bitmap.height, x, y)) {
                engine::Log::Warn("renderer: a label is too large to draw: " + text.substr(0, 40));
                // Emptying the bitmap skips the copy below, and the label is cached as blank.
                bitmap = {};
            }
        }
    }
    if (bitmap.width > 0 && bitmap.height > 0) {
        for (int row = 0; row < bitmap.height; ++row)
            std::memcpy(pixels_.data() + static_cast<std::size_t>(y + row) * SIZE + x, &bitmap.alpha[static_cast<std::size_t>(row) * bitmap.width],
                        static_cast<std::size_t>(bitmap.width));
        entry.uv0 = {static_cast<float>(x) / SIZE, static_cast<float>(y) / SIZE};
        entry.uv1 = {static_cast<float>(x + bitmap.width) / SIZE, static_cast<float>(y + bitmap.height) / SIZE};
        entry.aspect = static_cast<float>(bitmap.width) / static_cast<float>(bitmap.height);
        // A bitmap 96 high with a line height of 48 counts as 2 lines, which LabelQuadSize
        // multiplies by the text's own line height.
        entry.lines = static_cast<float>(bitmap.height) / std::max(1.0f, lineHeight > 0.0f ? lineHeight : float(PIXEL_SIZE));
        dirty_ = true;
    } else if (!font_ && !text.empty() && missesWithoutFont_++ == 0) {
        engine::Log::Warn("renderer: no font, labels other than numbers are left blank");
    }
    auto [it, inserted] = entries_.emplace(std::move(key), entry);
    return it->second.aspect > 0.0f ? &it->second : nullptr;
}

unsigned LabelAtlas::Upload() {
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        TextureUpload::DefineClear(SIZE, SIZE, 1, LEVELS);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        uploadedRows_ = 0;
        dirty_ = true;
    }
    if (dirty_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Only the rows in use, and those cleared since the last upload: the rest is still clear.
        const int rows = std::min(SIZE, std::max(shelfY_ + shelfH_, uploadedRows_));
        TextureUpload::UpdateRows(pixels_.data(), SIZE, rows, 1, LEVELS);
        // If 300 rows were sent before a Reset and 100 are in use now, this upload covers 300 and
        // later ones start from 100.
        uploadedRows_ = std::min(SIZE, shelfY_ + shelfH_);
        dirty_ = false;
    }
    return texture_;
}

}  // namespace desktop
