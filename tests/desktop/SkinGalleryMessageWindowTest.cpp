// The gallery's "金币不够！" line, seen in a window: it stands over the list's rows, so what lies
// under it must not show through and tangle with its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ScreenshotImage.h"
#include "app/VextorProcess.h"
#include "desktop/VirtualDisplay.h"
#include "engine/core/Math.h"

namespace vextor::test {
namespace {

using nlohmann::json;

TEST(SkinGalleryMessageWindow, TheNotEnoughCoinsLineHidesTheRowsBehindIt) {
    std::string error;
    ASSERT_TRUE(VirtualDisplay::Ensure(error)) << error;
    VextorProcess::TempFolder home;
    VextorProcess vextor({"--drive", "--scene", "Skins", "--seed", "1", "--data-dir", (home.path() / "data").string()},
                         home.path());
    ASSERT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 0}})["ok"], true);
    ASSERT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 2}})["ok"], true);
    ASSERT_EQ(vextor.Send({{"cmd", "click"}, {"path", "Canvas/Scroll/Content/Row_cookie/BuyButton"}})["ok"], true);
    ASSERT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 2}})["ok"], true);
    const json panel = vextor.Send({{"cmd", "find"}, {"path", "Canvas/MessagePanel"}})["object"];
    ASSERT_EQ(panel["active"], true) << "a purchase the wallet cannot pay shows the line";
    const json rect = panel["components"]["RectTransform"]["screenRect"];
    const auto file = home.path() / "frame.png";
    ASSERT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", file.string()}})["ok"], true);
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0);

    const ScreenshotImage png = ScreenshotImage::Load(file);
    ASSERT_GT(png.width, 0) << "no PNG at " << file;
    // The pill's middle, clear of its rounded ends. Its ground is one colour wherever it lies over
    // the list (a row's white card, its dark title, the blue between rows) when nothing shows
    // through, and its words are white, their edges blends of the two.
    const float x0 = rect[0].get<float>() + rect[3].get<float>();
    const float x1 = rect[0].get<float>() + rect[2].get<float>() - rect[3].get<float>();
    const float y0 = rect[1].get<float>() + 8.0f, y1 = rect[1].get<float>() + rect[3].get<float>() - 8.0f;
    std::vector<engine::Vector3> seen;
    std::map<int, int> counts;  // colours to 1/32 of a channel, for the ground
    for (int sy = static_cast<int>(y0); sy <= static_cast<int>(y1); ++sy)
        for (int sx = static_cast<int>(x0); sx <= static_cast<int>(x1); sx += 2) {
            if (!png.Contains(sx, sy)) continue;
            const engine::Vector3 c = png.AtScreen(sx, sy);
            seen.push_back(c);
            const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f) / 8; };
            ++counts[channel(c.r) * 1024 + channel(c.g) * 32 + channel(c.b)];
        }
    ASSERT_GT(seen.size(), 200u);
    const int key = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const engine::Vector3 ground = (engine::Vector3(key / 1024, (key / 32) % 32, key % 32) * 8.0f + 4.0f) / 255.0f;
    const engine::Vector3 white(1.0f);
    int astray = 0;
    for (const engine::Vector3& c : seen) {
        const float t = std::clamp(glm::dot(c - ground, white - ground) / glm::dot(white - ground, white - ground), 0.0f, 1.0f);
        if (glm::length(c - (ground + t * (white - ground))) > 0.06f) ++astray;
    }
    EXPECT_LT(astray, static_cast<int>(seen.size()) / 100)
        << astray << " of " << seen.size() << " pixels are neither the ground (" << ground.r << ", " << ground.g << ", "
        << ground.b << ") nor its words: the rows show through it";
}

}  // namespace
}  // namespace vextor::test
