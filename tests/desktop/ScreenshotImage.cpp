/*
 * Decodes a PNG into tightly packed RGB bytes through stb_image, and offers patch averaging and
 * hue normalising so that window tests can compare colours.
 */
#include "ScreenshotImage.h"

#include <algorithm>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace vextor::test {

ScreenshotImage ScreenshotImage::Load(const std::filesystem::path& file) {
    ScreenshotImage image;
    int channels = 0;
    // The final 3 makes stb_image deliver three channels whatever the file holds, which the size
    // below and `AtScreen` rely on.
    unsigned char* data = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 3);
    if (!data) {
        image.width = image.height = 0;
        return image;
    }
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    return image;
}

// Pixels off the image are left out of the mean: around (0, 0) only 9 of 25 count. With none
// inside, the result is black.
engine::Vector3 ScreenshotImage::Around(float sx, float sy) const {
    engine::Vector3 sum(0.0f);
    int n = 0;
    for (int y = static_cast<int>(sy) - 2; y <= static_cast<int>(sy) + 2; ++y)
        for (int x = static_cast<int>(sx) - 2; x <= static_cast<int>(sx) + 2; ++x) {
            if (!Contains(x, y)) continue;
            sum += AtScreen(x, y);
            ++n;
        }
    return n ? sum / static_cast<float>(n) : sum;
}

// The floor keeps black from dividing by zero; (0.4, 0.2, 0.1) becomes (1, 0.5, 0.25).
engine::Vector3 Chroma(engine::Vector3 c) { return c / std::max({c.r, c.g, c.b, 1e-3f}); }

}  // namespace vextor::test
