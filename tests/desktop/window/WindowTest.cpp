// The window's first size: portrait at the 720×1280 shape, as large as the display allows.
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/window/Window.h"

namespace desktop {
namespace {

TEST(Window, FitsPortraitAtTheReferenceShapeInsideTheDisplay) {
    const struct {
        int displayW, displayH;
        int expectW, expectH;  // 0: only the shape and the fit are checked
    } cases[] = {
        {1080, 1920, 992, 1765},  // a portrait display: nearly all of it, past the reference size
        {720, 1280, 661, 1176},
        {3840, 2160, 0, 0},       // a landscape desktop: as tall as fits below the panels
        {1920, 1080, 0, 0},
        {1366, 768, 0, 0},
        {640, 480, 0, 0},
        {600, 2400, 0, 0},        // narrow and tall: the width decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.displayW) + "x" + std::to_string(c.displayH));
        int w = 0, h = 0;
        Window::FitPortrait(c.displayW, c.displayH, w, h);
        if (c.expectW) {
            EXPECT_EQ(w, c.expectW);
            EXPECT_EQ(h, c.expectH);
        }
        EXPECT_LE(w, c.displayW);
        EXPECT_LE(h, c.displayH);
        EXPECT_NEAR(static_cast<double>(w) / h, 720.0 / 1280.0, 0.01);
        const bool tallAsFits = h >= 0.9 * c.displayH, wideAsFits = w >= 0.9 * c.displayW;
        EXPECT_TRUE(tallAsFits || wideAsFits) << "not needlessly small: " << w << "x" << h;
    }
}

}  // namespace
}  // namespace desktop
