#include "desktop/ui/UiFrameBuilder.h"

#include <gtest/gtest.h>

#include "desktop/text/FontSet.h"
#include "desktop/text/Utf8.h"
#include "desktop/ui/VectorIcons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameScenes.h"
#include "game/scenes/MainSceneFixture.h"

namespace desktop {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// The box starts inside out so that the first vertex sets both corners. With no vertices it stays
// that way and the width is about -2e9, which fails a size check instead of passing as zero.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// A shape drawn last can be measured alone by starting at its first vertex. A NaN coordinate loses
// the comparisons in std::min and std::max and leaves the box as it was, so finite positions need
// a check of their own.
Bounds BoundsOf(const UiMesh& mesh, std::size_t from = 0) {
    Bounds b;
    for (std::size_t i = from; i < mesh.vertices().size(); ++i) {
        const UiVertex& v = mesh.vertices()[i];
        b.x0 = std::min(b.x0, v.x), b.y0 = std::min(b.y0, v.y), b.x1 = std::max(b.x1, v.x), b.y1 = std::max(b.y1, v.y);
    }
    return b;
}

// A 720x1280 canvas on a screen of the given size, and a builder with the game's font.
struct UiScene {
    // Members are built in this order and destroyed in reverse: the runtime is there before the
    // constructor makes the canvas and goes last, and the atlas exists before the builder that is
    // given it.
    engine::Runtime rt;
    GameObject* canvas = nullptr;
    GlyphAtlas atlas{FontSet::Default()->font()};
    UiFrameBuilder builder{atlas, FontSet::Default()->font()};
    UiMesh mesh;

    explicit UiScene(int width = 720, int height = 1280) {
        engine::Screen::SetSize(width, height);
        canvas = &engine::UI::CreateCanvas("Canvas");
    }
    // The size is static and would otherwise carry over into the next test.
    ~UiScene() { engine::Screen::SetSize(720, 1280); }

