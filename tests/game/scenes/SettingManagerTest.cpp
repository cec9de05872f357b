/*
 * Tests the in-game tuning panel in two settings: on a bare canvas built by TuningScene, and
 * inside the loaded gameplay scene through SettingManagerInMain. A press goes from a button's
 * click to a block of SettingManager, which alters a GameConstants value, the shared cube template
 * or the camera, and the tests read those targets back. The constants are mutable globals that
 * outlive a test, so both fixtures copy the ones they need on construction and write them back at
 * the end. The last tests follow a tuned value further, into a launched cube and across a rebuild
 * of the scene.
 */
#include "game/scenes/SettingManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameConstants.h"
#include "game/play/CubeTemplate.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MainSceneFixture.h"
#include "game/scenes/SettingBlock.h"
#include "game/ui/GenericButtonTween.h"

namespace {

// A canvas, a tilted main camera and a panel; the tuned constants are put back afterwards, as a
// new start of the application would.
struct TuningScene {
    // Declared first, so it exists before the constructor body creates game objects and is
    // destroyed after the other members.
    engine::Runtime rt;
    engine::Camera* camera = nullptr;
    // Shared with the manager, so a test can read here the mass that the cubeGravity block
    // changes.
    std::shared_ptr<CubeTemplateSettings> cube = std::make_shared<CubeTemplateSettings>();
    SettingManager* manager = nullptr;
    // Member initialisers run before the constructor body, so these four hold the values from
    // before the manager exists or a button is pressed. The first test also uses them as the
    // expected untouched values.
    const float force = GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE;
    const float up = GameConstants::UP_FORCE_STRENGTH_FOR_CUBE;
    const float push = GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE;
    const float timePush = GameConstants::TIME_TO_PUSH;

    explicit TuningScene(bool developer) {
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        // The 40 degree pitch matters to the camera test: with a level camera, a move along its
        // own forward and a move along world z would look the same.
        cam.transform().SetPositionAndRotation({0.0f, 12.0f, -9.0f}, engine::Euler(40.0f, 0.0f, 0.0f));
        camera = &cam.AddComponent<engine::Camera>();
        engine::GameObject& canvas = engine::UI::CreateCanvas("Canvas");
        manager = &SettingManager::Create(canvas.transform(), developer, camera, cube);
        rt.Frame(0.02);
    }
    // Runs even when a failed ASSERT leaves the test early, so tuned constants don't leak into the
    // next test.
    ~TuningScene() {
        GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE = force;
        GameConstants::UP_FORCE_STRENGTH_FOR_CUBE = up;
        GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE = push;
        GameConstants::TIME_TO_PUSH = timePush;
    }

    // The result of Click is dropped, so a press that does nothing is not a failure here; the
    // caller has to check the effect.
    void Press(SettingBlock* block, bool right, int times = 1) {
        for (int i = 0; i < times; ++i) (right ? block->btnRight : block->btnLeft)->Click();
    }
    engine::Vector3 CameraPosition() const { return camera->gameObject().transform().position(); }
};

}  // namespace

TEST(SettingManager, WithoutDeveloperTheButtonIsHiddenAndNoBlockActs) {
    TuningScene scene(false);
    EXPECT_EQ(SettingManager::instance, scene.manager);
    EXPECT_FALSE(scene.manager->developBtn->activeSelf());
    const engine::Vector3 cameraBefore = scene.CameraPosition();
    for (const auto& [name, block] : scene.manager->Blocks()) {
        ASSERT_NE(block, nullptr) << name;
        // Three presses right and one left leave a net two steps, so a block that did act could
        // not cancel itself out before the checks below.
        scene.Press(block, true, 3);
        scene.Press(block, false);
        EXPECT_EQ(block->btnLeft->onClick.listenerCount(), 0u) << name;
    }
    EXPECT_EQ(GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE, scene.force);
    EXPECT_EQ(GameConstants::UP_FORCE_STRENGTH_FOR_CUBE, scene.up);
    EXPECT_EQ(GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE, scene.push);
    EXPECT_EQ(GameConstants::TIME_TO_PUSH, scene.timePush);
    EXPECT_EQ(scene.cube->mass, 1.0f);
    EXPECT_EQ(scene.CameraPosition(), cameraBefore);
}

