// The game in a real window, driven end to end through the binary: frames are drawn, and
// screenshots show what a player sees.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "app/RenderCheckScene.h"
#include "app/VextorProcess.h"
#include "desktop/VirtualDisplay.h"
#include "engine/core/Math.h"

namespace vextor::test {
namespace {

using nlohmann::json;

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Mean colour of the 5 × 5 patch around a screen point (origin bottom-left), 0 … 1.
    engine::Vector3 Around(float sx, float sy) const {
        engine::Vector3 sum(0.0f);
        int n = 0;
        const int cx = static_cast<int>(sx), cy = height - 1 - static_cast<int>(sy);
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                sum += engine::Vector3(p[0], p[1], p[2]) / 255.0f;
                ++n;
            }
        return n ? sum / static_cast<float>(n) : sum;
    }
    engine::Vector3 Pixel(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return engine::Vector3(p[0], p[1], p[2]) / 255.0f;
    }
};

Png Load(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &png.width, &png.height, &channels, 3);
    if (data) {
        png.rgb.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 3);
        stbi_image_free(data);
    }
    return png;
}

engine::Vector3 Rgb(unsigned hex) {
    engine::Color c = engine::Color::Hex(hex);
    return {c.r, c.g, c.b};
}

// The same hue whatever the light: each channel as a share of the brightest.
engine::Vector3 Chroma(engine::Vector3 c) { return c / std::max({c.r, c.g, c.b, 1e-3f}); }

class WindowDriver : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(VirtualDisplay::Ensure(error)) << error;
    }
    std::vector<std::string> Args(const std::string& scene) const {
        return {"--drive", "--scene", scene, "--data-dir", (home.path() / "data").string()};
    }
    VextorProcess::TempFolder home;
};

TEST_F(WindowDriver, ScreenshotShowsTheBackgroundAtACornerAndTheWaitingCubeInItsColour) {
    VextorProcess vextor(Args(RenderCheckScene::NAME), home.path());
    ASSERT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 3}})["ok"], true);
    json cube = vextor.Send({{"cmd", "find"}, {"path", RenderCheckScene::WAITING_CUBE}});
    ASSERT_EQ(cube["ok"], true) << cube.dump();
    json pos = cube["object"]["position"];
    json screen = vextor.Send({{"cmd", "world_to_screen"}, {"x", pos[0]}, {"y", pos[1]}, {"z", pos[2]}});
    ASSERT_EQ(screen["ok"], true);

    const auto file = home.path() / "frame.png";
    EXPECT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", file.string()}}), (json{{"ok", true}}));
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    VextorProcess::Result end = vextor.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;

    Png png = Load(file);
    ASSERT_GT(png.width, 0) << "no PNG at " << file;
    EXPECT_LT(png.width, png.height) << "a portrait window";
    EXPECT_NEAR(static_cast<double>(png.width) / png.height, 720.0 / 1280.0, 0.01);
    const engine::Vector3 bg = Rgb(RenderCheckScene::BACKGROUND_COLOR);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{png.width - 1, 0}}) {
        SCOPED_TRACE("corner " + std::to_string(x));
        EXPECT_LT(glm::length(png.Pixel(x, y) - bg), 0.01f) << "the camera's background colour fills the sky";
    }
    const engine::Vector3 seen = png.Around(screen["x"].get<float>(), screen["y"].get<float>());
    const engine::Vector3 value2 = Rgb(RenderCheckScene::VALUE_2_COLOR);
    EXPECT_LT(glm::length(Chroma(seen) - Chroma(value2)), 0.12f) << "seen " << seen.r << "," << seen.g << "," << seen.b;
    EXPECT_GT(glm::length(seen), 0.6f * glm::length(value2)) << "lit, not in the dark";
    EXPECT_GT(glm::length(seen - bg), 0.3f);
}

TEST_F(WindowDriver, AScreenshotThatCannotBeWrittenIsRefusedAndTheDriverReadsOn) {
    VextorProcess vextor(Args(RenderCheckScene::NAME), home.path());
    const auto missing = home.path() / "no-such-folder" / "frame.png";
    json refused = vextor.Send({{"cmd", "screenshot"}, {"file", missing.string()}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_FALSE(refused.value("error", "").empty());
    EXPECT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", ""}})["ok"], false);
    EXPECT_EQ(vextor.Send({{"cmd", "screenshot"}})["ok"], false);
    EXPECT_FALSE(std::filesystem::exists(missing));
    json frames = vextor.Send({{"cmd", "frames"}, {"count", 2}});
    EXPECT_EQ(frames["ok"], true);
    EXPECT_EQ(frames["frame"], 2);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

}  // namespace
}  // namespace vextor::test