    // Anchors and pivot are all at the lower left, so position is the element's lower-left corner
    // measured from the parent's, in reference pixels with y upwards. Without a parent the element
    // goes straight on the canvas. Siblings draw in the order they are created.
    GameObject& Element(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
        GameObject& o = engine::UI::CreateRect(name, (parent ? parent : canvas)->transform());
        // This name hides the runtime member for the rest of the function.
        auto& rt = *o.GetComponent<engine::RectTransform>();
        rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return o;
    }
    // The result refers to the scene's single mesh, which the next Build replaces. Copy what must
    // outlive that call.
    const UiMesh& Build() {
        builder.Build(mesh);
        return mesh;
    }
};

// The scale is 1080 / 720 = 1920 / 1280 = 1.5, so the corner (100, 200) lands at (150, 300) and
// the 50x40 box becomes 75x60.
TEST(UiFrameBuilder, CanvasScalerMapsTheReferenceLayoutToTheScreen) {
    UiScene scene(1080, 1920);
    scene.Element("Box", {100.0f, 200.0f}, {50.0f, 40.0f}).AddComponent<engine::Image>().color = engine::Color::Hex(0xFF0000);
    const Bounds b = BoundsOf(scene.Build());
    EXPECT_FLOAT_EQ(b.x0, 150.0f);
    EXPECT_FLOAT_EQ(b.y0, 300.0f);
    EXPECT_FLOAT_EQ(b.width(), 75.0f);
    EXPECT_FLOAT_EQ(b.height(), 60.0f);
    EXPECT_FLOAT_EQ(scene.mesh.vertices()[0].r, 1.0f);
    EXPECT_LT(scene.mesh.vertices()[0].u, 0.0f);  // solid
}

// The group's 0.5 times the image's own 0.8 gives 0.4 on the child, although the group sits on the
// parent. At a group alpha of zero the subtree adds no vertices at all, not transparent ones.
TEST(UiFrameBuilder, CanvasGroupOpacityMultipliesDownTheTree) {
    UiScene scene;
    GameObject& panel = scene.Element("Panel", {0.0f, 0.0f}, {300.0f, 300.0f});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.5f;
    auto& image = scene.Element("Child", {10.0f, 10.0f}, {20.0f, 20.0f}, &panel).AddComponent<engine::Image>();
    image.color.a = 0.8f;
    scene.Build();
    ASSERT_FALSE(scene.mesh.vertices().empty());
    EXPECT_FLOAT_EQ(scene.mesh.vertices()[0].a, 0.4f);
    group.alpha = 0.0f;
    EXPECT_TRUE(scene.Build().vertices().empty());
}

TEST(UiFrameBuilder, ButtonsLookPressedAndDisabled) {
    UiScene scene;
    GameObject& b = scene.Element("Button", {100.0f, 100.0f}, {200.0f, 80.0f});
    b.AddComponent<engine::Image>();
    auto& button = b.AddComponent<engine::Button>();
    auto& label = scene.Element("Icon", {0.0f, 0.0f}, {40.0f, 40.0f}, &b).AddComponent<engine::Image>("icon/bomb");
    (void)label;
    // Each call rebuilds the mesh, so it sees the button's present state, and it returns a copy
    // that later builds leave alone. The first vertex belongs to the button's own background,
    // since a parent draws before its children.
    const auto firstColour = [&] { return scene.Build().vertices().front(); };
    EXPECT_FLOAT_EQ(firstColour().r, 1.0f);

    // The point is inside the button, which spans 100 to 300 across and 100 to 180 up, but to the
    // right of the icon, which ends at 140.
    ASSERT_EQ(engine::UI::Press({150.0f, 120.0f}), &button);
    EXPECT_FLOAT_EQ(firstColour().r, UiFrameBuilder::PRESSED_TINT);
    EXPECT_FLOAT_EQ(firstColour().a, 1.0f);
    // Ends the press without a click, so that the pressed tint plays no part in the disabled look
    // measured next.
    engine::UI::CancelPress();

    button.interactable = false;
    const UiVertex v = firstColour();
    EXPECT_FLOAT_EQ(v.r, UiFrameBuilder::DISABLED_TINT);
    EXPECT_FLOAT_EQ(v.a, UiFrameBuilder::DISABLED_ALPHA);
    // The icon on the button fades with it.
    float iconMaxAlpha = 0.0f;
    // The first six vertices are the two triangles of the background, so the icon starts at index
    // 6. Taking the maximum catches any icon vertex stronger than the disabled alpha and still
    // allows fainter ones.
    for (std::size_t i = 6; i < scene.mesh.vertices().size(); ++i) iconMaxAlpha = std::max(iconMaxAlpha, scene.mesh.vertices()[i].a);
    EXPECT_FLOAT_EQ(iconMaxAlpha, UiFrameBuilder::DISABLED_ALPHA);
}

// Each row is checked twice: the area shows how much is drawn and the bounds show on which side. A
// fill from the wrong origin or in the wrong direction can have the right area and still leave its
// rect.
TEST(UiFrameBuilder, FillAmountShowsThatShareOfTheImage) {
    struct Case {
        engine::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;   // radial fills cut by angle, not by area
        Rect within;  // where every vertex must lie, in a 100x100 rect at (100, 100)
    };
    // Radial areas are those of the swept angle cut off by the square. At 0.8 the sweep is 288
    // degrees and 72 are left out: 1250 for the first 45 degrees, and 50 x (50 - 50 tan 18°) / 2 =
    // 843.85 for the other 27. That leaves 10000 - 2093.85 = 7906.15.
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0, true, 0.3f, 3000.0f, {100, 100, 30, 100}},
        {engine::FillMethod::Horizontal, 1, true, 0.3f, 3000.0f, {170, 100, 30, 100}},
        {engine::FillMethod::Vertical, 0, true, 0.5f, 5000.0f, {100, 100, 100, 50}},
        {engine::FillMethod::Vertical, 1, true, 0.5f, 5000.0f, {100, 150, 100, 50}},
        {engine::FillMethod::Radial360, 2, true, 0.25f, 2500.0f, {150, 150, 50, 50}},   // from the top, clockwise
        {engine::FillMethod::Radial360, 2, false, 0.25f, 2500.0f, {100, 150, 50, 50}},  // counter-clockwise
        {engine::FillMethod::Radial360, 0, true, 0.5f, 5000.0f, {100, 100, 50, 100}},   // from the bottom
        {engine::FillMethod::Radial180, 0, true, 0.5f, 5000.0f, {100, 100, 50, 100}},
        // 30 degrees from the bottom-left corner, clockwise from the top: a triangle up the left side.
        {engine::FillMethod::Radial90, 0, true, 1.0f / 3.0f, 2886.75f, {100, 100, 57.8f, 100}},
        {engine::FillMethod::Radial360, 2, true, 0.8f, 7906.15f, {100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        // A new scene for each row keeps the mesh down to the one shape whose area is summed.
        UiScene scene;
        auto& image = scene.Element("Fill", {100.0f, 100.0f}, {100.0f, 100.0f}).AddComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        scene.Build();
        const std::string label = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin);
        EXPECT_NEAR(scene.mesh.SolidArea(), c.area, 5.0f) << label;
        const Bounds b = BoundsOf(scene.mesh);
        EXPECT_GE(b.x0, c.within.xMin() - 0.01f) << label;
        EXPECT_LE(b.x1, c.within.xMax() + 0.01f) << label;
        EXPECT_GE(b.y0, c.within.yMin() - 0.01f) << label;
        EXPECT_LE(b.y1, c.within.yMax() + 0.01f) << label;
    }
    UiScene empty;
    auto& image = empty.Element("Fill", {0.0f, 0.0f}, {100.0f, 100.0f}).AddComponent<engine::Image>();
    image.type = engine::ImageType::Filled;
    // An empty fill must add no triangles, so even a sliver of zero width would fail here.
    image.fillAmount = 0.0f;
    EXPECT_TRUE(empty.Build().vertices().empty());
}

