// The game in a real window, driven end to end through the binary: frames are drawn, and
// screenshots show what a player sees.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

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

// The same hue whatever the light: each channel as a share of the brightest.
engine::Vector3 Chroma(engine::Vector3 c) { return c / std::max({c.r, c.g, c.b, 1e-3f}); }

class WindowDriver : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(VirtualDisplay::Ensure(error)) << error;
    }
    std::vector<std::string> Args(const std::string& scene) const {
        // A window draws its seed from the time; a fixed one keeps the first spawn a numbered cube
        // (one spawn in twenty may be a heavy one).
        return {"--drive", "--scene", scene, "--seed", "1", "--data-dir", (home.path() / "data").string()};
    }
    VextorProcess::TempFolder home;
};

engine::Vector3 JsonRgb(const json& c) { return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()}; }

// The gameplay scene once its first cube waits at the spawn point.
class GameplayWindow : public WindowDriver {
protected:
    void SetUp() override {
        WindowDriver::SetUp();
        if (HasFatalFailure()) return;
        vextor.emplace(Args("Main"), home.path());
        ASSERT_EQ(vextor->Send({{"cmd", "advance"}, {"seconds", 1.5}})["ok"], true);
        json cubes = vextor->Send({{"cmd", "objects"}, {"tag", "cube"}});
        for (const json& c : cubes["objects"])
            if (c["components"]["Cube"]["type"] == "PLAYER") waiting = c;
        ASSERT_TRUE(waiting.is_object()) << "no cube waits at the spawn point: " << cubes.dump().substr(0, 400);
        json p = waiting["position"];
        json s = vextor->Send({{"cmd", "world_to_screen"}, {"x", p[0]}, {"y", p[1]}, {"z", p[2]}});
        ASSERT_EQ(s["ok"], true);
        screen = {s["x"].get<float>(), s["y"].get<float>()};
    }
    std::optional<VextorProcess> vextor;
    json waiting;
    engine::Vector2 screen{0.0f};
};

TEST_F(GameplayWindow, ScreenshotShowsTheBackgroundAtTheTopCornersAndTheWaitingCubeInTheValue2Colour) {
    ASSERT_EQ(waiting["components"]["Cube"]["value"], 2);
    const std::string path = waiting["path"];
    json mesh = vextor->Send({{"cmd", "find"}, {"path", path + "/Mesh_0"}});
    ASSERT_EQ(mesh["ok"], true) << mesh.dump();
    const engine::Vector3 value2 = JsonRgb(mesh["object"]["components"]["MeshRenderer"]["color"]);
    json camera = vextor->Send({{"cmd", "objects"}, {"tag", "MainCamera"}});
    ASSERT_EQ(camera["objects"].size(), 1u);
    const engine::Vector3 bg = JsonRgb(camera["objects"][0]["components"]["Camera"]["backgroundColor"]);

    const auto file = home.path() / "frame.png";
    EXPECT_EQ(vextor->Send({{"cmd", "screenshot"}, {"file", file.string()}}), (json{{"ok", true}}));
    EXPECT_EQ(vextor->Send({{"cmd", "quit"}})["ok"], true);
    VextorProcess::Result end = vextor->Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;

    Png png = Load(file);
    ASSERT_GT(png.width, 0) << "no PNG at " << file;
    EXPECT_NEAR(static_cast<double>(png.width) / png.height, 720.0 / 1280.0, 0.01) << "a portrait window";
    for (int x : {0, png.width - 1}) {
        SCOPED_TRACE("top corner at x = " + std::to_string(x));
        const engine::Vector3 corner = png.Pixel(x, 0);
        EXPECT_LT(glm::length(corner - bg), 0.02f) << "seen " << corner.r << "," << corner.g << "," << corner.b;
    }
    const engine::Vector3 seen = png.Around(screen.x, screen.y);
    EXPECT_LT(glm::length(Chroma(seen) - Chroma(value2)), 0.15f)
        << "seen " << seen.r << "," << seen.g << "," << seen.b << " for " << value2.r << "," << value2.g << "," << value2.b;
    EXPECT_GT(glm::length(seen), 0.6f * glm::length(value2)) << "lit, not in the dark";
}

TEST_F(GameplayWindow, ATouchOnTheWaitingCubeDraggedAndReleasedLaunchesIt) {
    const std::string path = waiting["path"];
    const float startZ = waiting["position"][2].get<float>();
    auto touch = [&](const char* phase, float x) {
        return vextor->Send({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", screen.y}, {"finger", 0}})["ok"];
    };
    EXPECT_EQ(touch("began", screen.x), true);
    EXPECT_EQ(touch("moved", screen.x + 40.0f), true);
    EXPECT_EQ(touch("ended", screen.x + 40.0f), true);
    ASSERT_EQ(vextor->Send({{"cmd", "frames"}, {"count", 6}})["ok"], true);
    json cube = vextor->Send({{"cmd", "find"}, {"path", path}});
    ASSERT_EQ(cube["ok"], true);
    EXPECT_EQ(cube["object"]["components"]["Cube"]["isShooted"], true);
    EXPECT_GT(cube["object"]["position"][2].get<float>(), startZ + 0.5f) << "it flies down the lane";
    EXPECT_GT(cube["object"]["position"][0].get<float>(), waiting["position"][0].get<float>()) << "dragged right, aimed right";
    EXPECT_EQ(vextor->Finish().exitCode, 0);
}

TEST_F(GameplayWindow, SoundsAnswersWhatPlayedAsHeadless) {
    json sounds = vextor->Send({{"cmd", "sounds"}});
    ASSERT_EQ(sounds["ok"], true) << sounds;
    bool music = false;
    for (const json& s : sounds["played"]) music |= s["loop"] == true;
    EXPECT_TRUE(music) << "the gameplay scene starts its music: " << sounds.dump().substr(0, 400);
    EXPECT_EQ(vextor->Send({{"cmd", "sounds"}})["played"], json::array()) << "only what played since the last call";
    EXPECT_EQ(vextor->Finish().exitCode, 0);
}

TEST_F(WindowDriver, AScreenshotThatCannotBeWrittenIsRefusedAndTheDriverReadsOn) {
    VextorProcess vextor(Args("Main"), home.path());
    const auto missing = home.path() / "no-such-folder" / "frame.png";
    json refused = vextor.Send({{"cmd", "screenshot"}, {"file", missing.string()}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_FALSE(refused.value("error", "").empty());
    EXPECT_EQ(refused.value("error", "").find("screenshot: "), 0u) << refused;
    EXPECT_EQ(refused.value("error", "").find("screenshot: screenshot:"), std::string::npos) << refused;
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
