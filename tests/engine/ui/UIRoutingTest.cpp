/*
 * Builds small canvases in code and checks which element a screen point reaches and when a press
 * followed by a release counts as a click. Points go in through the static UI calls, or in the
 * last test through queued touches that frames take up. Buttons made by AddButton write their name
 * to a vector when clicked, so the log shows who was clicked and that nobody else was. Each test
 * makes its Runtime before its canvases, because the UI calls are handed none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// Middle of a 720 x 1280 view. A default 200 x 100 button left in place covers 260..460 by
// 590..690 around it, so buttons in one view overlap here and only stacking decides between them.
constexpr Vector2 CENTRE{360.0f, 640.0f};

GameObject& AddButton(Transform& parent, const std::string& name, std::vector<std::string>& log,
                      Vector2 size = {200, 100}) {
    GameObject& o = UI::CreateRect(name, parent);
    RectTransform::Of(o).sizeDelta = size;
    o.AddComponent<Image>();
    // The name is copied into the handler but the log is held by reference, so the log has to live
    // as long as the button can be clicked.
    o.AddComponent<Button>().onClick.AddListener([&log, name] { log.push_back(name); });
    return o;
}

// Fills its parent with an Image but has nothing to press: it can take a hit without there being a
// control to click.
GameObject& AddBackdrop(Transform& parent, const std::string& name) {
    GameObject& o = UI::CreateRect(name, parent);
    RectTransform::Of(o).StretchToParent();
    o.AddComponent<Image>();
    return o;
}

// True only if the release made a click; what the press landed on is dropped, so tests that care
// call UI::Press themselves.
bool Tap(const Vector2& p) {
    UI::Press(p);
    return UI::Release(p);
}

}  // namespace

TEST(UIRouting, PressGoesToTheHighestSortingOrderThenTheLastSibling) {
    Runtime rt;
    std::vector<std::string> log;
    // Front is made first on purpose: going by creation order alone would pick Back, so the first
    // tap can reach FrontLast only through order 10 against 0.
    GameObject& front = UI::CreateCanvas("Front", 10);
    GameObject& back = UI::CreateCanvas("Back", 0);
    AddButton(back.transform(), "BackButton", log);
    AddButton(front.transform(), "FrontFirst", log);
    AddButton(front.transform(), "FrontLast", log);

    EXPECT_TRUE(Tap(CENTRE));
    EXPECT_EQ(log, (std::vector<std::string>{"FrontLast"}));

    front.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(UI::ButtonAt(CENTRE)->gameObject().name, "BackButton");
    front.GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(UI::ButtonAt(CENTRE)->gameObject().name, "BackButton") << "equal orders: the canvas made later is on top";

    back.SetActive(false);
    EXPECT_EQ(UI::ButtonAt(CENTRE)->gameObject().name, "FrontLast");
    EXPECT_EQ(UI::ButtonAt({10, 10}), nullptr) << "no element there";
    EXPECT_FALSE(UI::PointerOverUI({10, 10}));
}

TEST(UIRouting, AModalBackdropOrAnUnusableTopButtonStopsThePress) {
    Runtime rt;
    std::vector<std::string> log;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    AddButton(canvas.transform(), "Below", log);
    GameObject& backdrop = AddBackdrop(canvas.transform(), "Backdrop");
    EXPECT_EQ(UI::SelectableAt(CENTRE), nullptr);
    EXPECT_TRUE(UI::PointerOverUI(CENTRE));
    // The point is over the interface and still no click comes: the backdrop takes the hit, and
    // Below is not tried as a second choice.
    EXPECT_FALSE(Tap(CENTRE));

    // Takes the backdrop out of hit testing, so that from here on only the disabled Top can be
    // what stops the press.
    backdrop.GetComponent<Image>()->raycastTarget = false;
    GameObject& top = AddButton(canvas.transform(), "Top", log);
    top.GetComponent<Button>()->interactable = false;
    EXPECT_EQ(UI::SelectableAt(CENTRE), nullptr) << "a disabled button on top does not let the press through";
    EXPECT_FALSE(Tap(CENTRE));
    EXPECT_TRUE(log.empty());

    // Inactive differs from not interactable: an inactive button is no longer hit at all, and the
    // same tap now reaches Below.
    top.SetActive(false);
    EXPECT_TRUE(Tap(CENTRE));
    EXPECT_EQ(log, (std::vector<std::string>{"Below"}));
}

TEST(UIRouting, GroupsThatDoNotBlockRaycastsAndPlainLabelsLetPressesThrough) {
    Runtime rt;
    std::vector<std::string> log;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    AddButton(canvas.transform(), "Below", log);
    GameObject& overlay = AddBackdrop(canvas.transform(), "FadingOverlay");
    // Without this flag the overlay's Image would stop the tap just as the modal backdrop does.
    overlay.AddComponent<CanvasGroup>().blocksRaycasts = false;
    // The label is the last sibling and covers the whole canvas, so it would win the hit if a Text
    // without an Image took raycasts.
    GameObject& label = UI::CreateRect("Label", canvas.transform());
    RectTransform::Of(label).StretchToParent();
    label.AddComponent<Text>("得分");
    EXPECT_TRUE(Tap(CENTRE));
    EXPECT_EQ(log, (std::vector<std::string>{"Below"}));
}

TEST(UIRouting, PressOnAChildGraphicReachesTheButtonAbove) {
    Runtime rt;
    std::vector<std::string> log;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    GameObject& button = AddButton(canvas.transform(), "Play", log, {400, 200});
    GameObject& icon = UI::CreateRect("Icon", button.transform());
    RectTransform::Of(icon).sizeDelta = {50, 50};
    icon.AddComponent<Image>("icon/play");
    // The raycast reports the icon itself; the click then goes to the nearest control above it,
    // which is the Play button.
    EXPECT_EQ(UI::RaycastTop(CENTRE), &icon);
    EXPECT_TRUE(Tap(CENTRE));
    EXPECT_EQ(log, (std::vector<std::string>{"Play"}));
}

TEST(UIRouting, ReleaseClicksOnlyOverThePressedControl) {
    Runtime rt;
    std::vector<std::string> log;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    Button& ok = *AddButton(canvas.transform(), "Ok", log).GetComponent<Button>();

    EXPECT_EQ(UI::Press(CENTRE), &ok);
    EXPECT_TRUE(ok.pressed());
    EXPECT_FALSE(UI::Release({10, 10})) << "finger slid off the button";
    EXPECT_FALSE(ok.pressed());

    // Nothing is pressed at this point, so the release that follows has no control to click even
    // though it ends on the button.
    UI::Press({10, 10});
    EXPECT_FALSE(UI::Release(CENTRE)) << "a press that started elsewhere is not a click";

    UI::Press(CENTRE);
    // Whether the button is usable is judged again at the release, not just when the finger goes
    // down.
    ok.interactable = false;  // the dialog locked its buttons meanwhile
    EXPECT_FALSE(UI::Release(CENTRE));

    // Made usable again so that CancelPress alone accounts for the missing click.
    ok.interactable = true;
    UI::Press(CENTRE);
    UI::CancelPress();
    EXPECT_EQ(UI::pressedSelectable(), nullptr);
    EXPECT_FALSE(UI::Release(CENTRE));
    EXPECT_TRUE(log.empty());
}

TEST(UIRouting, ScreenPointsAreScaledFromReferencePixels) {
    Runtime rt;
    // 1080 / 720 and 1920 / 1280 both give a scale of 1.5 screen pixels to one reference pixel.
    rt.screenWidth = 1080;
    rt.screenHeight = 1920;
    std::vector<std::string> log;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    GameObject& corner = AddButton(canvas.transform(), "Corner", log, {100, 100});
    auto& rect = RectTransform::Of(corner);
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};  // 0..100 reference pixels, 0..150 screen pixels
    // 140 / 1.5 is about 93, inside the 100 wide button; 160 / 1.5 is about 107, outside it.
    // Unscaled, both points would miss.
    EXPECT_NE(UI::ButtonAt({140, 140}), nullptr);
    EXPECT_EQ(UI::ButtonAt({160, 140}), nullptr);
}

TEST(UIRouting, OverrideCanvasFormsItsOwnLayer) {
    Runtime rt;
    std::vector<std::string> log;
    GameObject& low = UI::CreateCanvas("Low", 0);
    GameObject& high = UI::CreateCanvas("High", 5);
    AddButton(high.transform(), "HighButton", log);
    // The popup is a child of Low, so without a layer of its own it would lie under High, whose
    // order is 5.
    GameObject& popup = UI::CreateRect("Popup", low.transform());
    RectTransform::Of(popup).StretchToParent();
    Canvas& layer = popup.AddComponent<Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = 9;
    AddButton(popup.transform(), "PopupButton", log);

    EXPECT_EQ(layer.EffectiveSortingOrder(), 9);
    EXPECT_EQ(UI::ButtonAt(CENTRE)->gameObject().name, "PopupButton");
    const std::vector<GameObject*> order = UI::DrawOrder();
    // The five are Low, High, HighButton, Popup and PopupButton: the popup's subtree leaves its
    // place under Low and follows everything in High.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0]->name, "Low");
    EXPECT_EQ(order[1]->name, "High");
    EXPECT_EQ(order[3]->name, "Popup") << "drawn with its own layer, after High";

    // Without the override the nested canvas falls back to Low's order 0 and its own 9 counts for
    // nothing, so High is on top again.
    layer.overrideSorting = false;
    EXPECT_EQ(layer.EffectiveSortingOrder(), 0);
    EXPECT_EQ(UI::ButtonAt(CENTRE)->gameObject().name, "HighButton");
}

TEST(UIRouting, DragOverAScrollViewScrollsAndCancelsThePress) {
    Runtime rt;
    std::vector<std::string> log;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    GameObject& view = UI::CreateRect("View", canvas.transform());
    RectTransform::Of(view).StretchToParent();
    view.AddComponent<Image>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = UI::CreateRect("Content", view.transform());
    RectTransform& c = RectTransform::Of(content);
    // The anchors span the parent's top edge: a width delta of 0 means as wide as the view, and
    // with the pivot at the top the content hangs down from there.
    c.anchorMin = {0, 1};
    c.anchorMax = {1, 1};
    c.pivot = {0.5f, 1};
    c.sizeDelta = {0, 2560};  // twice the view, top aligned
    scroll.content = c;
    Button& item = *AddButton(content.transform(), "Item", log, {720, 2560}).GetComponent<Button>();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    EXPECT_EQ(UI::Press(CENTRE), &item);
    UI::Drag(CENTRE + Vector2{0, 5});
    EXPECT_TRUE(item.pressed()) << "a small wobble is still a tap";
    UI::Drag(CENTRE + Vector2{0, 320});
    EXPECT_FALSE(item.pressed());
    EXPECT_NEAR(c.CanvasRect().yMax(), 1280 + 320, 1e-3f) << "the content follows the finger up";
    // The content can travel 2560 - 1280 = 1280, and 320 of that is a quarter. As 1 is the top,
    // the position becomes 1 - 0.25.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.75f, 1e-5f);
    // The finger is still over the tall item here, so it is the cancelled press and not the place
    // of the release that prevents the click.
    EXPECT_FALSE(UI::Release(CENTRE + Vector2{0, 320}));
    EXPECT_TRUE(log.empty());
}

// Queued touches, whoever queued them, reach the interface as the frame takes them: the pointer's
// touches press and release, and every touch of a finger that went down on an element is marked
// for the scene to leave alone, while a second finger elsewhere stays the scene's.
TEST(UIRouting, QueuedTouchesClickAndThoseThatBeganOnTheInterfaceAreMarkedTillTheyLift) {
    Runtime rt;
    std::vector<std::string> log;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    AddButton(canvas.transform(), "Ok", log);
    const Vector2 beside{40.0f, 40.0f};
    std::vector<Touch> seen;
    // Collects the touches after every frame, since the marks are checked later over the whole
    // gesture.
    auto frame = [&] {
        rt.Frame(1.0 / 60.0);
        seen.insert(seen.end(), rt.input.touches.begin(), rt.input.touches.end());
    };
    auto queue = [](int finger, Vector2 at, TouchPhase phase) { Input::QueueTouch({finger, at, phase}); };

    queue(0, CENTRE, TouchPhase::Began);
    queue(1, beside, TouchPhase::Began);
    // Finger 0 leaves the button and returns before lifting, while finger 1 does the reverse. A
    // mark that followed the current position would come out wrong for both in the middle touch.
    queue(0, beside, TouchPhase::Moved);
    queue(1, CENTRE, TouchPhase::Moved);
    queue(0, CENTRE, TouchPhase::Ended);
    queue(1, CENTRE, TouchPhase::Ended);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Ok"})) << "the first finger's tap clicks, the second finger's never";
    ASSERT_EQ(seen.size(), 6u);
    for (const Touch& t : seen)
        EXPECT_EQ(t.overUI, t.fingerId == 0) << "finger " << t.fingerId << " " << Input::PhaseName(t.phase);

    seen.clear();
    // The same finger id comes down again, now beside the button: the mark belongs to one contact
    // and must not carry over from the last.
    queue(0, beside, TouchPhase::Began);
    queue(0, CENTRE, TouchPhase::Ended);
    for (int i = 0; i < 2; ++i) frame();
    EXPECT_EQ(log.size(), 1u) << "a press that began beside the button is no click";
    for (const Touch& t : seen) EXPECT_FALSE(t.overUI) << "a finger is the scene's once it went down beside the interface";

    seen.clear();
    queue(0, CENTRE, TouchPhase::Began);
    queue(0, CENTRE, TouchPhase::Canceled);
    for (int i = 0; i < 2; ++i) frame();
    EXPECT_EQ(log.size(), 1u) << "a cancelled touch clicks nothing";
    for (const Touch& t : seen) EXPECT_TRUE(t.overUI);
}
