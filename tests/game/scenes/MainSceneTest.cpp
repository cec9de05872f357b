// The gameplay scene "Main" as built from its data, driven through touches on real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MainSceneFixture.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/GameTags.h"
#include "game/monetisation/UiCanvas_Banner.h"
#include "game/play/GameoverLine.h"
#include "game/play/GameplayManager.h"
#include "game/play/PatternManager.h"
#include "game/play/Patterns.h"
#include "game/play/StorageManager.h"
#include "game/presentation/ColorFactory.h"
#include "game/play/CoinManager.h"
#include "game/play/ScoreManager.h"
#include "game/ui/GenericButtonTween.h"

using vextor_test::MainSceneFixture;

// [SECTION] layout

using MainSceneLayout = MainSceneFixture;

TEST_F(MainSceneLayout, FieldTemplateHasItsNamedParts) {
    Load();
    engine::GameObject* field = Object("Field");
    ASSERT_NE(field, nullptr);
    engine::GameObject* floor = Object("Field/Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->tag, GameTags::FLOOR);
    for (const char* part : {"Field/WallLeft", "Field/WallRight", "Field/WallFar", "Field/Lane"})
        EXPECT_NE(Object(part), nullptr) << part;
    engine::GameObject* spawn = Object("Field/CUBE_SPAWN_POINT");
    ASSERT_NE(spawn, nullptr);
    engine::GameObject* line = Object("Field/GAMEOVER_LINE");
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->GetComponent<GameoverLine>(), nullptr);
    auto* trigger = line->GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // Across the whole lane, just in front of the spawn point.
    const engine::Vector3 s = spawn->transform().position();
    // Measured from the spawn point towards the field. The lower bound adds half a cube (0.5) and
    // half the trigger's depth, so a waiting cube does not touch the line. A trigger 0.2 deep
    // would need a gap above 0.6.
    const float gap = line->transform().position().z - s.z;
    EXPECT_GT(gap, 0.5f + trigger->size.z * 0.5f);
    EXPECT_LT(gap, 3.0f);
    // Narrower than the field, the trigger would let a cube slip past at the side without being
    // noticed.
    EXPECT_GE(trigger->size.x, 2.0f * data.field.halfWidth);
    EXPECT_NE(field->GetComponent<GenericButtonTween>(), nullptr);
    // The manager has to hold the very field found by name, since a new field replaces the one it
    // points to.
    EXPECT_EQ(GameplayManager::instance->actualField.get(), field);
}

TEST_F(MainSceneLayout, CameraFramesTheLaneAndTheFieldInPortrait) {
    Load();
    // The limits below are written as plain pixel numbers, so they hold only at this resolution.
    ASSERT_EQ(runtime.screenWidth, 720);
    ASSERT_EQ(runtime.screenHeight, 1280);
    const MainSceneData::Field& f = data.field;
    const float edge = f.halfWidth;
    // The first four points are the floor's corners, starting one unit nearer than the spawn
    // point; then come the tops of the far wall and the cube's two extreme aiming positions at x =
    // ±4.
    const engine::Vector3 corners[] = {
        {-edge, 0.0f, f.spawnPoint.z - 1.0f}, {edge, 0.0f, f.spawnPoint.z - 1.0f}, {-edge, 0.0f, f.farZ},
        {edge, 0.0f, f.farZ}, {-edge, f.wallHeight, f.farZ}, {edge, f.wallHeight, f.farZ},
        {-4.0f, 1.0f, f.spawnPoint.z}, {4.0f, 1.0f, f.spawnPoint.z},
    };
    for (const engine::Vector3& c : corners) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(c);
        // A point behind the camera can still project to coordinates inside the screen, so depth
        // is checked along with x and y.
        EXPECT_GT(p.z, 0.0f);
        EXPECT_GE(p.x, 0.0f) << c.x << "," << c.y << "," << c.z;
        EXPECT_LE(p.x, 720.0f) << c.x << "," << c.y << "," << c.z;
        EXPECT_GE(p.y, 0.0f) << c.x << "," << c.y << "," << c.z;
        EXPECT_LE(p.y, 1280.0f) << c.x << "," << c.y << "," << c.z;
    }
    // The waiting cube sits in the lower part of the screen, clear of the power-up buttons (y < 180).
    const engine::Vector2 spawn = ScreenOf(f.spawnPoint);
    // The lower limit leaves 20 pixels above the buttons' 180; the upper one is half the screen's
    // height.
    EXPECT_GT(spawn.y, 200.0f);
    EXPECT_LT(spawn.y, 640.0f);
}

