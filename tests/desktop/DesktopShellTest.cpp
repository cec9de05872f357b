// The shell in-process, on a real window: what a frame draws, and the window's life as the game
// sees it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/scenes/RenderCheckScene.h"
#include "desktop/DesktopShell.h"
#include "desktop/VirtualDisplay.h"
#include "desktop/gfx/MeshFactory.h"
#include "desktop/gfx/SceneRenderer.h"
#include "desktop/gfx/Screenshot.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/EventManager.h"
#include "game/play/Pool_Manager.h"
#include "game/presentation/SkinLooks.h"
#include "game/scenes/MainSceneFixture.h"

namespace desktop {
namespace {

class PauseProbe : public engine::Behaviour {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vextor::test::VirtualDisplay::OpenShell(shell, false));
    }
    engine::Runtime runtime;
    DesktopShell shell;
};

void Push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

TEST_F(Shell, MinimisingPausesTheGameOnceAndRestoringResumesIt) {
    auto& probe = engine::GameObject::Create("Probe").AddComponent<PauseProbe>();
    runtime.Frame(1.0 / 60.0);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(shell.PumpEvents(true));
    Push(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(shell.PumpEvents(true));
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));
    // The driver's frames are its own: the window's state does not reach the game then.
    Push(SDL_WINDOWEVENT_MINIMIZED);
    shell.PumpEvents(false);
    EXPECT_EQ(probe.calls.size(), 2u);
}

TEST_F(Shell, ClosingTheWindowEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(shell.PumpEvents(true));
}

TEST_F(Shell, AFrameOfTheSceneDrawsEveryMeshAndTheLabelsInView) {
    runtime.RegisterScene(vextor::RenderCheckScene::NAME, vextor::RenderCheckScene::Build);
    runtime.LoadSceneNow(vextor::RenderCheckScene::NAME);
    runtime.Frames(5, 1.0 / 60.0);
    FramePixels frame = shell.ReadFrame();
    const auto& stats = shell.stats();
    int renderers = 0;
    std::set<std::tuple<engine::MeshKind, std::string, engine::MaterialPattern, bool>> looks;
    for (engine::GameObject* root : runtime.Roots())
        for (engine::MeshRenderer* mr : root->GetComponentsInChildren<engine::MeshRenderer>()) {
            ++renderers;
            const auto pattern = mr->sharedMaterial ? mr->sharedMaterial->pattern : engine::MaterialPattern::None;
            looks.insert({mr->mesh, mr->meshName, pattern, mr->wear > 0.0f});
        }
    EXPECT_EQ(stats.meshes, renderers) << "every mesh of the scene is drawn";
    EXPECT_GT(stats.labels, 2 * vextor::RenderCheckScene::NUMBERED_CUBES) << "the faces towards the camera";
    EXPECT_LT(stats.labels, 6 * vextor::RenderCheckScene::NUMBERED_CUBES) << "not the faces turned away";
    EXPECT_GT(stats.particles, 0);
    // One draw per mesh and look, and one each for the labels, the effects and the labels over the
    // scene: not one per object.
    EXPECT_LE(stats.drawCalls, static_cast<int>(looks.size()) + 3);
    EXPECT_LT(stats.drawCalls, stats.meshes / 2);
    ASSERT_GT(frame.width, 0);
    const std::uint8_t* sky = frame.AtScreen(0, frame.height - 1);
    const engine::Color bg = engine::Color::Hex(vextor::RenderCheckScene::BACKGROUND_COLOR);
    EXPECT_NEAR(sky[0], bg.r * 255.0f, 1.5f);
    EXPECT_NEAR(sky[1], bg.g * 255.0f, 1.5f);
    EXPECT_NEAR(sky[2], bg.b * 255.0f, 1.5f);
}