TEST(SettingManager, BlocksStartFromTheRunningGamesValues) {
    TuningScene scene(true);
    EXPECT_TRUE(scene.manager->developBtn->activeSelf());
    // The cameraRot block starts from the x component of the rotation quaternion, not from an
    // angle. For the 40 degree pitch that is sin(20°), about 0.342.
    const engine::Quaternion rot = scene.camera->gameObject().transform().rotation();
    // The camera rows repeat the pose set by TuningScene. The cube rows are literals, so a changed
    // default in GameConstants or CubeTemplateSettings has to be repeated here.
    const std::pair<SettingBlock*, float> expected[] = {
        {scene.manager->cameraY, 12.0f},
        {scene.manager->cameraZ, -9.0f},
        {scene.manager->cameraRot, rot.x},
        {scene.manager->cubeForce, 45.0f},
        {scene.manager->cubeGravity, 1.0f},
        {scene.manager->cubeUpForce, 13.0f},
        {scene.manager->cubePush, 5.0f},
        {scene.manager->cubeTimePush, 0.25f},
    };
    for (const auto& [block, value] : expected) {
        EXPECT_FLOAT_EQ(block->value, value) << block->gameObject().name;
        EXPECT_EQ(block->valueTex->text, SettingBlock::FloatText(value)) << block->gameObject().name;
    }
    // The loop compares labels with FloatText itself and would agree with a wrong format too, so
    // two labels are pinned to literal text.
    EXPECT_EQ(scene.manager->cubeForce->valueTex->text, "45");
    EXPECT_EQ(scene.manager->cubeTimePush->valueTex->text, "0.25");
}

TEST(SettingManager, ButtonsChangeTheConstantsButLabelsKeepTheStartingValue) {
    TuningScene scene(true);
    SettingManager& m = *scene.manager;
    // Each press moves the force by 1, so five take it from 45 to 50, while the label is not
    // rewritten.
    scene.Press(m.cubeForce, true, 5);
    EXPECT_EQ(GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE, 50.0f);
    EXPECT_EQ(m.cubeForce->valueTex->text, "45");
    scene.Press(m.cubeUpForce, false, 2);
    EXPECT_EQ(GameConstants::UP_FORCE_STRENGTH_FOR_CUBE, 11.0f);
    scene.Press(m.cubePush, true);
    EXPECT_EQ(GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE, 6.0f);
    // This block steps the mass in the cube template, not a constant: 1 + 2 × 1 = 3.
    scene.Press(m.cubeGravity, true, 2);
    EXPECT_EQ(scene.cube->mass, 3.0f);
    // Indexes 3 to 6 hold force, mass, up force and push force. Unlike the labels, these values
    // follow the presses, and a changed order in CurrentValues would break the checks.
    const auto now = m.CurrentValues();
    EXPECT_EQ(now[3], 50.0f);
    EXPECT_EQ(now[4], 3.0f);
    EXPECT_EQ(now[5], 11.0f);
    EXPECT_EQ(now[6], 6.0f);
}

TEST(SettingManager, TimePushStepsAccumulateInSinglePrecision) {
    TuningScene scene(true);
    scene.Press(scene.manager->cubeTimePush, true, 10);
    // The expected value repeats the ten float additions, because 0.1 has no exact binary form and
    // each sum is rounded. The result differs from the 1.25 of exact arithmetic, so comparing with
    // that literal would fail.
    float expected = 0.25f;
    for (int i = 0; i < 10; ++i) expected += 0.1f;
    EXPECT_EQ(GameConstants::TIME_TO_PUSH, expected);
    EXPECT_NE(GameConstants::TIME_TO_PUSH, 1.25f);
    scene.Press(scene.manager->cubeTimePush, false, 10);
    // Ten steps down need not retrace the rounding of the ten steps up, hence the tolerance.
    EXPECT_NEAR(GameConstants::TIME_TO_PUSH, 0.25f, 1e-5f);
}

TEST(SettingManager, CameraMovesAndTurnsAboutItsOwnAxes) {
    TuningScene scene(true);
    SettingManager& m = *scene.manager;
    engine::Transform& cam = scene.camera->gameObject().transform();
    const engine::Vector3 start = cam.position();
    const engine::Vector3 forward = cam.forward();
    scene.Press(m.cameraZ, true);
    // One press moves the camera by one unit along its forward vector, so the displacement should
    // equal that vector.
    const engine::Vector3 moved = cam.position() - start;
    EXPECT_NEAR(moved.x, forward.x, 1e-5f);
    EXPECT_NEAR(moved.y, forward.y, 1e-5f);  // a tilted camera's forward goes down too
    EXPECT_NEAR(moved.z, forward.z, 1e-5f);
    // At a 40 degree pitch forward.y is -sin(40°), about -0.64; a move along world z alone would
    // leave y at 0 and fail here.
    EXPECT_LT(moved.y, -0.5f);
    scene.Press(m.cameraY, false);
    // A left press goes one unit against the camera's up, so the position is now start + forward -
    // up, and this sum should cancel to zero.
    EXPECT_NEAR(glm::length(cam.position() - start - forward + cam.up()), 0.0f, 1e-5f);

    // glm gives Euler angles in radians, so the difference is converted before it is compared with
    // five presses of one degree.
    const engine::Vector3 before = glm::eulerAngles(cam.rotation());
    scene.Press(m.cameraRot, true, 5);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(cam.rotation()).x - before.x), 5.0f, 1e-3f);
}