// The strip along the bottom that a banner takes is the field's while no banner shows: the field
// is drawn that much lower and the power-ups come down with it, and they go back up as a banner
// opens. The waiting cube keeps its distance to the power-ups either way.
TEST_F(MainSceneLayout, TheBannersStripIsTheFieldsWhileNoBannerShows) {
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    engine::GameObject* bomb = Object("Canvas/BombButton");
    ASSERT_NE(bomb, nullptr);
    // Both lambdas read the scene anew at each call, so the same expression serves before, during
    // and after the banner.
    auto bombY = [&] { return engine::RectTransform::Of(*bomb).anchoredPosition.y; };
    auto cubeY = [] { return ScreenOf(Waiting()->transform().position()).y; };
    const float strip = UiCanvas_Banner::HEIGHT;  // 720 × 1280: one reference pixel is one pixel
    ASSERT_NE(UiCanvas_Banner::instance, nullptr);
    ASSERT_FALSE(UiCanvas_Banner::instance->IsShown());
    // The state without a banner is the baseline: showing one must raise both values by the
    // strip's height, and hiding it must bring them back here.
    const float bombWithout = bombY(), cubeWithout = cubeY();

    UiCanvas_Banner::instance->Show();
    Frames(1);
    EXPECT_NEAR(bombY() - bombWithout, strip, 1e-3f) << "above the banner";
    EXPECT_NEAR(cubeY() - cubeWithout, strip, 0.01f) << "the field as well";
    // The framing with a banner is the unshifted one; it is the state without a banner that moves
    // the picture through the lens shift.
    EXPECT_NEAR(engine::Camera::main()->lensShift.y, 0.0f, 1e-6f);

    UiCanvas_Banner::instance->Hide();
    Frames(1);
    EXPECT_NEAR(bombY(), bombWithout, 1e-3f);
    EXPECT_NEAR(cubeY(), cubeWithout, 0.01f);
    // The lens is shifted again at this point, so the touch finds the cube only if turning screen
    // positions into world positions takes the shift into account.
    Cube& cube = *Waiting();
    Launch(cube, 0.0f);
    EXPECT_TRUE(cube.IsShooted()) << "a touch finds the cube where it is drawn";
}

TEST_F(MainSceneLayout, ScreenHasTheGameplayControls) {
    Load();
    Frames(1);
    // The game looks like this to code that finds objects by path, so renaming or moving one of
    // them in the hierarchy breaks this list first.
    for (const char* path : {"Canvas/ScoreText", "Canvas/HighScoreText", "Canvas/WaveObject/WaveText",
                             "Canvas/CoinCounter/CoinCounterText", "Canvas/GainCoinText",
                             "Canvas/BombButton/Badge/Counter", "Canvas/BombButton/ColdDown",
                             "Canvas/HeartButton/ColdDown", "Canvas/TornadoButton/ColdDown", "Canvas/WaveButton/ColdDown",
                             "Canvas/NextWave", "PositionStore", "Canvas/GameOver/Card/Success",
                             "Canvas/GameOver/Card/Failed", "Canvas/GameOver/Card/NewHighScore",
                             "Canvas/GameOver/Card/HighScore", "Canvas/GameOver/Card/RestartButton",
                             "Canvas/GameOver/Card/HomeButton", "Canvas/GameOver/Card/NewFieldButton",
                             "Canvas/StorePanel", "Canvas/RatePanel", "Canvas/SoundButton"})
        EXPECT_NE(Object(path), nullptr) << path;
    // The panels exist from the start but inactive; opening one is a matter of activating it.
    EXPECT_FALSE(Object("Canvas/GameOver")->activeSelf());
    EXPECT_FALSE(Object("Canvas/StorePanel")->activeSelf());
    EXPECT_FALSE(Object("Canvas/RatePanel")->activeSelf());
    // Normal mode: no wave controls.
    EXPECT_FALSE(Object("Canvas/WaveButton")->activeSelf());
    EXPECT_FALSE(Object("Canvas/NextWave")->activeSelf());
    // A tap on the bomb button reaches it, not the field below.
    engine::Button* at = engine::UI::ButtonAt(
        engine::RectTransform::Of(*Object("Canvas/BombButton")).ScreenRect().center());
    // Comparing the component found at the button's centre also catches another button lying over
    // it.
    EXPECT_EQ(at, Object("Canvas/BombButton")->GetComponent<engine::Button>());
}

