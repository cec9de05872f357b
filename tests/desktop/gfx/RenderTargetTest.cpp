// Cameras that draw into render textures, as the renderer does them on a real GL context: each
// into its own slot of a shared sheet with its own background, seeing only what stands near it,
// before the screen; a texture's slot goes when the texture does, the sheet with the last one.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "desktop/DesktopShell.h"
#include "desktop/VirtualDisplay.h"
#include "desktop/gfx/SceneRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace desktop {
namespace {

using engine::Color;

constexpr int SIDE = 64;

struct Rgb {
    int r, g, b;
};

// A pixel of a render texture's picture, x and y from its slot's bottom-left.
Rgb TexturePixel(const TargetRegion& region, int x, int y) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(region.sheetWidth) * region.sheetHeight * 4);
    glBindTexture(GL_TEXTURE_2D, region.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const unsigned char* p = &pixels[(static_cast<std::size_t>(region.y + y) * region.sheetWidth + region.x + x) * 4];
    return {p[0], p[1], p[2]};
}

bool Near(Rgb seen, Color want, int tolerance = 8) {
    return std::abs(seen.r - static_cast<int>(want.r * 255.0f + 0.5f)) <= tolerance &&
           std::abs(seen.g - static_cast<int>(want.g * 255.0f + 0.5f)) <= tolerance &&
           std::abs(seen.b - static_cast<int>(want.b * 255.0f + 0.5f)) <= tolerance;
}

// Dominant channel: what a lit cube of a pure colour still shows.
char Dominant(Rgb c) { return c.r > c.g && c.r > c.b ? 'r' : c.g > c.b ? 'g' : 'b'; }

class RenderTargets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vextor::test::VirtualDisplay::OpenShell(shell, true));
        ASSERT_TRUE(renderer.Init());
        engine::GameObject& screen = engine::GameObject::Create("Main Camera");
        screen.tag = "MainCamera";
        screen.AddComponent<engine::Camera>().backgroundColor = SCREEN;
    }

    // A camera 4 units behind a cube of `cube`'s colour at `at`, drawing into a texture of its own.
    engine::Camera& Rig(const engine::Vector3& at, Color background, Color cube) {
        engine::GameObject& eye = engine::GameObject::Create("Camera");
        eye.transform().SetPosition(at + engine::Vector3(0.0f, 0.0f, -4.0f));
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.backgroundColor = background;
        camera.farClipPlane = 12.0f;
        camera.targetTexture = engine::RenderTexture::Create(SIDE, SIDE);
        engine::GameObject& box = engine::GameObject::Create("Cube");
        box.transform().SetPosition(at);
        box.AddComponent<engine::MeshRenderer>().sharedMaterial = engine::Material::Create("look", cube);
        return camera;
    }

    void Draw() {
        runtime.Frame(1.0 / 60.0);
        renderer.Render(shell.window().drawableWidth(), shell.window().drawableHeight());
        glFinish();
    }

    static constexpr Color SCREEN{0.1f, 0.1f, 0.1f, 1.0f};
    engine::Runtime runtime;
    DesktopShell shell;
    SceneRenderer renderer{nullptr};
};

TEST_F(RenderTargets, EachCameraDrawsItsOwnCubeOnItsOwnBackgroundIntoItsOwnSlot) {
    const Color pink = Color::Hex(0xF0B0C0), sky = Color::Hex(0xB0D0F0);
    engine::Camera& a = Rig({0.0f, -2000.0f, 0.0f}, pink, Color::Hex(0x10E010));
    engine::Camera& b = Rig({100.0f, -2000.0f, 0.0f}, sky, Color::Hex(0xE01010));
    Draw();

    const TargetRegion ta = renderer.TargetTexture(a.targetTexture->id()), tb = renderer.TargetTexture(b.targetTexture->id());
    ASSERT_TRUE(ta);
    ASSERT_TRUE(tb);
    EXPECT_EQ(ta.texture, tb.texture) << "one sheet for textures of one size";
    EXPECT_FALSE(ta.x == tb.x && ta.y == tb.y) << "each in a slot of its own";
    EXPECT_EQ(ta.width, SIDE);
    EXPECT_EQ(ta.height, SIDE);
    // Each slot's own background at its corners (a neighbour's colour would show at the shared
    // edge), and its own cube in the middle.
    for (int x : {0, SIDE - 1})
        for (int y : {0, SIDE - 1}) {
            EXPECT_TRUE(Near(TexturePixel(ta, x, y), pink)) << x << "," << y;
            EXPECT_TRUE(Near(TexturePixel(tb, x, y), sky)) << x << "," << y;
        }
    EXPECT_EQ(Dominant(TexturePixel(ta, SIDE / 2, SIDE / 2)), 'g');
    EXPECT_EQ(Dominant(TexturePixel(tb, SIDE / 2, SIDE / 2)), 'r');

    // Each preview took only its own cube, and the screen, far from both, neither.
    EXPECT_EQ(renderer.stats().views, 3);
    EXPECT_EQ(renderer.stats().meshes, 2);
    unsigned char screen[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, screen);
    EXPECT_TRUE(Near({screen[0], screen[1], screen[2]}, SCREEN)) << "the screen drawn last, by its own camera";
}

