/*
 * Fills the GL_TEXTURE_2D that is bound at the time of the call, with each mip level computed on
 * the CPU from the one above. Define and DefineClear share one loop that allocates the levels and
 * sets the filters, differing only in where the next level's texels come from. UpdateRows writes
 * into levels that already exist, so it must come after one of them, with the same width, channels
 * and levels.
 */
#include "desktop/gfx/TextureUpload.h"

#include <algorithm>

#include "desktop/gfx/Gl.h"

namespace desktop {
namespace {

GLenum Format(int channels) { return channels == 1 ? GL_RED : GL_RGBA; }
GLint InternalFormat(int channels) { return channels == 1 ? GL_R8 : GL_RGBA8; }

// Defines the bound texture's levels from `base` down to 1x1 or `levels` of them, then the filters
// that use what was made; `next(above, w, h)` gives the texels of the level below a w x h one and
// is asked only for a level that is made.
template <class NextLevel>
void DefineLevels(const std::uint8_t* base, int width, int height, int channels, int levels, NextLevel next) {
    // One-channel rows may have any byte length, while GL by default expects each row to start on
    // a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t* texels = base;
    int w = width, h = height, made = 0;
    for (; made < std::max(1, levels); ++made) {
        glTexImage2D(GL_TEXTURE_2D, made, InternalFormat(channels), w, h, 0, Format(channels), GL_UNSIGNED_BYTE, texels);
        if (w == 1 && h == 1) {
            ++made;
            break;
        }
        // After the last level wanted no further one is computed. An 8 x 2 base with 3 levels
        // gives 8 x 2, 4 x 1 and 2 x 1.
        if (made + 1 < levels) texels = next(texels, w, h);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // A chain that stops before 1 x 1 counts as complete only when the maximum level names the
    // last one made; otherwise the mipmap filter could not sample it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, made - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, made > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

std::vector<std::uint8_t> TextureUpload::Downsample(const std::uint8_t* pixels, int width, int height, int channels,
                                                    int outHeight) {
    const int w = std::max(1, width / 2), h = outHeight > 0 ? outHeight : std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * channels);
    auto at = [&](int x, int y, int c) {
        // The clamp matters where a side is one texel long or outHeight rounds up: 3 rows into 2
        // makes the second output row read row 2 twice.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<int>(pixels[(static_cast<std::size_t>(y) * width + x) * channels + c]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                out[(static_cast<std::size_t>(y) * w + x) * channels + c] =
                    static_cast<std::uint8_t>((at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 2) / 4);
    return out;
}

void TextureUpload::Define(const std::uint8_t* pixels, int width, int height, int channels, int levels) {
    std::vector<std::uint8_t> level;
    DefineLevels(pixels, width, height, channels, levels, [&](const std::uint8_t* above, int w, int h) {
        // From the second call on, above points into level itself; this works because Downsample
        // fills a new vector before the old one is replaced.
        level = Downsample(above, w, h, channels);
        return level.data();
    });
}

void TextureUpload::DefineClear(int width, int height, int channels, int levels) {
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(width) * height * channels, 0);
    // Every level of nothing is nothing: the base's zeros serve all of them.
    DefineLevels(zeros.data(), width, height, channels, levels, [](const std::uint8_t* above, int, int) { return above; });
}

void TextureUpload::UpdateRows(const std::uint8_t* pixels, int width, int rows, int channels, int levels) {
    if (rows <= 0) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> level(pixels, pixels + static_cast<std::size_t>(width) * rows * channels);
    int w = width, h = rows;
    for (int i = 0; i < std::max(1, levels); ++i) {
        glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, Format(channels), GL_UNSIGNED_BYTE, level.data());
        if (w == 1 || h == 1 || i + 1 >= levels) break;
        // The band rounds up, so 5 rows become 3, then 2, then 1.
        const int nextH = (h + 1) / 2;
        level = Downsample(level.data(), w, h, channels, nextH);
        w /= 2;
        h = nextH;
    }
}

}  // namespace desktop