// The scene is where a new look is first seen: every pattern the renderer knows (a pattern is
// known by its name) and every skin mesh is on a mesh in view.
TEST_F(Shell, TheSceneShowsEveryLookAndEverySkinMesh) {
    runtime.RegisterScene(vextor::RenderCheckScene::NAME, vextor::RenderCheckScene::Build);
    runtime.LoadSceneNow(vextor::RenderCheckScene::NAME);
    runtime.Frames(2, 1.0 / 60.0);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    std::set<engine::MaterialPattern> patterns;
    std::set<int> skinMeshes;
    for (engine::GameObject* root : runtime.Roots())
        for (engine::MeshRenderer* mr : root->GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Vector3 at = camera->WorldToScreenPoint(mr->transform().position());
            if (at.z <= 0.0f || at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(camera->pixelWidth()) ||
                at.y >= static_cast<float>(camera->pixelHeight()))
                continue;
            if (mr->sharedMaterial) patterns.insert(mr->sharedMaterial->pattern);
            if (mr->mesh == engine::MeshKind::Custom) skinMeshes.insert(MeshFactory::SkinMeshType(mr->meshName));
        }
    for (int i = 0; i <= static_cast<int>(engine::LAST_MATERIAL_PATTERN); ++i) {
        const auto pattern = static_cast<engine::MaterialPattern>(i);
        EXPECT_TRUE(patterns.count(pattern)) << engine::MaterialPatternName(pattern) << " is not shown";
    }
    for (int type = 1; type <= SkinLooks::AlternativeMeshes(); ++type)
        EXPECT_TRUE(skinMeshes.count(type)) << SkinLooks::MeshName(type) << " is not shown";
}

// The gameplay scene on a real window, for what its frames cost.
class GameplayShell : public vextor_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        ASSERT_TRUE(vextor::test::VirtualDisplay::OpenShell(shell, true));
        Load();
        Run(1.0);
        ASSERT_NE(Pool_Manager::instance, nullptr);
    }
    // A layer of cubes between the line and the far wall at height `y`: a row of numbered cubes and
    // a row each of wood, iron and rock, every other one worn.
    void AddLayer(float y) {
        const Cube::Type types[] = {Cube::Type::NORMAL, Cube::Type::HEAVY, Cube::Type::HEAVY, Cube::Type::HEAVY};
        const Cube::HEAVY_TYPE kinds[] = {Cube::HEAVY_TYPE::NONE, Cube::HEAVY_TYPE::WOOD, Cube::HEAVY_TYPE::IRON,
                                          Cube::HEAVY_TYPE::ROCK};
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 8; ++i) {
                const engine::Vector3 at{-3.85f + 1.1f * static_cast<float>(i), y,
                                         data.field.lineZ + 0.9f + 1.1f * static_cast<float>(row)};
                Cube* c = Make(at, types[row]);
                if (!c) continue;
                if (types[row] == Cube::Type::NORMAL) {
                    // No two alike anywhere in the pile: nothing merges, so no labels or bursts come and go.
                    c->SetValue(2 << (i + 8 * static_cast<int>(y)));
                    continue;
                }
                c->SetSpecial(kinds[row]);
                if (i % 2 && !c->meshRenderer.empty()) c->meshRenderer[0]->wear = 0.5f;
            }
    }
    Cube* Make(const engine::Vector3& at, Cube::Type type) {
        engine::GameObject* o = Pool_Manager::instance->GetCube(at, engine::IdentityRotation(), false, type);
        return o ? o->GetComponent<Cube>() : nullptr;
    }
    DesktopShell shell;
};

TEST_F(GameplayShell, DrawCallsDoNotGrowWithTheCubesOnTheField) {
    AddLayer(0.5f);
    runtime.Frame(FRAME);
    shell.Draw();
    const SceneRenderer::Stats few = shell.stats();
    // A pile: two more layers on top.
    AddLayer(1.5f);
    AddLayer(2.5f);
    runtime.Frame(FRAME);
    shell.Draw();
    const SceneRenderer::Stats many = shell.stats();
    EXPECT_GE(many.meshes, few.meshes + 48);
    EXPECT_EQ(many.drawCalls, few.drawCalls) << few.meshes << " meshes, then " << many.meshes;
}

