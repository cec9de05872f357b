// A skin bought in the gallery, seen in the next game: the real binary in a window, driven end to
// end. The gallery sells the sushi skin, the game that follows makes its first waiting cube a 2,
// the value the skin dresses, and a screenshot shows that cube in salmon and nori, where an
// unskinned run shows the plain value colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreenshotImage.h"
#include "app/VextorProcess.h"
#include "desktop/VirtualDisplay.h"
#include "engine/core/Math.h"

namespace vextor::test {
namespace {

using nlohmann::json;

const char* const ROW = "Canvas/Scroll/Content/Row_sushi/";

struct Seen {
    int value = -1;                 // of the waiting cube
    std::string pattern;            // its mesh's, as the driver reports it
    engine::Vector3 color{0.0f};    // and its material's colour
    std::vector<engine::Vector3> face;  // the pixels of its face towards the camera, 0 … 1
};

// The share of a face's pixels in the hue of `color`.
float ShareIn(const std::vector<engine::Vector3>& face, engine::Vector3 color) {
    if (face.empty()) return -1.0f;
    const auto n = std::count_if(face.begin(), face.end(), [&](const engine::Vector3& c) {
        return std::max({c.r, c.g, c.b}) > 0.3f && glm::length(Chroma(c) - Chroma(color)) < 0.09f;
    });
    return static_cast<float>(n) / static_cast<float>(face.size());
}

// The share that is near black: the nori.
float ShareDark(const std::vector<engine::Vector3>& face) {
    if (face.empty()) return -1.0f;
    const auto n = std::count_if(face.begin(), face.end(), [](const engine::Vector3& c) { return std::max({c.r, c.g, c.b}) < 0.25f; });
    return static_cast<float>(n) / static_cast<float>(face.size());
}

// Starts in the gallery, buys the sushi skin when `buy`, goes into a game and looks at the
// waiting cube's face towards the camera on a screenshot.
Seen PlayAfterTheGallery(bool buy) {
    VextorProcess::TempFolder home;
    const std::vector<std::string> args = {"--drive", "--scene", "Skins", "--seed", "1", "--data-dir", (home.path() / "data").string()};
    VextorProcess vextor(args, home.path());
    Seen seen;
    EXPECT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 1}})["ok"], true);
    if (buy) {
        const json price = vextor.Send({{"cmd", "find"}, {"path", std::string(ROW) + "Price"}});
        const int coins = std::stoi(price["object"]["components"]["Text"].value("text", "0"));
        EXPECT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", coins}})["ok"], true);
        EXPECT_EQ(vextor.Send({{"cmd", "click"}, {"path", std::string(ROW) + "BuyButton"}})["ok"], true);
        EXPECT_EQ(vextor.PrefsInt("sushi"), 1);
    }
    EXPECT_EQ(vextor.Send({{"cmd", "load"}, {"scene", "Main"}})["ok"], true);
    EXPECT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 1.5}})["ok"], true);
    // A desktop run that does not simulate advertisements shows no interstitial on the way in.
    EXPECT_EQ(vextor.Send({{"cmd", "find"}, {"path", "UiCanvas_Inters"}})["object"]["components"]["UiCanvas_Inters"]["timesShown"], 0);
    EXPECT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 2}})["ok"], true);

    json waiting;
    const json cubes = vextor.Send({{"cmd", "objects"}, {"tag", "cube"}});
    for (const json& c : cubes["objects"])
        if (c["components"]["Cube"]["type"] == "PLAYER") waiting = c;
    if (!waiting.is_object()) {
        ADD_FAILURE() << "no cube waits at the spawn point";
        return seen;
    }
    seen.value = waiting["components"]["Cube"]["value"];
    const std::string path = waiting["path"];
    const json mesh = vextor.Send({{"cmd", "find"}, {"path", path + "/Mesh_0"}})["object"]["components"]["MeshRenderer"];
    seen.pattern = mesh.value("pattern", "none");
    if (mesh.contains("color")) seen.color = {mesh["color"][0].get<float>(), mesh["color"][1].get<float>(), mesh["color"][2].get<float>()};

    // The face towards the camera, a little inside its edges.
    const json p = waiting["position"];
    auto screen = [&](float dx, float dy) {
        const json s = vextor.Send({{"cmd", "world_to_screen"}, {"x", p[0].get<float>() + dx}, {"y", p[1].get<float>() + dy},
                                    {"z", p[2].get<float>() - 0.5f}});
        return std::pair<float, float>{s.value("x", 0.0f), s.value("y", 0.0f)};
    };
    const auto [x0, y0] = screen(-0.4f, -0.4f);
    const auto [x1, y1] = screen(0.4f, 0.4f);

    const auto file = home.path() / "frame.png";
    EXPECT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", file.string()}})["ok"], true);
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0);

    const ScreenshotImage png = ScreenshotImage::Load(file);
    if (png.width == 0) {
        ADD_FAILURE() << "no PNG at " << file;
        return seen;
    }
    for (int sy = static_cast<int>(std::min(y0, y1)); sy <= static_cast<int>(std::max(y0, y1)); ++sy)
        for (int sx = static_cast<int>(std::min(x0, x1)); sx <= static_cast<int>(std::max(x0, x1)); ++sx)
            if (png.Contains(sx, sy)) seen.face.push_back(png.AtScreen(sx, sy));
    return seen;
}

class SkinInPlayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(VirtualDisplay::Ensure(error)) << error;
    }
};

TEST_F(SkinInPlayWindow, AScreenshotOfTheGameAfterBuyingASkinShowsTheSkinnedCube) {
    const Seen plain = PlayAfterTheGallery(false);
    const Seen skinned = PlayAfterTheGallery(true);
    ASSERT_EQ(plain.value, 2);
    ASSERT_EQ(skinned.value, 2) << "the same seed makes the same first cube";
    EXPECT_EQ(plain.pattern, "none");
    EXPECT_EQ(skinned.pattern, "sushi");
    ASSERT_GT(glm::length(Chroma(plain.color) - Chroma(skinned.color)), 0.15f) << "the skin has a colour of its own";
    // The plain 2 is its value's colour all over (but for its number), and nothing of it is dark.
    EXPECT_GT(ShareIn(plain.face, plain.color), 0.5f);
    EXPECT_LT(ShareDark(plain.face), 0.02f);
    // The skinned one is salmon, with the nori down its middle, and hardly any of the plain colour.
    EXPECT_GT(ShareIn(skinned.face, skinned.color), 0.3f);
    EXPECT_GT(ShareDark(skinned.face), 0.05f);
    EXPECT_LT(ShareIn(skinned.face, plain.color), 0.1f);
}

}  // namespace
}  // namespace vextor::test