TEST(SettingManager, TemplateMassStaysAMovingBody) {
    TuningScene scene(true);
    // From a mass of 1, three steps down would reach -2, but the value stops at MIN_CUBE_MASS. The
    // step up then counts from that floor, giving 1 + MIN_CUBE_MASS and not -1.
    scene.Press(scene.manager->cubeGravity, false, 3);
    EXPECT_EQ(scene.cube->mass, SettingManager::MIN_CUBE_MASS);
    scene.Press(scene.manager->cubeGravity, true);
    EXPECT_FLOAT_EQ(scene.cube->mass, 1.0f + SettingManager::MIN_CUBE_MASS);
}

TEST(SettingManager, DevelopButtonOpensAndClosesThePanel) {
    TuningScene scene(true);
    auto* open = scene.manager->developBtn->GetComponent<engine::Button>();
    // The starting state is read, not assumed: the first click has to flip it and the second has
    // to bring it back.
    const bool initially = scene.manager->panelOpen;
    EXPECT_TRUE(open->Click());
    EXPECT_NE(scene.manager->panelOpen, initially);
    EXPECT_TRUE(open->Click());
    EXPECT_EQ(scene.manager->panelOpen, initially);
}

TEST(SettingManager, CloudHelpersDrawUniformlyFromTheirRanges) {
    TuningScene scene(true);
    // A fixed seed makes the 400 draws below the same on each run, so the coverage checks can't
    // fail by chance.
    engine::Random::InitState(7);
    scene.manager->cloudSprites = {"cloud/a", "cloud/b", "cloud/c"};
    engine::GameObject& cloud = engine::GameObject::Create("Cloud");
    auto& image = cloud.AddComponent<engine::Image>();
    auto& tween = cloud.AddComponent<GenericButtonTween>();
    std::set<std::string> sprites;
    std::set<float> durations;
    for (int i = 0; i < 400; ++i) {
        scene.manager->ChangeSprite(image);
        sprites.insert(image.sprite);
        scene.manager->ChangeTime(tween);
        durations.insert(tween.duration);
    }
    EXPECT_EQ(sprites, (std::set<std::string>{"cloud/a", "cloud/b", "cloud/c"}));
    // The set is sorted, so its first and last entries are the shortest and longest durations.
    // Whole numbers from 30 to 69, both included, make 40 distinct values.
    EXPECT_EQ(*durations.begin(), 30.0f);
    EXPECT_EQ(*durations.rbegin(), 69.0f);
    EXPECT_EQ(durations.size(), 40u);
    // With no sprites to choose from, ChangeSprite has to leave the image as it is.
    scene.manager->cloudSprites.clear();
    image.sprite = "kept";
    scene.manager->ChangeSprite(image);
    EXPECT_EQ(image.sprite, "kept");
}

