#include "desktop/ui/UiRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "desktop/devpanel/DeveloperPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/scenes/SettingManager.h"

namespace desktop {
namespace {

// Half the 720x1280 reference canvas in both directions, so reference lengths are halved on
// screen.
constexpr int W = 360, H = 640;

// A hidden window with a GL 3.3 core context; tests skip where there is no display (test.sh
// runs the suite under Xvfb).
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // A failure at any step leaves the context null, which ok() reports. The attributes must be
    // set before the window is created, since SDL uses them to choose its pixel format and the
    // context version.
    GlWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("ui test", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
    }
    ~GlWindow() {
        // The context goes before the window it was created for.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return context != nullptr; }

    struct Pixel {
        int r, g, b;
    };
    // Counts y from the bottom, as GL and the engine's screen space do. Four bytes are read
    // because the format is RGBA, and alpha is dropped.
    Pixel At(int x, int y) const {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave the helper and the test would go on without a context.
#define REQUIRE_GL(win)                                                        \
    if (!(win).ok()) GTEST_SKIP() << "no display for a GL context: " << SDL_GetError()

// A GL window and a runtime with the screen at W × H, put back to the reference size after.
class UiOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(win);
        engine::Screen::SetSize(W, H);
    }
    void TearDown() override { engine::Screen::SetSize(720, 1280); }
    GlWindow win;
    engine::Runtime rt;
};

// An element of the canvas from its bottom-left corner, in reference pixels (720 × 1280).
engine::GameObject& Element(engine::GameObject& canvas, const char* name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject& o = engine::UI::CreateRect(name, canvas.transform());
    auto& r = *o.GetComponent<engine::RectTransform>();
    r.SetAnchors({0, 0}, {0, 0});
    r.pivot = {0, 0};
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return o;
}

// Draws into the back buffer (never presented); reading it back happens before any swap.
TEST_F(UiOnScreen, DrawsImagesAndChineseTextOverTheFrame) {
    engine::GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    // Reference pixels: half on this 360x640 screen.
    Element(canvas, "Box", {100, 200}, {200, 100}).AddComponent<engine::Image>().color = engine::Color::Hex(0xFF0000);
    auto& text = Element(canvas, "Label", {0, 800}, {720, 160}).AddComponent<engine::Text>("最高分");
    text.fontSize = 100;
    text.color = engine::Color::White();

    UiRenderer renderer;
    glViewport(0, 0, W, H);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // State a 3D pass might leave behind, which must survive the UI pass.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, W, H);
    glDisable(GL_BLEND);
    renderer.Draw(W, H);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);

    const auto inside = win.At(100, 125);  // the box spans (50..150, 100..150) in screen pixels
    EXPECT_GT(inside.r, 240);
    EXPECT_LT(inside.g, 10);
    const auto outside = win.At(20, 20);
    EXPECT_LT(outside.r, 10);
    EXPECT_GT(outside.g, 240);
    // The label's ink: white pixels in its band, none below it.
    int white = 0;
    std::vector<unsigned char> band(static_cast<std::size_t>(W) * 80 * 4);
    glReadPixels(0, 400, W, 80, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    for (std::size_t i = 0; i < band.size(); i += 4) white += band[i] > 200 && band[i + 1] > 200 && band[i + 2] > 200;
    EXPECT_GT(white, 300);
}

// A RawImage shows its render texture's slot of a shared sheet and nothing of the neighbouring
// slots, even magnified many times (where a read at the slot's edge would blend in the neighbour),
// tinted by its colour.
TEST_F(UiOnScreen, APictureShowsItsSlotOfTheSheetAndNothingOfItsNeighbours) {
    // A sheet of three 8 × 8 slots in a row, red, green and blue.
    constexpr int SLOT = 8;
    std::vector<unsigned char> texels(static_cast<std::size_t>(SLOT * 3 * SLOT * 4));
    for (int y = 0; y < SLOT; ++y)
        for (int x = 0; x < SLOT * 3; ++x) {
            unsigned char* t = &texels[static_cast<std::size_t>((y * SLOT * 3 + x) * 4)];
            t[x / SLOT] = 255;
            t[3] = 255;
        }
    GLuint sheet = 0;
    glGenTextures(1, &sheet);
    glBindTexture(GL_TEXTURE_2D, sheet);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SLOT * 3, SLOT, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);

    engine::GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    // Reference pixels: 50 … 250 on this screen.
    auto& picture = Element(canvas, "Picture", {100, 100}, {400, 400}).AddComponent<engine::RawImage>();
    picture.texture = engine::RenderTexture::Create(SLOT, SLOT);
    picture.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};

