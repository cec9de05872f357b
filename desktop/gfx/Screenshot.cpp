/*
 * Copies the GL back buffer into top-row-first RGBA pixels and turns such pixels into PNG bytes in
 * memory. Both file writers go through Encode, which turns an empty result of EncodePng into an
 * error text, and only then touch the disk: one creates a new file, the other replaces an existing
 * one. Nothing is kept between calls.
 */
#include "desktop/gfx/Screenshot.h"

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FILE_SHIM
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "desktop/gfx/Gl.h"
#include "engine/store/Files.h"

namespace desktop {

FramePixels Screenshot::Read(int width, int height) {
    FramePixels out;
    // An empty frame stands for a refused size; the encoder checks for the same condition, so it
    // can be passed on as it is.
    if (width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    // Rows come back without padding, as the flip's offsets of width * 4 bytes assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL gives the bottom row first: with height 3, output row 0 is copied from row 2.
    for (int y = 0; y < height; ++y) std::memcpy(&out.rgba[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    // The window has no use for alpha; a PNG viewer would show holes where the clear left it low.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

bool Screenshot::WritePng(const FramePixels& pixels, const std::filesystem::path& file, std::string& error) {
    std::string png;
    return Encode(pixels, png, error) && engine::Files::WriteNewFile(file, png, error);
}

bool Screenshot::ReplacePng(const FramePixels& pixels, const std::filesystem::path& file, std::string& error) {
    std::string png;
    if (!Encode(pixels, png, error)) return false;
    if (!engine::Files::WriteAllTextAtomic(file, png)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool Screenshot::Encode(const FramePixels& pixels, std::string& png, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "no frame to write";
        return false;
    }
    png = EncodePng(pixels);
    if (png.empty()) {
        error = "PNG encoding failed";
        return false;
    }
    return true;
}

std::string Screenshot::EncodePng(const FramePixels& pixels) {
    std::string png;
    if (pixels.width <= 0 || pixels.height <= 0) return png;
    // A lambda without captures converts to the C callback the library wants, so the string
    // travels as the context pointer.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // Bytes gathered before a failure are dropped, since Encode knows a failure only by the empty
    // string.
    if (!stbi_write_png_to_func(append, &png, pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) png.clear();
    return png;
}

}  // namespace desktop