TEST_F(MainSceneLayout, ValueColoursReachTheCubes) {
    Load();
    ASSERT_NE(ColorFactory::instance, nullptr);
    // Colour i belongs to the value 2 to the power i + 1: index 0 is 2, index 1 is 4, index 10 is
    // 2048.
    for (std::size_t i = 0; i < data.valueColors.size(); ++i)
        EXPECT_EQ(ColorFactory::instance->GetColorByValue(1 << (i + 1)), data.valueColors[i]);
    // 3 is no power of two and has no colour of its own, so it falls back to white.
    EXPECT_EQ(ColorFactory::instance->GetColorByValue(3), engine::Color::White());
}

// [SECTION] the first spawn and the launch

using MainSceneLaunch = MainSceneFixture;

TEST_F(MainSceneLaunch, FirstSpawnIsAPlayerTwoAtTheSpawnPointWithItsAimLine) {
    Load();
    Frames(1);
    Cube* cube = Waiting();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->type, Cube::Type::PLAYER);
    EXPECT_EQ(cube->GetValue(), 2);
    EXPECT_LT(glm::distance(cube->transform().position(), data.field.spawnPoint), 1e-4f);
    // The aim line belongs to the cube: it is on while the cube waits and goes off at the launch.
    ASSERT_NE(cube->aimLine, nullptr);
    EXPECT_TRUE(cube->aimLine->activeSelf());
}

TEST_F(MainSceneLaunch, DragClampsAtTheLaneEdgeAndTheLaunchIsExactlyForward) {
    Load();
    Frames(1);
    Cube* cube = Waiting();
    ASSERT_NE(cube, nullptr);
    Launch(*cube, -9.0f);  // far past the left edge
    // The drag goes to -9 but the cube stops at -4, the lane's edge and not the wall.
    EXPECT_NEAR(cube->transform().position().x, -4.0f, 1e-3f);
    const engine::Vector3 v = Body(*cube).velocity();
    // Compared exactly, without a tolerance: a sideways drag must leave no trace in the launch
    // velocity.
    EXPECT_EQ(v, engine::Vector3(0.0f, 0.0f, 45.0f));
    EXPECT_TRUE(cube->IsShooted());
    EXPECT_FALSE(cube->aimLine->activeSelf());

    // The next cube waits 0.5 s, not sooner.
    Run(0.4);
    // Until the next spawn, Waiting() still returns the cube just launched, so "a cube is waiting"
    // must be tested by comparing pointers.
    EXPECT_EQ(Waiting(), cube);
    // 0.4 + 0.15 = 0.55 s, just past the half second.
    Run(0.15);
    Cube* next = Waiting();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, cube);
    // The kind of the next cube is not fixed, so either is accepted here; tests that count cubes
    // leave the waiting one out for the same reason.
    EXPECT_TRUE(next->type == Cube::Type::PLAYER || next->type == Cube::Type::HEAVY);
}

TEST_F(MainSceneLaunch, TheLaneEdgeIsTheOneTheDataGives) {
    data.patterns.clear();
    // Set before Load(), because the scene is built from the data. 2.5 differs from the usual 4,
    // so a limit fixed in code would be caught.
    data.field.laneHalfWidth = 2.5f;
    Load();
    Frames(1);
    Cube* left = Waiting();
    ASSERT_NE(left, nullptr);
    Launch(*left, -9.0f);
    EXPECT_NEAR(left->transform().position().x, -2.5f, 1e-3f);
    // Waiting() keeps naming the left cube for a while after its launch; without the second
    // condition this would return at once and the same cube would be launched again.
    ASSERT_TRUE(RunUntil([left] { return Waiting() != nullptr && Waiting() != left; }, 1.0));
    Cube* right = Waiting();
    Launch(*right, 9.0f);
    EXPECT_NEAR(right->transform().position().x, 2.5f, 1e-3f);
}