    UiRenderer renderer;
    renderer.SetTextureSource([&](std::uint64_t id) {
        return id == picture.texture->id() ? TargetRegion{sheet, SLOT, 0, SLOT, SLOT, SLOT * 3, SLOT} : TargetRegion{};
    });
    glViewport(0, 0, W, H);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Draw(W, H);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Across the whole picture, its edges included: the middle slot's green alone.
    for (int x : {50, 51, 150, 248, 249})
        for (int y : {50, 51, 150, 248, 249}) {
            const auto p = win.At(x, y);
            EXPECT_LT(p.r, 8) << x << "," << y;
            EXPECT_GT(p.g, 245) << x << "," << y;
            EXPECT_LT(p.b, 8) << x << "," << y;
        }
    EXPECT_LT(win.At(40, 150).g, 10) << "nothing outside the picture's rect";
    glDeleteTextures(1, &sheet);
}

// Shapes in full colour and see-through ones over each other keep their order and their mixing
// (the large full-colour ones are drawn without blending): a red rect, a half blue one over its
// right part, a white panel over both, and half black over everything, on green.
TEST_F(UiOnScreen, FullColourAndSeeThroughShapesMixInTheOrderDrawn) {
    engine::GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    auto shape = [&](engine::Vector2 at, engine::Vector2 size, engine::Color colour, const char* sprite) {
        auto& image = Element(canvas, "Shape", at, size).AddComponent<engine::Image>();
        image.color = colour;
        image.sprite = sprite;
    };
    shape({100, 100}, {400, 400}, engine::Color{1, 0, 0, 1}, "");
    shape({300, 100}, {400, 400}, engine::Color{0, 0, 1, 0.5f}, "");
    shape({200, 200}, {400, 400}, engine::Color::White(), "panel/rounded");
    shape({0, 0}, {720, 1280}, engine::Color{0, 0, 0, 0.5f}, "");

    UiRenderer renderer;
    glViewport(0, 0, W, H);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    renderer.Draw(W, H);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    const struct {
        int x, y;
        GlWindow::Pixel want;
    } points[] = {
        {75, 75, {128, 0, 0}},      // red
        {200, 75, {64, 0, 64}},     // red under half blue
        {320, 75, {0, 64, 64}},     // green under half blue
        {200, 200, {128, 128, 128}},  // the white panel over both
        {20, 600, {0, 128, 0}},     // green
    };
    for (const auto& p : points) {
        const auto seen = win.At(p.x, p.y);
        EXPECT_NEAR(seen.r, p.want.r, 2) << p.x << "," << p.y;
        EXPECT_NEAR(seen.g, p.want.g, 2) << p.x << "," << p.y;
        EXPECT_NEAR(seen.b, p.want.b, 2) << p.x << "," << p.y;
    }
}

// The panel needs a SettingManager created with its second argument true. No manager, or one
// created with false, keeps it hidden, and one click on developBtn hides it again. A frame is
// stepped after managers are created or destroyed, before the answer is read.
TEST(DeveloperPanel, ShowsOnlyInAGameplaySceneStartedWithDeveloper) {
    engine::Runtime rt;
    EXPECT_FALSE(DeveloperPanel::ShouldShow());
    engine::GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    SettingManager& off = SettingManager::Create(canvas.transform(), false, nullptr, nullptr);
    rt.Frame(0.02);
    EXPECT_FALSE(DeveloperPanel::ShouldShow());
    engine::Destroy(&off.gameObject());
    rt.Frame(0.02);
    SettingManager& on = SettingManager::Create(canvas.transform(), true, nullptr, nullptr);
    rt.Frame(0.02);
    EXPECT_TRUE(DeveloperPanel::ShouldShow());
    on.developBtn->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(DeveloperPanel::ShouldShow());
}

TEST(DeveloperPanel, DrawsTheBlocksAndKeepsTheGlState) {
    GlWindow win;
    REQUIRE_GL(win);
    engine::Runtime rt;
    engine::Screen::SetSize(W, H);
    engine::GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    SettingManager::Create(canvas.transform(), true, nullptr, nullptr);
    rt.Frame(0.02);
    DeveloperPanel panel;
    ASSERT_TRUE(panel.Init(win.window, win.context));
    // Black, so that any brightness read back below comes from the panel.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    for (int i = 0; i < 2; ++i) panel.Draw();  // the first frame lays the window out
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // The window's background shows near its top-left corner, a fifth of the way down.
    const auto p = win.At(20, H - H / 5 - 20);
    EXPECT_GT(p.r + p.g + p.b, 30);
    engine::Screen::SetSize(720, 1280);
}

}  // namespace
}  // namespace desktop
