/*
 * Checks how ScrollRect moves its content within a view and reports the position as a fraction
 * from 0 to 1 on each axis. List builds a 400x400 view with content of a chosen size, so the
 * distance that can be scrolled is the content size minus 400. The tests scroll by fraction or by
 * drag distance and compare the content's canvas rectangle with the view's.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// A 400x400 view in the middle of the canvas with a content of `size`, bottom-left aligned.
struct List {
    Runtime rt;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    GameObject& view = UI::CreateRect("View", canvas.transform());
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    RectTransform& content = RectTransform::Of(UI::CreateRect("Content", view.transform()));

    // With anchors and pivot at the bottom-left, the low corners of content and view coincide at
    // the start, which is position (0, 0).
    explicit List(Vector2 size) {
        RectTransform::Of(view).sizeDelta = {400, 400};
        content.anchorMin = content.anchorMax = {0, 0};
        content.pivot = {0, 0};
        content.sizeDelta = size;
        scroll.content = content;
        scroll.horizontal = true;
    }
    Rect View() const { return RectTransform::Of(view).CanvasRect(); }
};

}  // namespace

TEST(ScrollRect, NormalizedPositionRunsFromTheLowEndToTheHighEnd) {
    List list({800, 1200});
    EXPECT_EQ(list.scroll.normalizedPosition(), (Vector2{0, 0})) << "content's low corner on the view's";

    list.scroll.SetNormalizedPosition({1, 1});
    EXPECT_FLOAT_EQ(list.content.CanvasRect().xMax(), list.View().xMax());
    EXPECT_FLOAT_EQ(list.content.CanvasRect().yMax(), list.View().yMax());

    // The content is 1200 - 400 = 800 taller than the view, so 0.25 puts 200 of it below the
    // view's low edge.
    list.scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(list.scroll.verticalNormalizedPosition(), 0.25f, 1e-5f);
    EXPECT_NEAR(list.scroll.horizontalNormalizedPosition(), 1.0f, 1e-5f) << "the other axis stays";
    EXPECT_NEAR(list.View().yMin() - list.content.CanvasRect().yMin(), 200.0f, 1e-3f);

    list.scroll.SetNormalizedPosition({-3, 7});
    EXPECT_EQ(list.scroll.normalizedPosition(), (Vector2{0, 1})) << "clamped: no gap at either end";
}

TEST(ScrollRect, ScrollByStopsAtTheEndsAndOnlyMovesEnabledAxes) {
    List list({800, 1200});
    list.scroll.horizontal = false;
    // 400 of the 800 that can be scrolled is 0.5; the x part is dropped because the horizontal
    // axis is off.
    list.scroll.ScrollBy({-100, -400});  // finger down: content down, towards the top end
    EXPECT_FLOAT_EQ(list.scroll.horizontalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(list.scroll.verticalNormalizedPosition(), 0.5f, 1e-5f);
    list.scroll.ScrollBy({0, -5000});
    EXPECT_FLOAT_EQ(list.scroll.verticalNormalizedPosition(), 1.0f);
    list.scroll.ScrollBy({0, 5000});
    EXPECT_FLOAT_EQ(list.scroll.verticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(list.content.CanvasRect().yMin(), list.View().yMin());
}

TEST(ScrollRect, ScreenDragIsConvertedToReferencePixels) {
    List list({400, 1200});
    // Set after the canvas was built, so the factor must follow the current screen size. The drag
    // of 800 screen pixels becomes 400 reference pixels, half of the 800 available.
    list.rt.screenWidth = 1440;
    list.rt.screenHeight = 2560;  // scale factor 2
    list.scroll.ScrollBy({0, -800});
    EXPECT_NEAR(list.scroll.verticalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST(ScrollRect, ContentNoLargerThanTheViewDoesNotScroll) {
    // One axis is smaller than the view and the other exactly equal, so neither has any distance
    // to scroll. The position then reads 0, whatever was asked for, without a division by zero.
    List list({300, 400});
    const Rect before = list.content.CanvasRect();
    list.scroll.ScrollBy({50, 50});
    list.scroll.SetNormalizedPosition({1, 1});
    EXPECT_EQ(list.content.CanvasRect(), before);
    EXPECT_EQ(list.scroll.normalizedPosition(), (Vector2{0, 0}));
}

TEST(ScrollRect, WithoutContentNothingHappens) {
    List list({800, 800});
    // Calls without content are ignored and the position reads (0, 0).
    list.scroll.content = nullptr;
    list.scroll.ScrollBy({10, 10});
    list.scroll.SetNormalizedPosition({0.5f, 0.5f});
    EXPECT_EQ(list.scroll.normalizedPosition(), (Vector2{0, 0}));
}