TEST_F(MainSceneLaunch, LaunchedCubesReachTheFieldAndSettleInsideIt) {
    data = WithPattern(data, {});  // an empty field: nothing merges, every cube must stay
    data.patterns.clear();
    Load();
    Frames(1);
    const MainSceneData::Field& f = data.field;
    // Both edges and the middle come up twice, so later cubes fly down lanes that earlier ones
    // have already used.
    const float lanes[] = {-4.0f, -2.5f, 0.0f, 1.5f, 4.0f, 0.0f, -4.0f, 4.0f};
    for (float x : lanes) {
        Cube* cube = Waiting();
        ASSERT_NE(cube, nullptr);
        Launch(*cube, x);
        engine::Rigidbody& body = Body(*cube);
        // Flying at 45 units per second, it never leaves the box of the field, and comes to rest.
        bool inside = true;
        // Checked after each frame, since a cube that broke out and bounced back would pass a
        // check made only at the end. The results are gathered in one flag to report a lane once.
        for (int i = 0; i < 240; ++i) {
            Frames(1);
            const engine::Vector3 p = cube->transform().position();
            inside = inside && std::fabs(p.x) < f.halfWidth && p.z < f.farZ && p.y > -0.05f;
        }
        EXPECT_TRUE(inside) << "lane " << x;
        const engine::Vector3 p = cube->transform().position();
        EXPECT_GT(p.z, f.lineZ + 1.0f) << "lane " << x;  // past the line, on the field
        // A small remaining speed is tolerated; the physics need not bring a body to an exact
        // zero.
        EXPECT_LT(glm::length(body.velocity()), 0.5f) << "lane " << x;
        ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 1.0));
        // After a game over no further launch makes sense; the check after the loop reports it.
        if (GameplayManager::instance->IsGameOver()) break;
    }
    EXPECT_FALSE(GameplayManager::instance->IsGameOver());
}

// [SECTION] merges, score and sound

using MainSceneMerge = MainSceneFixture;

TEST_F(MainSceneMerge, EqualCubesMergeIntoDoubleAndTheScoreRisesByIt) {
    // A failed assertion inside a helper returns only from that helper. The wrapper stops the test
    // as well, before it uses a scene that is not ready.
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    ASSERT_EQ(Waiting()->GetValue(), 2);
    Launch(*Waiting(), 0.0f);
    ASSERT_TRUE(RunUntil([] { return SomeCubeHolds(4); }, 3.0));
    int twos = 0, fours = 0;
    for (Cube* c : ActiveCubes()) {
        // The next cube may have spawned already, and it may hold a 2 or a 4 of its own.
        if (c == Waiting()) continue;
        // Each comparison adds 1 or 0. One 4 and no 2 means both cubes went into the merge and
        // none was left behind.
        twos += c->GetValue() == 2;
        fours += c->GetValue() == 4;
    }
    EXPECT_EQ(fours, 1);
    EXPECT_EQ(twos, 0);
    // The score rises by the value of the new cube: 2 and 2 give 4, so 4 points.
    EXPECT_EQ(ScoreManager::instance->score, 4);
    EXPECT_EQ(Object("Canvas/ScoreText")->GetComponent<engine::Text>()->text, "4");
}

TEST_F(MainSceneMerge, WithEffectsOffAMergePlaysNothing) {
    engine::Prefs::SetInt(GamePrefs::AUDIO_SOUND, 0);
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    // Takes away what loading the scene has played, so that only sounds from the launch onwards
    // are judged.
    engine::Audio::Recording()->TakePlayed();
    Launch(*Waiting(), 0.0f);
    Run(2.0);
    // Proves that the merge took place; silence without a merge would show nothing.
    EXPECT_EQ(ScoreManager::instance->score, 4);
    for (const engine::PlayedSound& s : engine::Audio::Recording()->TakePlayed())
        EXPECT_TRUE(s.loop) << s.clip;  // only the music
}