// A camera that stops drawing keeps its last picture while the others are drawn again around it,
// and a sheet that must grow for more textures keeps what its slots hold.
TEST_F(RenderTargets, APictureStaysAsDrawnWhileItsCameraIsOffAndTheSheetGrows) {
    const Color pink = Color::Hex(0xF0B0C0), sky = Color::Hex(0xB0D0F0);
    engine::Camera& a = Rig({0.0f, -2000.0f, 0.0f}, pink, Color::Hex(0x10E010));
    engine::Camera& b = Rig({100.0f, -2000.0f, 0.0f}, sky, Color::Hex(0xE01010));
    Draw();
    a.SetEnabled(false);
    b.backgroundColor = Color::Hex(0xF0F0A0);
    // More rigs than one row holds: the sheet gets rows.
    std::vector<engine::Camera*> more;
    for (int i = 2; i < 7; ++i) more.push_back(&Rig({100.0f * static_cast<float>(i), -2000.0f, 0.0f}, sky, Color::Hex(0x1010E0)));
    Draw();

    const TargetRegion ta = renderer.TargetTexture(a.targetTexture->id());
    ASSERT_TRUE(ta);
    EXPECT_TRUE(Near(TexturePixel(ta, 1, 1), pink)) << "the picture of a camera that stopped, as it was";
    EXPECT_EQ(Dominant(TexturePixel(ta, SIDE / 2, SIDE / 2)), 'g');
    EXPECT_TRUE(Near(TexturePixel(renderer.TargetTexture(b.targetTexture->id()), 1, 1), Color::Hex(0xF0F0A0)));
    for (engine::Camera* c : more) {
        const TargetRegion r = renderer.TargetTexture(c->targetTexture->id());
        ASSERT_TRUE(r);
        EXPECT_EQ(r.texture, ta.texture);
        EXPECT_EQ(Dominant(TexturePixel(r, SIDE / 2, SIDE / 2)), 'b');
    }
    EXPECT_EQ(renderer.stats().views, 7);
}

TEST_F(RenderTargets, ATexturesSlotGoesWithTheTextureAndTheSheetWithTheLast) {
    engine::Camera& a = Rig({0.0f, -2000.0f, 0.0f}, Color::Hex(0xF0B0C0), Color::Hex(0x10E010));
    engine::Camera& b = Rig({100.0f, -2000.0f, 0.0f}, Color::Hex(0xB0D0F0), Color::Hex(0xE01010));
    Draw();
    const std::uint64_t idB = b.targetTexture->id();
    const TargetRegion ta = renderer.TargetTexture(a.targetTexture->id());
    ASSERT_TRUE(glIsTexture(ta.texture));

    b.targetTexture.reset();
    Draw();
    EXPECT_FALSE(renderer.TargetTexture(idB));
    EXPECT_EQ(renderer.TargetTexture(a.targetTexture->id()).texture, ta.texture) << "made once, kept while a texture lives";
    EXPECT_EQ(renderer.stats().views, 2);

    // A new texture takes the free slot again.
    engine::Camera& c = Rig({200.0f, -2000.0f, 0.0f}, Color::Hex(0xB0D0F0), Color::Hex(0xE01010));
    Draw();
    const TargetRegion tc = renderer.TargetTexture(c.targetTexture->id());
    EXPECT_EQ(tc.texture, ta.texture);
    EXPECT_EQ(tc.sheetWidth, ta.sheetWidth);
    EXPECT_EQ(tc.sheetHeight, ta.sheetHeight) << "no growth for a slot that was freed";

    a.targetTexture.reset();
    c.targetTexture.reset();
    Draw();
    EXPECT_FALSE(glIsTexture(ta.texture)) << "deleted once nothing holds a texture of it";
}

}  // namespace
}  // namespace desktop