TEST(SettingBlock, LabelShowsTheShortestTextOfTheFloat) {
    // The float nearest 0.35 is not exactly 0.35, so that case needs the shortest text that
    // identifies the float, not its full stored digits.
    const std::pair<float, const char*> cases[] = {{45.0f, "45"}, {0.25f, "0.25"}, {-1.0f, "-1"}, {0.35f, "0.35"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(SettingBlock::FloatText(v), text);
    float accumulated = 0.25f;
    for (int i = 0; i < 10; ++i) accumulated += 0.1f;
    // The accumulated sum has drifted off 1.25, and the label has to show the drift instead of
    // rounding it away.
    EXPECT_NE(SettingBlock::FloatText(accumulated), "1.25");
}

// [SECTION] in the gameplay scene

namespace {

// Reaches the panel by canvas path in the real gameplay scene. Only the two constants its tests
// press are saved, so a test that tunes another one must save and restore that as well.
class SettingManagerInMain : public vextor_test::MainSceneFixture {
protected:
    const float force = GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE;
    const float timePush = GameConstants::TIME_TO_PUSH;
    // The static developer flag and the constants outlive the scene, so they are reset here,
    // before the base class does its own teardown.
    void TearDown() override {
        SettingManager::developerRequested = false;
        GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE = force;
        GameConstants::TIME_TO_PUSH = timePush;
        MainSceneFixture::TearDown();
    }
    static void Press(const std::string& block, const char* side, int times) {
        // A failed ASSERT_TRUE returns from this helper only; the calling test carries on.
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(engine::UI::ClickPath("Canvas/SettingManager/SettingPanel/" + block + "/" + side)) << block;
    }
    std::string Label(const std::string& block) const {
        return Object("Canvas/SettingManager/SettingPanel/" + block + "/Value")->GetComponent<engine::Text>()->text;
    }
};

}  // namespace

TEST_F(SettingManagerInMain, HiddenWithoutTheDeveloperFlag) {
    SettingManager::developerRequested = false;
    Load();
    Frames(2);
    ASSERT_NE(SettingManager::instance, nullptr);
    EXPECT_FALSE(Object("Canvas/SettingManager/DevelopButton")->activeSelf());
    EXPECT_FALSE(engine::UI::ClickPath("Canvas/SettingManager/DevelopButton"));
    // The click result is not checked: whether or not the click lands, the constant must stay
    // unchanged.
    engine::UI::ClickPath("Canvas/SettingManager/SettingPanel/cubeForce/Right");
    EXPECT_EQ(GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE, force);
}

TEST_F(SettingManagerInMain, FiveRightPressesOnCubeForceLaunchTheNextCubeAtFifty) {
    // The panel is built together with the scene, so the flag has to be set before Load.
    SettingManager::developerRequested = true;
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    EXPECT_TRUE(Object("Canvas/SettingManager/DevelopButton")->activeSelf());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(engine::UI::ClickPath("Canvas/SettingManager/SettingPanel/cubeForce/Right"));
    EXPECT_EQ(GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE, 50.0f);
    EXPECT_EQ(Object("Canvas/SettingManager/SettingPanel/cubeForce/Value")->GetComponent<engine::Text>()->text,
              SettingBlock::FloatText(force));
    // The presses came after a cube was already waiting, so the launch has to read the constant
    // when it happens, not when the cube was made.
    Cube& cube = *Waiting();
    Launch(cube, cube.transform().position().x, 1);
    // The tolerance of 1.5 is well below the 5 between tuned and untuned speed, so a launch at 45
    // would still fail.
    EXPECT_NEAR(Body(cube).velocity().z, 50.0f, 1.5f);
}

TEST_F(SettingManagerInMain, PanelChangesLastForTheRunAcrossRebuildsOfMain) {
    SettingManager::developerRequested = true;
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    Press("cubeForce", "Right", 5);
    Press("cubeGravity", "Right", 2);
    Press("cubeTimePush", "Left", 1);
    // One step down from 0.25 is subject to float rounding, so the exact result is kept for
    // comparison instead of a literal 0.15.
    const float tunedPush = GameConstants::TIME_TO_PUSH;

    // A restart builds "Main" again, with a new panel, pool and cube template.
    runtime.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    EXPECT_EQ(GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE, 50.0f);
    EXPECT_EQ(GameConstants::TIME_TO_PUSH, tunedPush);
    EXPECT_EQ(Label("cubeForce"), "50") << "the new panel starts from the tuned value";
    EXPECT_EQ(Label("cubeGravity"), "3");
    // The mass lives in the cube template, which is built anew, so it has to be carried into the
    // new one: 1 + 2 × 1 = 3.
    EXPECT_EQ(Body(*Waiting()).mass, 3.0f) << "cubes of the rebuilt scene are made with the tuned mass";
    Cube& cube = *Waiting();
    Launch(cube, cube.transform().position().x, 1);
    EXPECT_NEAR(Body(cube).velocity().z, 50.0f, 1.5f);

    // A new start of the application takes the scene data's values again.
    MainScene::ForgetRunTuning();
    // The tuning has to be forgotten before this load; the previous load, made without that call,
    // kept the tuned values.
    runtime.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    EXPECT_EQ(GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE, data.tuning.launchSpeed);
    EXPECT_EQ(GameConstants::TIME_TO_PUSH, data.tuning.pushDelay);
    EXPECT_EQ(Body(*Waiting()).mass, data.tuning.cubeMass);
}