TEST(UiFrameBuilder, ChineseLabelsDrawEveryCharacter) {
    const char* labels[] = {"最高分", "分数: 2048", "确定", "金币 ×3", "炸弹 爱心 龙卷风"};
    for (const char* s : labels) {
        SCOPED_TRACE(s);
        UiScene one;
        auto& text = one.Element("Label", {0.0f, 600.0f}, {720.0f, 80.0f}).AddComponent<engine::Text>(s);
        text.fontSize = 40;
        one.Build();
        EXPECT_EQ(one.builder.missingGlyphs(), 0);
        std::size_t visible = 0;
        // A space moves the pen but has no quad, while each other character takes two triangles.
        // "分数: 2048" has eight characters and seven visible ones, so 42 vertices.
        for (char32_t c : Utf8::Decode(s)) visible += c != U' ';
        EXPECT_EQ(one.mesh.vertices().size(), visible * 6);
        // A negative u would mean a solid box in place of a glyph from the atlas.
        for (const UiVertex& v : one.mesh.vertices()) EXPECT_GE(v.u, 0.0f);
        // Centred in the rect.
        const Bounds b = BoundsOf(one.mesh);
        // The rect's middle is 720 / 2 = 360 across and 600 + 80 / 2 = 640 up. The slack is there
        // because the drawn quads are measured, and these need not fill the line evenly.
        EXPECT_NEAR((b.x0 + b.x1) * 0.5f, 360.0f, 8.0f);
        EXPECT_NEAR((b.y0 + b.y1) * 0.5f, 640.0f, 12.0f);
    }
}

TEST(UiFrameBuilder, TextGrowsWithTheCanvasScale) {
    UiScene small(720, 1280);
    small.Element("Label", {0.0f, 0.0f}, {720.0f, 100.0f}).AddComponent<engine::Text>("128");
    // Measured before the second scene exists, because creating that one changes the shared screen
    // size and this label would then be built at the larger scale.
    const float smallHeight = BoundsOf(small.Build()).height();
    UiScene large(1440, 2560);
    large.Element("Label", {0.0f, 0.0f}, {720.0f, 100.0f}).AddComponent<engine::Text>("128");
    const float largeHeight = BoundsOf(large.Build()).height();
    EXPECT_NEAR(largeHeight / smallHeight, 2.0f, 0.15f);
}