// [SECTION] game over, restart, home

using MainSceneFlow = MainSceneFixture;

TEST_F(MainSceneFlow, SecondEntryIntoTheLineEndsTheGameWithTheLostHeading) {
    data.patterns.clear();
    Load();
    Frames(1);
    Cube* cube = Waiting();
    ASSERT_NE(cube, nullptr);
    Launch(*cube, 0.0f);  // first entry, on its way out
    Run(2.0);
    // The way out crosses the line too, and that first crossing must not count as a loss.
    EXPECT_FALSE(GameplayManager::instance->IsGameOver());
    // The cube comes back through the line.
    Body(*cube).SetVelocity({0.0f, 0.0f, 0.0f});
    // Put almost at the line's centre and at resting height, with its speed taken away, the cube
    // stays in the trigger instead of passing on.
    cube->transform().SetPosition({0.0f, 0.5f, data.field.lineZ + 0.05f});
    Run(0.2);
    EXPECT_TRUE(GameplayManager::instance->IsGameOver());
    EXPECT_TRUE(Object("Canvas/GameOver")->activeSelf());
    EXPECT_TRUE(Object("Canvas/GameOver/Card/Failed")->activeSelf());
    EXPECT_FALSE(Object("Canvas/GameOver/Card/Success")->activeSelf());
}

TEST_F(MainSceneFlow, ANewFieldSendsTheOldOneToWhereTheDataSays) {
    data.patterns.clear();
    data.field.slideOutTo = -60.0f;
    Load();
    Run(0.5);
    // The reference is taken before the click, while the manager still points to the old field. It
    // turns false once the object is destroyed, which a raw pointer could not tell.
    engine::Ref<engine::GameObject> old(*GameplayManager::instance->actualField.get());
    GameplayManager::instance->OnClickSpawnField();
    // At nine tenths of the slide the field still exists and must be within one unit of its goal.
    // A steady slide from 0 to -60 would be only at -54, so the movement has to slow down towards
    // its end.
    Run(data.field.slideSeconds * 0.9);
    ASSERT_TRUE(old);
    EXPECT_NEAR(old->transform().position().z, -60.0f, 1.0f);
    // In total 1.9 slide times: the field has arrived and must have been removed.
    Run(data.field.slideSeconds);
    EXPECT_FALSE(old);
}

TEST_F(MainSceneFlow, RestartLaysAPatternWhileHomeAndBackRestoresTheSnapshot) {
    // 8 and 16 differ from each other and from the launched 2, so no merge can change the values
    // compared below.
    data = WithPattern(data, {{8, -2.0f, -2.0f}, {16, 2.0f, -2.0f}});
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 1.0));
    Run(1.0);
    Launch(*Waiting(), 3.0f);
    Run(3.0);  // landed; the next spawn has saved the snapshot
    ASSERT_TRUE(std::filesystem::exists(dataFolder / StorageManager::FILE_NAME));

    // Home and back: the three cubes come back where they were.
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/GameOver/Card/HomeButton") == false);  // hidden while playing
    GameplayManager::instance->OnClickHome();
    ASSERT_TRUE(RunUntil([this] { return runtime.activeScene() == GameScenes::MAIN_SCENE_START; }, 3.0));
    Run(0.5);
    runtime.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
    Run(0.5);
    std::vector<int> values;
    // The waiting cube is left out because its value depends on the spawn; the rest is sorted
    // because the order of the active cubes carries no meaning.
    for (Cube* c : ActiveCubes())
        if (c != Waiting()) values.push_back(c->GetValue());
    std::sort(values.begin(), values.end());
    // 8 and 16 alone would also come from a fresh pattern. It is the launched 2 that shows the
    // snapshot was restored.
    EXPECT_EQ(values, (std::vector<int>{2, 8, 16}));

    // Restart: a fresh opening pattern, the launched cube gone.
    GameplayManager::instance->SetGameOver(false);
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/GameOver/Card/RestartButton"));
    ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("GameOver") == nullptr || !engine::SceneFader::IsFading(); }, 3.0));
    Run(1.5);
    values.clear();
    for (Cube* c : ActiveCubes())
        if (c != Waiting()) values.push_back(c->GetValue());
    std::sort(values.begin(), values.end());
    // The 2 is missing now, so the restart did not read the snapshot back.
    EXPECT_EQ(values, (std::vector<int>{8, 16}));
    EXPECT_FALSE(GameplayManager::instance->IsGameOver());
}

