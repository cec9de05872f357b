/*
 * Fixes a texture's size, format and id when it is constructed and writes them out as JSON; no
 * image memory is allocated here.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Shared by all constructions and atomic, so textures made on different threads still get
// different ids. Counting starts at 1, which leaves 0 free to mean no texture.
std::atomic<std::uint64_t> nextId{1};
}  // namespace

const char* RenderTextureFormatName(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::ARGB32: return "ARGB32";
        case RenderTextureFormat::RGB565: return "RGB565";
    }
    // Reached for a value outside the enum, such as one cast from an integer.
    return "ARGB32";
}

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), id_(nextId++) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, RenderTextureFormat format) {
    return std::make_shared<RenderTexture>(width, height, format);
}

std::shared_ptr<RenderTexture> RenderTexture::Like(const RenderTexture& pattern) {
    return Create(pattern.width_, pattern.height_, pattern.format_);
}

void RenderTexture::Describe(nlohmann::json& out) const {
    out["id"] = id_;
    out["width"] = width_;
    out["height"] = height_;
    out["format"] = RenderTextureFormatName(format_);
}

}  // namespace engine
