/*
 * Checks the arithmetic that places UI rectangles: anchors, pivot, offset and size within the
 * parent, then the transform's scale and position, then the canvas scale factor that leads to
 * screen pixels. The layout tests set fields on a RectTransform and read the computed rectangles
 * back, with y growing upwards from the bottom-left corner. The CanvasScaler tests feed screen
 * sizes to ScaleFactorFor and also cover settings that cannot give a usable factor. The expected
 * values rest on a reference layout of 720x1280.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// Compares with a tolerance of a thousandth of a pixel, since the positions are results of float
// arithmetic.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in canvas pixels of a 720x1280 canvas
};

}  // namespace

TEST(RectTransformLayout, AnchorsPivotSizeAndOffsetPlaceTheRect) {
    // Size is the anchor span times the parent's size plus sizeDelta; the pivot lands on the
    // anchor point plus anchoredPosition. For "top-right corner" the span is 0, so the size is
    // 200x80, the pivot lies at (720 - 10, 1280 - 10) = (710, 1270), and the low corner is (510,
    // 1190). For "stretch with margins" the size is 720 - 40 by 1280 - 100, which centred leaves
    // margins of 20 and 50.
    const LayoutCase cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -40}, {100, 50}, {330, 575, 100, 50}},
        {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {360, 640, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 80}, {510, 1190, 200, 80}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 680, 1180}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {0, 30, 720, 120}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        GameObject& canvas = UI::CreateCanvas("Canvas");
        RectTransform& e = RectTransform::Of(UI::CreateRect("E", canvas.transform()));
        e.anchorMin = c.anchorMin;
        e.anchorMax = c.anchorMax;
        e.pivot = c.pivot;
        e.anchoredPosition = c.anchoredPosition;
        e.sizeDelta = c.sizeDelta;
        ExpectRect(e.CanvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // rect() is relative to the pivot, as the common engines give it.
        ExpectRect(e.rect(), -c.pivot.x * c.expected.width, -c.pivot.y * c.expected.height, c.expected.width,
                   c.expected.height);
    }
}

TEST(RectTransformLayout, ChildrenLayOutInsideTheirParentsRect) {
    Runtime rt;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    GameObject& panel = UI::CreateRect("Panel", canvas.transform());
    RectTransform& p = RectTransform::Of(panel);
    p.sizeDelta = {400, 200};
    p.anchoredPosition = {100, 0};  // rect 260..660 x 540..740
    RectTransform& child = RectTransform::Of(UI::CreateRect("Close", panel.transform()));
    // Both anchors and the pivot are the top-right corner, so the child's corner sits on the
    // panel's at (660, 740) and its low corner is 40 less on each axis: (620, 700).
    child.anchorMin = child.anchorMax = {1, 1};
    child.pivot = {1, 1};
    child.sizeDelta = {40, 40};
    ExpectRect(child.CanvasRect(), 620, 700, 40, 40);
    EXPECT_EQ(child.canvas(), canvas.GetComponent<Canvas>());
}

TEST(RectTransformLayout, TransformScaleAndOffsetApplyAboutThePivotAndCarryToChildren) {
    Runtime rt;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    GameObject& panel = UI::CreateRect("Panel", canvas.transform());
    RectTransform::Of(panel).sizeDelta = {200, 100};  // 260..460 x 590..690, pivot at its centre
    RectTransform& child = RectTransform::Of(UI::CreateRect("Child", panel.transform()));
    child.StretchToParent();

    // Halving about the pivot (360, 640) gives 100x50 with its low corner at (360 - 50, 640 - 25)
    // = (310, 615). The stretched child has no scale of its own and follows.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ExpectRect(RectTransform::Of(panel).CanvasRect(), 310, 615, 100, 50);
    ExpectRect(child.CanvasRect(), 310, 615, 100, 50);

    panel.transform().SetLocalScale({1, 1, 1});
    // The local position is added on top of the anchored layout: the low edge goes from 590 to 290
    // while x stays at 260.
    panel.transform().SetLocalPosition({0, -300, 0});  // a slide-in tween moves this
    ExpectRect(child.CanvasRect(), 260, 290, 200, 100);
}

TEST(RectTransformLayout, ScreenRectIsTheCanvasRectTimesTheScaleFactor) {
    Runtime rt;
    // Both ratios are 1.5 (1080 / 720 and 1920 / 1280), so the canvas keeps its 720x1280 layout
    // and just the screen rectangle grows: 310 becomes 465 and 590 becomes 885.
    Screen::SetSize(1080, 1920);
    GameObject& canvas = UI::CreateCanvas("Canvas");
    RectTransform& e = RectTransform::Of(UI::CreateRect("E", canvas.transform()));
    e.sizeDelta = {100, 100};
    ExpectRect(canvas.GetComponent<Canvas>()->referenceRect(), 0, 0, 720, 1280);
    ExpectRect(e.CanvasRect(), 310, 590, 100, 100);
    ExpectRect(e.ScreenRect(), 465, 885, 150, 150);
    ExpectRect(e.WorldRect(), 465, 885, 150, 150);
}

TEST(RectTransformLayout, ObjectOutsideAnyCanvasHasNoCanvas) {
    Runtime rt;
    GameObject& loose = GameObject::Create("Loose");
    EXPECT_EQ(RectTransform::Of(loose).canvas(), nullptr);
    EXPECT_EQ(&RectTransform::Of(loose), loose.GetComponent<RectTransform>()) << "Of adds only once";
}

// The blend is geometric, not linear: 1440x1280 has the ratios 2 and 1, and a match of 0.5 gives
// the square root of 2 where a plain average would give 1.5. A match outside 0..1 is clamped, so 7
// reads as height and -3 as width. A screen side of zero or less yields 1.
TEST(CanvasScaler, ScaleFactorBlendsWidthAndHeightRatios) {
    struct Case {
        int w, h;
        float match;
        float expected;
    } cases[] = {
        {720, 1280, 0.0f, 1.0f},    {1080, 1920, 0.0f, 1.5f},   {1080, 1920, 1.0f, 1.5f},
        {1440, 1280, 0.0f, 2.0f},   {1440, 1280, 1.0f, 1.0f},   {1440, 1280, 0.5f, std::sqrt(2.0f)},
        {1440, 1280, 7.0f, 1.0f},   {1440, 1280, -3.0f, 2.0f},  {360, 640, 0.5f, 0.5f},
        {0, 1280, 0.0f, 1.0f},      {720, -5, 1.0f, 1.0f},
    };
    Runtime rt;
    CanvasScaler& scaler = UI::CreateCanvas("Canvas").AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.w, c.h), c.expected, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    }
}

// Expand takes the smaller of the two ratios and Shrink the larger. For 1600x900 they are about
// 2.22 and 0.70, so Expand gives 900 / 1280 and Shrink 1600 / 720.
TEST(CanvasScaler, ExpandKeepsTheWholeReferenceLayoutOnScreenAndShrinkFillsIt) {
    struct Case {
        int w, h;
        ScreenMatchMode mode;
        float expected;
    } cases[] = {
        {1080, 1920, ScreenMatchMode::Expand, 1.5f},  {1600, 900, ScreenMatchMode::Expand, 900.0f / 1280.0f},
        {1000, 1000, ScreenMatchMode::Expand, 1000.0f / 1280.0f}, {540, 1280, ScreenMatchMode::Expand, 0.75f},
        {1600, 900, ScreenMatchMode::Shrink, 1600.0f / 720.0f},  {540, 1280, ScreenMatchMode::Shrink, 1.0f},
    };
    Runtime rt;
    CanvasScaler& scaler = *UI::CreateCanvas("Canvas").GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.w, c.h), c.expected, 1e-5f) << c.w << "x" << c.h;
    }
}

TEST(CanvasScaler, BrokenSettingsFallBackToOne) {
    Runtime rt;
    CanvasScaler& scaler = UI::CreateCanvas("Canvas").AddComponent<CanvasScaler>();
    // A reference width of 0 would mean dividing by zero, so the factor falls back to 1.
    scaler.referenceResolution = {0, 1280};
    EXPECT_EQ(scaler.ScaleFactorFor(1080, 1920), 1.0f);
    scaler.referenceResolution = {720, 1280};
    scaler.matchWidthOrHeight = std::nanf("");
    EXPECT_NEAR(scaler.ScaleFactorFor(1440, 1280), 2.0f, 1e-5f) << "NaN match reads as width";
    // In this mode the screen size plays no part: scaleFactor is returned as set, except that 0 is
    // replaced by 1, as it would collapse the layout.
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.0f;
    EXPECT_EQ(scaler.ScaleFactorFor(100, 100), 2.0f);
    scaler.scaleFactor = 0.0f;
    EXPECT_EQ(scaler.ScaleFactorFor(100, 100), 1.0f);
}

TEST(CanvasScaler, CanvasUsesTheScalerOfItsRootCanvas) {
    Runtime rt;
    Screen::SetSize(1440, 2560);
    GameObject& root = UI::CreateCanvas("Canvas");
    GameObject& nested = UI::CreateRect("Nested", root.transform());
    // The nested canvas has no scaler of its own; its factor of 2 comes from the root's, 1440 /
    // 720. With the root's scaler disabled it drops to 1.
    Canvas& inner = nested.AddComponent<Canvas>();
    EXPECT_FALSE(inner.isRootCanvas());
    EXPECT_EQ(&inner.rootCanvas(), root.GetComponent<Canvas>());
    EXPECT_FLOAT_EQ(inner.scaleFactor(), 2.0f);
    root.GetComponent<CanvasScaler>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(inner.scaleFactor(), 1.0f);
}
