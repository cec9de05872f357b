// The shell in-process, on a real window: what a frame draws, and the window's life as the game
// sees it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "game/scenes/RenderCheckScene.h"
#include "desktop/DesktopShell.h"
#include "desktop/VirtualDisplay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/Pool_Manager.h"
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
        std::string error;
        ASSERT_TRUE(vextor::test::VirtualDisplay::Ensure(error)) << error;
        DesktopShell::Options options;
        options.audio = false;
        options.vsync = false;
        ASSERT_TRUE(shell.Open(options));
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
    // Floor, lane, three walls, forty numbered cubes, six looks, the waiting and the flying cube.
    EXPECT_EQ(stats.meshes, 5 + vextor::RenderCheckScene::NUMBERED_CUBES + 6 + 2);
    EXPECT_GT(stats.labels, 2 * vextor::RenderCheckScene::NUMBERED_CUBES) << "the faces towards the camera";
    EXPECT_LT(stats.labels, 6 * vextor::RenderCheckScene::NUMBERED_CUBES) << "not the faces turned away";
    EXPECT_GT(stats.particles, 0);
    // One draw per mesh and look (nine here) plus labels and effects, not one per object.
    EXPECT_LT(stats.drawCalls, stats.meshes / 4);
    ASSERT_GT(frame.width, 0);
    const std::uint8_t* sky = frame.AtScreen(0, frame.height - 1);
    const engine::Color bg = engine::Color::Hex(vextor::RenderCheckScene::BACKGROUND_COLOR);
    EXPECT_NEAR(sky[0], bg.r * 255.0f, 1.5f);
    EXPECT_NEAR(sky[1], bg.g * 255.0f, 1.5f);
    EXPECT_NEAR(sky[2], bg.b * 255.0f, 1.5f);
}

// The gameplay scene on a real window, for what its frames cost.
class GameplayShell : public vextor_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        std::string error;
        ASSERT_TRUE(vextor::test::VirtualDisplay::Ensure(error)) << error;
        DesktopShell::Options options;
        options.audio = false;
        options.vsync = false;
        options.hidden = true;
        ASSERT_TRUE(shell.Open(options));
        Load();
        Run(1.0);
        ASSERT_NE(Pool_Manager::instance, nullptr);
    }
    // A row of cubes of each kind: numbered, and wood, iron and rock, some of them worn.
    void AddRows(float z) {
        for (int i = 0; i < 8; ++i) {
            const float x = -3.5f + static_cast<float>(i);
            if (Cube* c = Make({x, 0.5f, z}, Cube::Type::NORMAL)) c->SetValue(2 << i);
            const Cube::HEAVY_TYPE kinds[] = {Cube::HEAVY_TYPE::WOOD, Cube::HEAVY_TYPE::IRON, Cube::HEAVY_TYPE::ROCK};
            for (int k = 0; k < 3; ++k) {
                Cube* c = Make({x, 0.5f, z + 1.3f * static_cast<float>(k + 1)}, Cube::Type::HEAVY);
                if (!c) continue;
                c->SetSpecial(kinds[k]);
                if (i % 2 && !c->meshRenderer.empty()) c->meshRenderer[0]->wear = 0.5f;
            }
        }
    }
    Cube* Make(const engine::Vector3& at, Cube::Type type) {
        engine::GameObject* o = Pool_Manager::instance->GetCube(at, engine::IdentityRotation(), false, type);
        return o ? o->GetComponent<Cube>() : nullptr;
    }
    DesktopShell shell;
};

TEST_F(GameplayShell, DrawCallsDoNotGrowWithTheCubesOnTheField) {
    AddRows(-6.2f);
    runtime.Frame(FRAME);
    shell.Draw();
    const SceneRenderer::Stats few = shell.stats();
    AddRows(-1.0f);
    AddRows(4.2f);
    runtime.Frame(FRAME);
    shell.Draw();
    const SceneRenderer::Stats many = shell.stats();
    EXPECT_GE(many.meshes, few.meshes + 60);
    EXPECT_EQ(many.drawCalls, few.drawCalls) << few.meshes << " meshes, then " << many.meshes;
}

}  // namespace
}  // namespace desktop
