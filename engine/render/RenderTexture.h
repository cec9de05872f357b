#pragma once
// An image a camera renders into instead of the screen (the skin gallery's live previews), shown
// in the UI by a RawImage. Only its size, format and identity live here; the shell makes the GL
// texture the first time a camera draws into it, keyed by `id()`, and lets it go once the last
// owner drops the RenderTexture.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class RenderTextureFormat {
    ARGB32,  // 8 bits per channel, alpha included
    RGB565,  // 16 bits, no alpha: half the memory for a preview that is always opaque
};

const char* RenderTextureFormatName(RenderTextureFormat format);

class RenderTexture {
public:
    // Sizes below one pixel are taken as one.
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> Create(int width, int height,
                                                 RenderTextureFormat format = RenderTextureFormat::ARGB32);
    // A new texture of the size and format of `pattern`, with an identity of its own.
    static std::shared_ptr<RenderTexture> Like(const RenderTexture& pattern);

    int width() const { return width_; }
    int height() const { return height_; }
    RenderTextureFormat format() const { return format_; }
    // Unique for the life of the process, never reused, never 0.
    std::uint64_t id() const { return id_; }

    void Describe(nlohmann::json& out) const;

private:
    int width_;
    int height_;
    RenderTextureFormat format_;
    std::uint64_t id_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