TEST_F(MainSceneFlow, PatternCubesDropOneAfterAnotherAndJoinTheField) {
    // Five different values, 1.5 units apart, so that none merge and the count stays equal to the
    // number laid.
    data = WithPattern(data, {{2, -3.0f, -3.0f}, {4, -1.5f, -3.0f}, {8, 0.0f, -3.0f}, {16, 1.5f, -3.0f},
                              {32, 3.0f, -3.0f}});
    // The pause between two cubes, in seconds; the times below follow from it.
    data.patterns[0].time = 0.2f;
    Load();
    Frames(1);
    EXPECT_EQ(PatternManager::instance->ChosenPattern()->gameObject().name, "Pattern_Test");
    // The field list holds the waiting cube too.
    auto laid = [] {
        std::size_t n = 0;
        // Destroyed cubes can leave empty references in the list, so each is tested before it is
        // compared. A comparison that holds adds 1.
        for (const engine::Ref<Cube>& c : Spawner().cubesSpawns) n += c && c.get() != Waiting();
        return n;
    };
    Run(0.7);  // four laid so far (0, 0.2, 0.4, 0.6)
    EXPECT_EQ(laid(), 4u);
    // 0.9 s in all, past the fifth cube's turn at 0.8 s.
    Run(0.2);
    EXPECT_EQ(laid(), 5u);
    Run(1.0);
    for (const engine::Ref<Cube>& c : Spawner().cubesSpawns) {
        ASSERT_TRUE(c);
        if (c.get() == Waiting()) continue;
        // Half a cube's height: it rests on the floor and not on another cube.
        EXPECT_NEAR(c->transform().position().y, 0.5f, 0.05f);
        EXPECT_EQ(c->type, Cube::Type::NORMAL);
        // The aim line is for a cube waiting to be launched, so cubes of the pattern must not show
        // one.
        EXPECT_FALSE(c->aimLine->activeSelf());
    }
}

// [SECTION] templates and controls the scene wires

using MainSceneWiring = MainSceneFixture;