TEST(UiFrameBuilder, ScrollViewClipsItsContentToTheViewport) {
    UiScene scene;
    GameObject& view = scene.Element("Scroll", {100.0f, 100.0f}, {200.0f, 300.0f});
    view.AddComponent<engine::Image>().color = engine::Color::Black();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    // The content runs from 100 - 500 = -400 to 600 up the screen, past both ends of the viewport
    // at 100 and 400, so it would show above and below if it were not clipped.
    GameObject& content = scene.Element("Content", {0.0f, -500.0f}, {200.0f, 1000.0f}, &view);
    scroll.content = content.GetComponent<engine::RectTransform>();
    content.AddComponent<engine::Image>();
    // A later sibling outside the view, drawn after the content, shows that the clip ends with the
    // scroll view's subtree.
    scene.Element("Outside", {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<engine::Image>();
    scene.Build();
    const auto& batches = scene.mesh.batches();
    // Stops the test here on a wrong count, as the lines below index three batches.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_FALSE(batches[0].clip.has_value());  // the view's own background
    ASSERT_TRUE(batches[1].clip.has_value());
    EXPECT_EQ(*batches[1].clip, (Rect{100.0f, 100.0f, 200.0f, 300.0f}));
    EXPECT_FALSE(batches[2].clip.has_value());
}

// Solid shapes and glyphs go in runs of their own, in the order drawn: a box, a label on it, and
// a box over the label make three batches, shapes without atlas texels and glyphs with them, so
// the shapes are drawn by the program that reads no texture.
TEST(UiFrameBuilder, SolidShapesAndGlyphsGoInBatchesOfTheirOwnInDrawOrder) {
    UiScene scene;
    scene.Element("Under", {0.0f, 0.0f}, {400.0f, 200.0f}).AddComponent<engine::Image>();
    engine::Text& text = scene.Element("Label", {0.0f, 0.0f}, {400.0f, 200.0f}).AddComponent<engine::Text>("128");
    text.fontSize = 60;
    scene.Element("Over", {50.0f, 50.0f}, {40.0f, 40.0f}).AddComponent<engine::Image>().sprite = "panel/rounded";
    scene.Build();

    std::vector<UiBatch> batches;
    for (const UiBatch& batch : scene.mesh.batches())
        if (batch.count > 0) batches.push_back(batch);
    ASSERT_EQ(batches.size(), 3u);
    const bool glyphs[] = {false, true, false};
    std::uint32_t next = 0;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        SCOPED_TRACE("batch " + std::to_string(b));
        EXPECT_EQ(batches[b].glyphs, glyphs[b]);
        EXPECT_EQ(batches[b].texture, 0u);
        EXPECT_EQ(batches[b].first, next) << "in the order drawn";
        next = batches[b].first + batches[b].count;
        for (std::uint32_t i = batches[b].first; i < next; ++i)
            ASSERT_EQ(scene.mesh.vertices()[i].u >= 0.0f, glyphs[b]) << "vertex " << i;
    }
    EXPECT_EQ(next, scene.mesh.vertices().size());
}

// A dialog's backdrop under its opaque card: the backdrop loses what the card hides (the card's
// middle, short of its rounded corners and its rim), so those pixels are shaded once. A card that
// lets the backdrop show through (its own colour, its group's fade, a part of it filled), is
// turned, is drawn before it or is a picture of a render texture hides nothing; one in a scroll
// view hides only what the view shows of it.
TEST(UiFrameBuilder, APlainRectLosesWhatAnOpaqueCardDrawnOverItHides) {
    // The card's middle: 600 × 760 less the corner radius (36) and a pixel at each side.
    constexpr float MIDDLE_WIDTH = 600.0f - 74.0f, MIDDLE_HEIGHT = 760.0f - 2.0f;
    const struct {
        const char* name;
        float cardAlpha = 1.0f;
        float groupAlpha = 1.0f;
        float fill = 1.0f;
        float turn = 0.0f;        // degrees
        bool cardFirst = false;   // the card drawn before the backdrop
        bool picture = false;     // the card a RawImage of a render texture
        float viewHeight = 0.0f;  // > 0: the card in a scroll view this tall, at the card's bottom
        float hidden = 0.0f;      // of the backdrop's area
    } cases[] = {
        {.name = "opaque card over it", .hidden = MIDDLE_WIDTH * MIDDLE_HEIGHT},
        {.name = "see-through card", .cardAlpha = 0.9f},
        {.name = "card in a fading group", .groupAlpha = 0.5f},
        {.name = "card filled in part", .fill = 0.99f},
        {.name = "turned card", .turn = 10.0f},
        {.name = "card under it", .cardFirst = true},
        {.name = "picture over it", .picture = true},
        // The view shows the card's bottom 300 pixels, the middle's from a pixel up.
        {.name = "card in a scroll view", .viewHeight = 300.0f, .hidden = MIDDLE_WIDTH * 299.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene scene;
        auto backdrop = [&] {
            scene.Element("Backdrop", {0.0f, 0.0f}, {720.0f, 1280.0f}).AddComponent<engine::Image>().color =
                engine::Color{0.0f, 0.0f, 0.0f, 0.6f};
        };
        if (!c.cardFirst) backdrop();
        GameObject* parent = nullptr;
        if (c.viewHeight > 0.0f) {
            parent = &scene.Element("View", {60.0f, 260.0f}, {600.0f, c.viewHeight});
            parent->AddComponent<engine::ScrollRect>();
        }
        GameObject& cardObject = scene.Element("Card", parent ? Vector2{0.0f, 0.0f} : Vector2{60.0f, 260.0f}, {600.0f, 760.0f}, parent);
        if (c.picture) {
            auto& picture = cardObject.AddComponent<engine::RawImage>();
            picture.texture = engine::RenderTexture::Create(64, 64);
        } else {
            auto& card = cardObject.AddComponent<engine::Image>();
            card.sprite = "panel/rounded";
            card.color = engine::Color{1.0f, 1.0f, 1.0f, c.cardAlpha};
            card.type = c.fill < 1.0f ? engine::ImageType::Filled : engine::ImageType::Simple;
            card.fillAmount = c.fill;
        }
        if (c.groupAlpha < 1.0f) cardObject.AddComponent<engine::CanvasGroup>().alpha = c.groupAlpha;
        cardObject.transform().SetLocalRotation(engine::AngleAxis(c.turn, engine::Vec3::forward));
        if (c.cardFirst) backdrop();
        scene.Build();

        // The backdrop's triangles are the black ones: the area they cover.
        const auto& v = scene.mesh.vertices();
        float backdropArea = 0.0f;
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            if (v[i].r == 0.0f && v[i].a == 0.6f)
                backdropArea +=
                    std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) * 0.5f;
        EXPECT_NEAR(backdropArea, 720.0f * 1280.0f - c.hidden, 1.0f);
    }
}

// A picture of a render texture is a batch of its own, keyed by the texture, inside the clip of
// its scroll view, with the texture's bottom row at the bottom; what follows is back on the atlas.
// Without a texture it draws nothing.
TEST(UiFrameBuilder, ARawImageDrawsItsTextureUprightInABatchOfItsOwn) {
    UiScene scene;
    GameObject& view = scene.Element("Scroll", {100.0f, 100.0f}, {200.0f, 300.0f});
    view.AddComponent<engine::ScrollRect>();
    auto& picture = scene.Element("Preview", {20.0f, 30.0f}, {130.0f, 130.0f}, &view).AddComponent<engine::RawImage>();
    picture.texture = engine::RenderTexture::Create(256, 256);
    // Takes the middle half of the texture's height, so v runs from 0.25 to 0.75 and a flip shows
    // up in the numbers.
    picture.uvRect = {0.0f, 0.25f, 1.0f, 0.5f};
    scene.Element("After", {0.0f, 0.0f}, {10.0f, 10.0f}, &view).AddComponent<engine::Image>();
    scene.Element("Empty", {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<engine::RawImage>();
    scene.Build();

    // A batch may hold no vertices, which draws nothing, so the comparison is between those with
    // content.
    std::vector<UiBatch> batches;
    for (const UiBatch& batch : scene.mesh.batches())
        if (batch.count > 0) batches.push_back(batch);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, picture.texture->id());
    EXPECT_EQ(batches[0].count, 6u);
    ASSERT_TRUE(batches[0].clip.has_value());
    EXPECT_EQ(*batches[0].clip, (Rect{100.0f, 100.0f, 200.0f, 300.0f}));
    EXPECT_EQ(batches[1].texture, 0u);
    EXPECT_EQ(batches[1].count, scene.mesh.vertices().size() - 6u) << "the rest, and nothing for the empty picture";
    // The rect is 120 … 250 across and 130 … 260 up.
    for (std::uint32_t i = 0; i < 6; ++i) {
        // Position is predicted from the texture coordinate and the coordinate from the position,
        // split at the middles 185 and 195. A mirrored or flipped picture therefore fails whatever
        // order the six corners come in.
        const UiVertex& v = scene.mesh.vertices()[i];
        EXPECT_FLOAT_EQ(v.x, v.u > 0.5f ? 250.0f : 120.0f);
        EXPECT_FLOAT_EQ(v.u, v.x > 185.0f ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(v.y, v.v > 0.5f ? 260.0f : 130.0f);
        EXPECT_FLOAT_EQ(v.v, v.y > 195.0f ? 0.75f : 0.25f) << "bottom of the rect, bottom of the texture";
    }
}

TEST(UiFrameBuilder, RotationTurnsTheElementAboutItsPivot) {
    UiScene scene;
    GameObject& bar = scene.Element("Bar", {300.0f, 600.0f}, {100.0f, 20.0f});
    // With the pivot in the middle, the position (300, 600) is the bar's centre and stays put as
    // the bar turns from 100x20 to 20x100. Turned about its lower-left corner, the bar would be
    // centred at 290 across.
    bar.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    bar.AddComponent<engine::Image>();
    bar.transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 90.0f));
    const Bounds b = BoundsOf(scene.Build());
    EXPECT_NEAR(b.width(), 20.0f, 1.5f);
    EXPECT_NEAR(b.height(), 100.0f, 1.5f);
    EXPECT_NEAR((b.x0 + b.x1) * 0.5f, 300.0f, 0.5f);
}

TEST(VectorIcons, EveryPictureDrawsInsideItsBox) {
    // The box is twice as wide as it is high and away from the origin, so a picture that stretches
    // or ignores the box's position is noticed.
    const Rect box{10.0f, 20.0f, 200.0f, 100.0f};
    for (const std::string& name : VectorIcons::Names()) {
        UiMesh mesh;
        ASSERT_TRUE(VectorIcons::Draw(mesh, name, box, engine::Color::White())) << name;
        const Bounds b = BoundsOf(mesh);
        EXPECT_GE(b.x0, box.xMin() - 1.0f) << name;
        EXPECT_LE(b.x1, box.xMax() + 1.0f) << name;
        EXPECT_GE(b.y0, box.yMin() - 7.0f) << name;  // the panel's shadow hangs below
        EXPECT_LE(b.y1, box.yMax() + 1.0f) << name;
        // Guards against a picture that reports success but draws next to nothing; the box itself
        // has an area of 20000.
        EXPECT_GT(mesh.SolidArea(), 800.0f) << name;
        // These pictures keep to a square of the box's shorter side, 100, with one pixel of slack.
        // The toggle is left out because its track is wider than it is high.
        if (name.starts_with("icon/") && name != "icon/toggle") {
            EXPECT_LE(b.width(), 101.0f) << name << " keeps its square";
        }
    }
    UiMesh mesh;
    // An unknown name returns false and leaves the mesh untouched, so a caller can still draw
    // something else in its place.
    EXPECT_FALSE(VectorIcons::Draw(mesh, "icon/none", box, engine::Color::White()));
    EXPECT_TRUE(mesh.vertices().empty());
}

TEST(UiFrameBuilder, UnknownSpriteDrawsAPlainRectAndIsLoggedOnce) {
    UiScene scene;
    // Drops lines logged by earlier tests, which the count below would otherwise include.
    engine::Log::Clear();
    scene.Element("A", {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<engine::Image>("icon/unheard");
    scene.Build();
    // The second build shows that the warning is not repeated. The mesh still has six vertices
    // afterwards, so a build replaces the old contents instead of adding to them.
    scene.Build();
    EXPECT_EQ(scene.mesh.vertices().size(), 6u);
    int lines = 0;
    for (const auto& line : engine::Log::Since(0)) lines += line.text.find("icon/unheard") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

TEST(UiFrameBuilder, ToggleSwitchShowsItsState) {
    UiScene scene;
    GameObject& o = scene.Element("Music", {100.0f, 100.0f}, {120.0f, 64.0f});
    o.AddComponent<engine::Image>("icon/toggle").color = engine::Color::Hex(0x2E9A4A);
    auto& toggle = o.AddComponent<engine::Toggle>();
    // The knob is the last white disc: its centre tells the side.
    const auto knobX = [&] {
        scene.Build();
        // The tail must be as long as the knob's own vertex list, nine for each segment of
        // SegmentsFor(28). If the knob is drawn with another size or edge, change this too, or
        // vertices of the track get into the measured box.
        const Bounds b = BoundsOf(scene.mesh, scene.mesh.vertices().size() - UiMesh::SegmentsFor(28.0f) * 9);
        return (b.x0 + b.x1) * 0.5f;
    };
    toggle.SetIsOnWithoutNotify(true);
    const float on = knobX();
    EXPECT_GT(scene.mesh.vertices().front().g, 0.5f);  // the track in the Image's green
    toggle.SetIsOnWithoutNotify(false);
    const float off = knobX();
    // The switch spans 100 to 220 across, so its middle is at 160 and the knob must be on the
    // right when on and on the left when off.
    EXPECT_GT(on, 160.0f);
    EXPECT_LT(off, 160.0f);
    EXPECT_LT(scene.mesh.vertices().front().g, 0.7f);
    // The Image's green has red 0.18 and green 0.60, too far apart for this tolerance, so the off
    // state must replace that colour and not just dim it.
    EXPECT_NEAR(scene.mesh.vertices().front().r, scene.mesh.vertices().front().g, 0.1f);  // grey
}

}  // namespace
}  // namespace desktop

// --- the game's own screens -------------------------------------------------------------------------

namespace desktop {
namespace {

class GameScreenText : public vextor_test::MainSceneFixture {};

// Every label of every scene the game has, shown or hidden, has every character in the face the
// UI draws with: no Chinese string of the game can come out as boxes or gaps.
TEST_F(GameScreenText, EveryLabelOfEverySceneIsCoveredByTheFont) {
    engine::Screen::SetSize(720, 1280);
    const Font* font = FontSet::Default()->font();
    ASSERT_NE(font, nullptr);
    GameScenes::RegisterAll(runtime);
    int scenes = 0, chinese = 0;
    for (const char* scene : {GameScenes::GAMEPLAY_SCENE_MAIN, GameScenes::MAIN_SCENE_START, GameScenes::SKINS,
                              GameScenes::GAMEPLAY_SCENE_NAME}) {
        // A scene that is not registered is passed over, which is why the number of scenes visited
        // is checked at the end.
        if (!runtime.HasScene(scene)) continue;
        SCOPED_TRACE(scene);
        ++scenes;
        runtime.LoadSceneNow(scene);
        // Lets the scene's objects start and run for half a second before their labels are read.
        Run(0.5);
        for (engine::GameObject* root : runtime.Roots()) {
            // The argument asks for inactive objects too, so labels of closed panels are covered.
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
                for (char32_t c : Utf8::Decode(text->text)) {
                    if (c == U' ' || c == U'\n') continue;
                    // Counts characters from U+3000 up, where CJK punctuation and ideographs lie.
                    // Without this count, scenes with empty labels would pass.
                    chinese += c >= 0x3000;
                    EXPECT_TRUE(font->HasGlyph(c))
                        << text->gameObject().name << ": U+" << std::hex << static_cast<unsigned>(c);
                }
            }
        }
        // Builds the scene for real as well, so the builder's own tally of missing glyphs must
        // agree with the lookup above.
        GlyphAtlas atlas(font);
        UiFrameBuilder builder(atlas, font);
        UiMesh mesh;
        builder.Build(mesh);
        EXPECT_EQ(builder.missingGlyphs(), 0);
    }
    EXPECT_GE(scenes, 1);  // the gameplay scene at least
    EXPECT_GT(chinese, 5);
}

using PowerUpButtons = vextor_test::MainSceneFixture;

// A power-up cooling down shades its round button, not the square around it, and the stock badge
// stays on top of the shade in its own colour.
TEST_F(PowerUpButtons, TheCooldownShadeIsRoundAndLiesUnderTheStockBadge) {
    engine::Screen::SetSize(720, 1280);
    Load();
    Run(0.2);
    const Font* font = FontSet::Default()->font();
    for (const char* button : {"Canvas/BombButton", "Canvas/HeartButton", "Canvas/TornadoButton"}) {
        SCOPED_TRACE(button);
        GameObject* overlay = runtime.FindByPath(std::string(button) + "/ColdDown");
        GameObject* badge = runtime.FindByPath(std::string(button) + "/Badge");
        ASSERT_TRUE(overlay && badge);
        auto* shade = overlay->GetComponent<engine::Image>();
        // The overlay is switched on and filled completely so that the whole shade is in the mesh.
        // It is switched off again after the build, so the next button is tested without this
        // one's shade.
        overlay->SetActive(true);
        shade->fillAmount = 1.0f;
        GlyphAtlas atlas(font);
        UiFrameBuilder builder(atlas, font);
        UiMesh mesh;
        builder.Build(mesh);
        overlay->SetActive(false);

        const Rect rect = overlay->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Color badgeColour = badge->GetComponent<engine::Image>()->color;
        const Rect badgeRect = badge->GetComponent<engine::RectTransform>()->ScreenRect();
        // The radius of the largest circle inside the overlay. A corner of the square is about
        // 1.41 times as far from the centre and fails the distance check.
        const float radius = std::min(rect.width, rect.height) * 0.5f;
        // The start value of firstBadge is one past the last index and means that no badge vertex
        // was found.
        std::size_t lastShade = 0, firstBadge = mesh.vertices().size();
        int shadeVertices = 0;
        for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
            const UiVertex& v = mesh.vertices()[i];
            // The shade is known by pure black at the overlay's own alpha. The rect test that
            // follows keeps out black parts elsewhere on the screen.
            const bool isShade = v.r == 0.0f && v.g == 0.0f && v.b == 0.0f && std::abs(v.a - shade->color.a) < 1e-3f;
            if (isShade && rect.Contains({v.x, v.y})) {
                ++shadeVertices;
                lastShade = i;
                EXPECT_LE(glm::length(Vector2{v.x, v.y} - rect.center()), radius + 1.0f) << "a corner of the square is shaded";
            }
            if (badgeRect.Contains({v.x, v.y}) && std::abs(v.r - badgeColour.r) < 1e-3f && std::abs(v.g - badgeColour.g) < 1e-3f &&
                std::abs(v.b - badgeColour.b) < 1e-3f)
                firstBadge = std::min(firstBadge, i);
        }
        EXPECT_GT(shadeVertices, 0);
        ASSERT_LT(firstBadge, mesh.vertices().size()) << "no badge drawn";
        // Vertex order is drawing order, so the badge is on top when its first vertex comes after
        // the last one of the shade.
        EXPECT_LT(lastShade, firstBadge) << "the shade is drawn over the badge";
    }
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// Puts a NaN position, a NaN fill amount and an enormous font size in one scene. The build must
// come through them with finite vertices and still draw the label that has a valid place.
TEST(UiFrameBuilder, BrokenNumbersDrawNothingStray) {
    UiScene scene;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameObject& broken = scene.Element("Broken", {nan, 0.0f}, {10.0f, 10.0f});
    broken.AddComponent<engine::Image>();
    broken.AddComponent<engine::Text>("分数");
    auto& fill = scene.Element("Fill", {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<engine::Image>();
    fill.type = engine::ImageType::Filled;
    fill.fillAmount = nan;
    auto& huge = scene.Element("Huge", {0.0f, 100.0f}, {100.0f, 100.0f}).AddComponent<engine::Text>("8");
    huge.fontSize = 1 << 30;
    scene.Build();
    // Looks at the vertices one by one, because BoundsOf would pass over a NaN without a trace.
    for (const UiVertex& v : scene.mesh.vertices()) {
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
    EXPECT_FALSE(scene.mesh.vertices().empty());  // the huge label still draws, at the largest size
}

}  // namespace
}  // namespace desktop
