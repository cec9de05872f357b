#pragma once
// Every distinct 3D label text of the scene, rasterised once and packed into one coverage texture,
// so all labels of a frame draw with a single texture. Text comes from the game's font (CJK
// included); without a font, numbers still come from the stroked fallback font. A label in the
// tally style shows its count as dots (TallyMarks). When the atlas is
// full it starts over; labels placed earlier in that frame show again from the next frame on.
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/text/ZeroedPixels.h"
#include "engine/render/TextMesh.h"

namespace desktop {

class Font;

class LabelAtlas {
public:
    static constexpr int SIZE = 2048;
    static constexpr int PIXEL_SIZE = 64;  // a label's line height in texels, about its size on a phone
    static constexpr int LEVELS = 5;       // mip levels: labels shrink to a quarter of that and less

    struct Entry {
        glm::vec2 uv0{0.0f}, uv1{0.0f};  // top-left and bottom-right in texture space
        float aspect = 0.0f;             // width / height of the image
        float lines = 0.0f;              // image height in line heights
    };

    explicit LabelAtlas(const Font* font) : font_(font) {}
    ~LabelAtlas();
    LabelAtlas(const LabelAtlas&) = delete;
    LabelAtlas& operator=(const LabelAtlas&) = delete;

    // The entry for a text; nullptr for text that draws nothing (blank, or no glyph for any of it).
    const Entry* Find(const std::string& text, bool bold, engine::LabelStyle style = engine::LabelStyle::Text);
    // Sends what changed to the GPU (the GL context must be current); the texture id.
    unsigned Upload();
    std::size_t size() const { return entries_.size(); }

private:
    bool Pack(int w, int h, int& x, int& y);
    void Reset();

    const Font* font_;
    std::map<std::tuple<std::string, bool, engine::LabelStyle>, Entry> entries_;
    ZeroedPixels pixels_{static_cast<std::size_t>(SIZE) * SIZE};
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int uploadedRows_ = 0;  // rows of the texture that may hold ink
    bool dirty_ = true;
    unsigned texture_ = 0;
    std::size_t missesWithoutFont_ = 0;
};

// The size of a label's quad in its object's units: the text's lines at its line height, made
// smaller as a whole when it would be wider than its maxWidth.
glm::vec2 LabelQuadSize(const engine::TextMesh& text, const LabelAtlas::Entry& entry);

}  // namespace desktop