// The renderer draws its warm-up into the back buffer before each early frame clears it: none of
// it may show, and none of the state it sets may change how the frame itself draws.
TEST_F(GameplayShell, FramesDrawnWhileTheRendererWarmsUpLookLikeTheFramesAfterIt) {
    AddLayer(0.5f);
    runtime.Frame(FRAME);
    const FramePixels first = shell.ReadFrame();
    ASSERT_GT(first.width, 0);
    for (int i = 0; i < 20; ++i) {
        const FramePixels later = shell.ReadFrame();
        ASSERT_EQ(later.rgba.size(), first.rgba.size());
        std::size_t differ = 0;
        for (std::size_t p = 0; p < first.rgba.size(); ++p) differ += later.rgba[p] != first.rgba[p];
        EXPECT_EQ(differ, 0u) << "frame " << i + 1 << " after the first";
    }
}

// Under the new-cube reward panel's card, which the UI paints in full colour, the field is left
// unshaded, and the frame is still the one drawn with all of the field shaded.
TEST_F(GameplayShell, TheFieldUnderADialogsCardIsLeftUnshadedAndTheFrameLooksTheSame) {
    AddLayer(0.5f);
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowAchievementPanel,
                                                         Zephyn::EventParams{std::string("合成新方块！"), std::string("32"), 100, 0});
    Run(1.0);
    engine::GameObject* card = engine::GameObject::Find("Card");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->activeInHierarchy());
    const engine::Rect cardRect = card->GetComponent<engine::RectTransform>()->ScreenRect();

    SceneRenderer scene(nullptr);
    ASSERT_TRUE(scene.Init());
    UiRenderer ui;
    const int w = shell.window().drawableWidth(), h = shell.window().drawableHeight();
    auto frame = [&](bool holdOut, bool withUi) {
        ui.Prepare();
        scene.Render(w, h, holdOut ? ui.Hidden() : std::vector<engine::Rect>{});
        if (withUi) ui.Draw(w, h);
        glFinish();
        return Screenshot::Read(w, h);
    };
    // Until the renderer's warm-up has made every look the field wears.
    FramePixels shaded = frame(false, true);
    for (int i = 0; i < 200; ++i) {
        FramePixels next = frame(false, true);
        const bool same = next.rgba == shaded.rgba;
        shaded = std::move(next);
        if (same && i > 30) break;
    }
    ASSERT_GT(shaded.width, 0);

    const FramePixels held = frame(true, true);
    std::size_t differ = 0;
    for (std::size_t p = 0; p < shaded.rgba.size(); ++p) differ += held.rgba[p] != shaded.rgba[p];
    EXPECT_EQ(differ, 0u) << "bytes that differ from the frame with all of the field shaded";

    // The field alone: under the card's middle only the sky's colour, where it showed the field.
    const FramePixels fieldHeld = frame(true, false), field = frame(false, false);
    const engine::Color sky = engine::Camera::main()->backgroundColor;
    auto isSky = [&](const FramePixels& f, int x, int y) {
        const std::uint8_t* p = f.AtScreen(x, y);
        return std::abs(p[0] - sky.r * 255.0f) <= 1.5f && std::abs(p[1] - sky.g * 255.0f) <= 1.5f && std::abs(p[2] - sky.b * 255.0f) <= 1.5f;
    };
    int points = 0, skyHeld = 0, skyShaded = 0;
    for (float fy = 0.2f; fy < 0.81f; fy += 0.1f)
        for (float fx = 0.2f; fx < 0.81f; fx += 0.1f) {
            const int x = static_cast<int>(cardRect.xMin() + fx * cardRect.width), y = static_cast<int>(cardRect.yMin() + fy * cardRect.height);
            ++points;
            skyHeld += isSky(fieldHeld, x, y);
            skyShaded += isSky(field, x, y);
        }
    EXPECT_EQ(skyHeld, points);
    EXPECT_LT(skyShaded, points / 2) << "the field shows there when drawn in full";
}

}  // namespace
}  // namespace desktop
