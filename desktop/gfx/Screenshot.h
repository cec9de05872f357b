#pragma once
// The frame just drawn, read back from the GL back buffer and written as a PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

struct FramePixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first, as image files have it

    // The colour at a screen point (origin bottom-left, as the engine's screen space).
    const std::uint8_t* AtScreen(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    }
};

class Screenshot {
public:
    // Reads the current framebuffer (GL context current).
    static FramePixels Read(int width, int height);
    // A new PNG file at `file`; false, with `error` set, when it cannot be written or anything
    // already stands at that path (nothing is ever replaced).
    static bool WritePng(const FramePixels& pixels, const std::filesystem::path& file, std::string& error);
    // The PNG file's bytes; empty when there is no frame or encoding fails.
    static std::string EncodePng(const FramePixels& pixels);
    // The PNG of `pixels` written over `file` atomically (a build's own output); false with `error`.
    static bool ReplacePng(const FramePixels& pixels, const std::filesystem::path& file, std::string& error);

private:
    static bool Encode(const FramePixels& pixels, std::string& png, std::string& error);
};

}  // namespace desktop