TEST_F(MainSceneWiring, CoinDropLandsAndFliesToTheCoinCounter) {
    data.patterns.clear();
    Load();
    Frames(1);
    ScoreManager::instance->UICoin({0.0f, 0.5f, -3.0f});
    Frames(2);
    // Searches the root objects anew on each call, because coins vanish as they arrive. The
    // pointers are good only until the next frame runs.
    auto coins = [] {
        std::vector<CoinManager*> out;
        for (engine::GameObject* root : engine::Runtime::Current().Roots())
            if (auto* c = root->GetComponent<CoinManager>()) out.push_back(c);
        return out;
    };
    const std::size_t dropped = coins().size();
    EXPECT_GE(dropped, 4u);  // 3 or 4 coins and 1 or 2 piles
    bool flew = false;
    // Stops as soon as the last coin is gone; the frame limit keeps a coin that never arrives from
    // hanging the test.
    for (int i = 0; i < 60 * 4 && !coins().empty(); ++i) {
        Frames(1);
        for (CoinManager* c : coins()) {
            EXPECT_GT(c->transform().position().y, -0.5f);  // lands on the floor, never through it
            // A coin gets its target when its flight begins. The flag remembers this, since no
            // coin is left to ask at the end.
            flew = flew || c->posStore != nullptr;
        }
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(coins().empty());  // each coin ends at the counter
}

TEST_F(MainSceneWiring, CoinsDroppedOutsideTheFieldFlyStraightToTheCounter) {
    struct Case {
        const char* where;
        engine::Vector3 at;
    };
    // Each point lies where a falling coin would find no field floor to land on.
    const Case cases[] = {
        {"beyond the open near end", {0.0f, 0.5f, -13.5f}},
        {"over the side barrier", {5.6f, 19.5f, -3.0f}},
        {"over the far barrier", {0.0f, 19.5f, 0.6f}},
    };
    auto coins = [] {
        std::vector<CoinManager*> out;
        for (engine::GameObject* root : engine::Runtime::Current().Roots())
            if (auto* c = root->GetComponent<CoinManager>()) out.push_back(c);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        data.patterns.clear();
        Load();
        Frames(1);
        ScoreManager::instance->UICoin(c.at);
        Frames(2);
        ASSERT_GE(coins().size(), 4u);
        // The lowest height that any coin reaches over the whole flight. It starts at the drop
        // height, so it can only go down, and a coin that fell beside the field would take it
        // under -2.
        float lowest = c.at.y;
        // The flight alone takes 0.7 s; a coin left to fall or to rest would still be there.
        for (int i = 0; i < 90 && !coins().empty(); ++i) {
            Frames(1);
            for (CoinManager* coin : coins()) lowest = std::min(lowest, coin->transform().position().y);
        }
        EXPECT_TRUE(coins().empty());
        EXPECT_GT(lowest, -2.0f) << "went to the counter instead of falling";
    }
}

TEST_F(MainSceneWiring, TheHeartsEffectShowsWhereTheHeartMetItsCube) {
    // One heart in stock, so that the button hands it out instead of opening the store.
    engine::Prefs::SetInt(GamePrefs::COUNTER_HEARTH, 1);
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    Cube* target = nullptr;
    // The loaded field holds one cube besides the waiting one, and that is the one the heart will
    // hit.
    for (Cube* c : ActiveCubes())
        if (c != Waiting()) target = c;
    ASSERT_NE(target, nullptr);
    // Copied before the launch, because the target may be moved or gone once the heart has met it.
    const engine::Vector3 met = target->transform().position();
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/HeartButton"));
    Frames(1);
    ASSERT_NE(Waiting(), nullptr);
    ASSERT_EQ(Waiting()->type, Cube::Type::HEART);
    Launch(*Waiting(), 0.0f);

    engine::ParticleBurst* hearts = nullptr;
    // The search runs after each frame and keeps the burst it finds in the outer variable, so the
    // checks below see it soon after it appeared.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (engine::GameObject* root : engine::Runtime::Current().Roots())
                if (auto* b = root->GetComponent<engine::ParticleBurst>(); b && b->kind == engine::ParticleKind::Heart)
                    hearts = b;
            return hearts != nullptr;
        },
        2.0));
    EXPECT_TRUE(hearts->isPlaying());
    // The tolerance leaves room for the contact lying between two cubes that are each one unit
    // wide.
    EXPECT_LT(glm::distance(hearts->transform().position(), met), 1.5f) << "at the contact, not set off it";
    // On screen, over the field and not hidden under the lane's near end.
    const engine::Vector3 onScreen = engine::Camera::main()->WorldToScreenPoint(hearts->transform().position());
    EXPECT_GT(onScreen.z, 0.0f);
    // Screen y grows upwards, so the effect has to appear higher than the line, which means
    // farther up the field.
    EXPECT_GT(onScreen.y, ScreenOf({0.0f, 0.5f, data.field.lineZ}).y);
}

TEST_F(MainSceneWiring, HeavyDropKeyLandsWoodenCubesOnTheField) {
    data.patterns.clear();
    Load();
    Frames(1);
    engine::Input::QueueKey(engine::KeyCode::A);
    // Long enough for the cubes to fall and come to rest before their positions are judged.
    Run(6.0);
    int heavy = 0;
    for (Cube* c : ActiveCubes()) {
        // The waiting cube can be a heavy one by itself and says nothing about the drop.
        if (c->type != Cube::Type::HEAVY || c == Waiting()) continue;
        ++heavy;
        EXPECT_EQ(c->heavyType, Cube::HEAVY_TYPE::WOOD);
        const engine::Vector3 p = c->transform().position();
        EXPECT_NEAR(p.y, 0.5f, 0.1f);
        EXPECT_LT(std::fabs(p.x), data.field.halfWidth);
        EXPECT_GT(p.z, data.field.lineZ);
        EXPECT_LT(p.z, data.field.farZ);
    }
    // Without this the test would pass when no cube fell, as the loop would have checked nothing.
    EXPECT_GE(heavy, 1);
}

