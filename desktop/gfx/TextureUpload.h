#pragma once
// Texture uploads with their mip levels made on the CPU. Mesa's software renderer builds mip
// levels with a shader it first has to compile, which costs a noticeable part of start-up; a box
// filter here costs little for the few small textures the game has.
#include <cstdint>
#include <vector>

namespace desktop {

class TextureUpload {
public:
    // Half the size in both directions, each texel the mean of four (odd edges repeat the last);
    // `outHeight` rows when given (a band of rows rounds up so its last half row is kept).
    static std::vector<std::uint8_t> Downsample(const std::uint8_t* pixels, int width, int height, int channels,
                                                int outHeight = 0);
    // Defines the bound GL_TEXTURE_2D (8 bits per channel, 1 or 4 channels) with `levels` mip
    // levels at most, and sets its filters to use them.
    static void Define(const std::uint8_t* pixels, int width, int height, int channels, int levels);
    // The same, all texels clear, without computing levels of nothing.
    static void DefineClear(int width, int height, int channels, int levels);
    // Replaces rows [0, rows) of level 0 and the matching rows of the lower levels of the bound
    // texture, which Define made `width` wide with `levels` levels.
    static void UpdateRows(const std::uint8_t* pixels, int width, int rows, int channels, int levels);
};

}  // namespace desktop
