// Mip levels made on the CPU: each texel the mean of the four above it.
#include <gtest/gtest.h>

#include "desktop/gfx/PatternImages.h"
#include "desktop/gfx/TextureUpload.h"

namespace desktop {
namespace {

TEST(TextureUpload, DownsampleAveragesFourTexelsAndRepeatsOddEdges) {
    // Three columns halve to one, so the third column (200 and 80) takes no part. The added 2
    // rounds to nearest: 202 / 4 gives 50.
    const std::uint8_t grey[] = {0, 100, 200, 40, 60, 80};  // 3 × 2, one channel
    std::vector<std::uint8_t> half = TextureUpload::Downsample(grey, 3, 2, 1);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(half[0], (0 + 100 + 40 + 60 + 2) / 4);
    // A band of three rows keeps its half-covered last row, from the last row repeated.
    const std::uint8_t band[] = {10, 10, 20, 20, 90, 90};  // 2 × 3
    // With 2 as the last argument, three rows give two. The first is (10 + 10 + 20 + 20 + 2) / 4 =
    // 15. The second pairs the last row with itself and stays 90; a blend with the row above would
    // lower it.
    std::vector<std::uint8_t> rows = TextureUpload::Downsample(band, 2, 3, 1, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], 15);
    EXPECT_EQ(rows[1], 90);
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Channels are averaged separately: each colour channel has two texels of 255, and (510 + 2) /
    // 4 is 128, while alpha stays 255.
    EXPECT_EQ(TextureUpload::Downsample(rgba, 2, 2, 4), (std::vector<std::uint8_t>{128, 128, 128, 255}));
}

TEST(PatternImages, IconsCoverTheMiddleAndLeaveTheMaterialAtTheEdges) {
    for (auto pattern : {engine::MaterialPattern::Bomb, engine::MaterialPattern::Heart, engine::MaterialPattern::Tornado}) {
        SCOPED_TRACE(engine::MaterialPatternName(pattern));
        RgbaImage img = PatternImages::Make(pattern, 64);
        EXPECT_EQ(img.At(1, 1)[3], 0) << "the corner shows the material's colour";
        int covered = 0;
        // The middle block is 32 × 32, or 1024 texels, so nearly a fifth of it has to be almost
        // opaque.
        for (int y = 16; y < 48; ++y)
            for (int x = 16; x < 48; ++x) covered += img.At(x, y)[3] > 200;
        EXPECT_GT(covered, 200) << "the icon fills the middle of the face";
    }
    for (auto pattern : {engine::MaterialPattern::Wood, engine::MaterialPattern::Iron, engine::MaterialPattern::Rock}) {
        SCOPED_TRACE(engine::MaterialPatternName(pattern));
        RgbaImage img = PatternImages::Make(pattern, 64);
        // Started at opposite ends, so the first texel sets both. Only the red channel is
        // measured.
        int lo = 255, hi = 0;
        for (int i = 0; i < 64 * 64; ++i) {
            EXPECT_EQ(img.pixels[i * 4 + 3], 0) << "detail patterns only shade the material";
            lo = std::min<int>(lo, img.pixels[i * 4]);
            hi = std::max<int>(hi, img.pixels[i * 4]);
        }
        EXPECT_GT(hi - lo, 40) << "a visible grain";
    }
}

TEST(PatternImages, MoreHitsShowMoreCracks) {
    RgbaImage cracks = PatternImages::Cracks(128);
    // Counts the texels whose crack has appeared at a given share of the damage. A texel's value
    // is the share at which it shows, scaled to 255, and 0 means it never cracks. A share of 0.2
    // takes values 1 to 51 and 0.6 takes 1 to 153, so a higher share keeps the earlier cracks.
    auto cracked = [&](float share) {
        int n = 0;
        for (std::size_t i = 0; i < cracks.pixels.size(); i += 4) {
            const int t = cracks.pixels[i];
            n += t > 0 && t <= share * 255.0f;
        }
        return n;
    };
    EXPECT_EQ(cracked(0.0f), 0) << "an unhit cube is whole";
    EXPECT_GT(cracked(0.2f), 0) << "the first of five hits shows";
    EXPECT_GT(cracked(0.6f), cracked(0.2f));
    EXPECT_GT(cracked(1.0f), cracked(0.6f));
}

}  // namespace
}  // namespace desktop