TEST_F(MainSceneWiring, BombButtonSpendsTheStockAndStartsItsCooldown) {
    engine::Prefs::SetInt(GamePrefs::COUNTER_BOMB, 1);
    data.patterns.clear();
    Load();
    Frames(1);
    EXPECT_EQ(Object("Canvas/BombButton/Badge/Counter")->GetComponent<engine::Text>()->text, "1");
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/BombButton"));
    Frames(1);
    ASSERT_NE(Waiting(), nullptr);
    // The press changes what is about to be launched: the waiting cube is now a bomb, and the
    // stock is paid at once and not at the launch.
    EXPECT_EQ(Waiting()->type, Cube::Type::BOMB);
    EXPECT_EQ(engine::Prefs::GetInt(GamePrefs::COUNTER_BOMB, -1), 0);
    EXPECT_EQ(Object("Canvas/BombButton/Badge/Counter")->GetComponent<engine::Text>()->text, "0");
    EXPECT_FALSE(Object("Canvas/BombButton")->GetComponent<engine::Button>()->interactable);
    engine::GameObject* overlay = Object("Canvas/BombButton/ColdDown");
    EXPECT_TRUE(overlay->activeSelf());
    // The overlay starts full and empties as the cooldown runs, so one frame after the press it is
    // still nearly full.
    EXPECT_GT(overlay->GetComponent<engine::Image>()->fillAmount, 0.9f);
    // With the stock spent, the next press opens the store.
    Run(61.0);
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/BombButton"));
    EXPECT_TRUE(Object("Canvas/StorePanel")->activeSelf());
}

TEST_F(MainSceneWiring, ArcadeModeShowsTheWaveControls) {
    // The mode is stored before Load(), so the scene starts in it; ScreenHasTheGameplayControls
    // covers the same controls hidden in normal mode.
    engine::Prefs::SetInt(GamePrefs::GAME_MODE, 1);
    Load();
    Frames(1);
    EXPECT_TRUE(Object("Canvas/WaveButton")->activeSelf());
    EXPECT_TRUE(Object("Canvas/WaveObject")->activeSelf());
    EXPECT_TRUE(Object("Canvas/WaveButton/ColdDown")->activeSelf());
    // The notice shows when a wave comes, after the first 40 s.
    EXPECT_FALSE(Object("Canvas/NextWave")->activeSelf());
    // Half a second past the 40, so that the notice is caught soon after it appears.
    Run(40.5);
    EXPECT_TRUE(Object("Canvas/NextWave")->activeSelf());
    EXPECT_EQ(Object("Canvas/WaveObject/WaveText")->GetComponent<engine::Text>()->text, "波次: 1");
}

TEST_F(MainSceneWiring, MusicStartsWithTheSceneUnlessSwitchedOff) {
    struct Case {
        int music;
        bool heard;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.music);
        engine::Prefs::SetInt(GamePrefs::AUDIO_MUSIC, c.music);
        // Empties the record before each case; otherwise the theme from the first case would be
        // heard in the second, where music is off.
        engine::Audio::Recording()->TakePlayed();
        Load();
        Frames(2);
        bool theme = false;
        // The prefix match accepts whatever follows the clip's name, such as a file ending, and
        // the loop flag sets the music apart from one-shot sounds.
        for (const engine::PlayedSound& s : engine::Audio::Recording()->TakePlayed())
            theme = theme || (s.loop && s.clip.rfind("mainTheme", 0) == 0);
        EXPECT_EQ(theme, c.heard);
    }
}

TEST_F(MainSceneLayout, BrokenSceneDataStillGivesAPlayableScene) {
    // Parsing does not fail on text that is no JSON; it returns data with built-in values, and the
    // scene is built from those.
    data = MainSceneData::Parse("{ not json", "Main.json");
    Load();
    Run(2.0);
    Cube* cube = Waiting();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetValue(), 2);
    EXPECT_GE(Spawner().cubesSpawns.size(), 2u);  // the built-in pattern and the waiting cube
    Launch(*cube, 1.0f);
    // The same launch speed as with the real data, so a broken file does not change how the game
    // plays.
    EXPECT_EQ(Body(*cube).velocity(), engine::Vector3(0.0f, 0.0f, 45.0f));
}
