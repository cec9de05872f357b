// The cube on real physics, driven through touches where the player would: aiming and launch,
// merges, heavy cubes, power-ups, the tornado flight, the look and the driver view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "game/play/PlayFixture.h"
#include "game/presentation/ColorFactory.h"
#include "game/presentation/SoundManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/IClientEventListener.h"
#include "game/monetisation/AdvertinsingManager.h"
#include "game/progression/KestroTool.h"

using engine::TouchPhase;
using engine::Vector3;
using vextor_test::PlayFixture;

namespace {

// The merge test counts one cube here while the pool holds two, so the tag search has to leave out
// cubes that were put away. The component check drops tagged objects that carry no Cube.
std::vector<Cube*> ActiveCubes() {
    std::vector<Cube*> out;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(GameTags::CUBE))
        if (Cube* c = o->GetComponent<Cube>()) out.push_back(c);
    return out;
}

// Returns one string per label, in the order of valueText. Callers compare the whole list with six
// equal strings, so a single stale face or a missing label fails the test.
std::vector<std::string> Labels(const Cube& cube) {
    std::vector<std::string> out;
    for (const engine::TextMesh* label : cube.valueText) out.push_back(label->text);
    return out;
}

}  // namespace

// [SECTION] aiming and launch

struct DragCase {
    const char* name;
    float screenDx;  // pixels, right positive
    float expectedX;  // NAN: anywhere strictly inside the lane
};

// PlayFixture is already a test fixture, so only the parameter interface is mixed in; GetParam()
// then hands each run its DragCase.
class CubeDrag : public PlayFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CubeDrag, SideDragStaysInTheLaneAndLaunchIsExactlyForward) {
    Cube& cube = PlayerCube(2);
    Run(0.3);  // settle on the floor
    const Vector3 before = cube.transform().position();
    const engine::Vector2 start = ScreenOf(before);

    Touch(TouchPhase::Began, start);
    // Five equal steps measured from the start point: for -3000 pixels the finger is at -600,
    // -1200, -1800, -2400 and -3000, so the lane limit has to hold across repeated moves and not
    // just one.
    for (int i = 1; i <= 5; ++i) Touch(TouchPhase::Moved, start + engine::Vector2(GetParam().screenDx * i / 5.0f, 0.0f));
    Frames(6);
    const Vector3 dragged = cube.transform().position();
    // NAN compares unequal even to itself, so the open case must be picked with isnan. Its 60
    // pixels have to move the cube more than half a unit yet stop short of the limit at 4.
    if (std::isnan(GetParam().expectedX)) {
        EXPECT_GT(std::abs(dragged.x), 0.5f);
        EXPECT_LT(std::abs(dragged.x), 4.0f);
    } else {
        EXPECT_NEAR(dragged.x, GetParam().expectedX, 1e-5f);
    }
    // Only the sideways coordinate follows the finger (the body still settles on the floor).
    EXPECT_NEAR(dragged.y, before.y, 5e-3f);
    EXPECT_NEAR(dragged.z, before.z, 5e-3f);

    // The finger lifts at the start point, far from where the drag ended, and the cube must
    // neither jump back nor gain sideways speed from that.
    Touch(TouchPhase::Ended, start);
    Frames(1);
    // The comparison is exact on all three axes, so any sideways or upward leftover of the drag
    // fails. 45 is the launch speed when the test has not set FORWARD_FORCE_STRENGTH_FOR_CUBE
    // itself.
    EXPECT_EQ(Body(cube).velocity(), Vector3(0.0f, 0.0f, 45.0f));
    EXPECT_TRUE(cube.IsShooted());
}

// The last argument turns each case name into the test name, so names must be unique and hold only
// characters that GoogleTest accepts, which rules out spaces.
INSTANTIATE_TEST_SUITE_P(Drags, CubeDrag,
                         ::testing::Values(DragCase{"FarLeft", -3000.0f, -4.0f}, DragCase{"FarRight", 3000.0f, 4.0f},
                                           DragCase{"None", 0.0f, 0.0f}, DragCase{"ALittleLeft", -60.0f, NAN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayFixture, FirstDragDoesNotSnapTheCubeToTheFinger) {
    Cube& cube = PlayerCube(2);
    Run(0.3);
    const Vector3 before = cube.transform().position();
    // Down near the cube's edge, then a drag that does not move the finger.
    const engine::Vector2 edge = ScreenOf(before + Vector3(0.35f, 0.3f, 0.0f));
    // The finger lands 0.35 to the side of the cube's centre. A drag that put the centre under the
    // finger would shift x by about that much, while the check allows 0.001, so the drag has to be
    // relative to the touch-down point.
    Touch(TouchPhase::Began, edge);
    Touch(TouchPhase::Moved, edge);
    Frames(2);
    EXPECT_NEAR(cube.transform().position().x, before.x, 1e-3f);
}

TEST_F(PlayFixture, LaunchedCubeIgnoresEveryFurtherTouch) {
    Cube& cube = PlayerCube(2);
    Run(0.3);
    Swipe(cube, 0.0f);
    ASSERT_TRUE(cube.IsShooted());
    Run(0.1);
    const Vector3 at = cube.transform().position();
    const Vector3 moving = Body(cube).velocity();

    // The handlers are called directly, so the refusal must come from the cube itself and not from
    // whatever routes touches to it. No frame runs between the snapshot and the checks, which is
    // why position and velocity can be compared exactly.
    cube.OnTouchDown(Vector3(ScreenOf(at), 0.0f));
    cube.OnTouchDrag(Vector3(ScreenOf(at) + engine::Vector2(-400.0f, 0.0f), 0.0f));
    cube.OnTouchUp(Vector3(0.0f));
    EXPECT_EQ(cube.transform().position(), at);
    EXPECT_EQ(Body(cube).velocity(), moving);
}

TEST_F(PlayFixture, TunedLaunchSpeedAppliesToTheNextLaunch) {
    // Set before either cube is made. The speed is read from the second cube, whose launch is
    // followed by a fixed two frames.
    GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE = 30.0f;
    Cube& cube = PlayerCube(2);
    Run(0.3);
    Swipe(cube, 0.0f, 1);
    // Swipe runs one frame past the lift, so physics has had one step: the push is forward only.
    Cube& next = PlayerCube(4);
    Run(0.3);
    const engine::Vector2 start = ScreenOf(next.transform().position());
    // Down and up with no move between them: a plain tap is enough to launch.
    Touch(TouchPhase::Began, start);
    Touch(TouchPhase::Ended, start);
    Frames(2);
    EXPECT_EQ(Body(next).velocity(), Vector3(0.0f, 0.0f, 30.0f));
}

TEST_F(PlayFixture, LaunchHidesTheAimLineStartsTheTrailAndShowsHeartsOnlyForAHeart) {
    Cube& heart = PowerUpCube(Cube::Type::HEART);
    engine::GameObject* hearts = heart.transform().Find("HeartParticle") ? &heart.transform().Find("HeartParticle")->gameObject() : nullptr;
    ASSERT_NE(hearts, nullptr);
    auto* trail = heart.gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
    ASSERT_NE(trail, nullptr);
    // The state before launch is checked as well, so the checks after the swipe prove a change and
    // not a value that was there from the start.
    Run(0.3);
    EXPECT_TRUE(heart.aimLine->activeSelf());
    EXPECT_FALSE(hearts->activeSelf());
    EXPECT_FALSE(trail->enabled());

    Swipe(heart, 0.0f);
    EXPECT_FALSE(heart.aimLine->activeSelf());
    EXPECT_TRUE(hearts->activeSelf());
    EXPECT_TRUE(trail->enabled());

    Cube& numbered = PlayerCube(2);
    Run(0.3);
    Swipe(numbered, 0.0f);
    // A numbered cube must not have the child at all; a hidden one would fail this too.
    EXPECT_EQ(numbered.transform().Find("HeartParticle"), nullptr);
}

TEST_F(PlayFixture, LaunchAtFullSpeedNeverPassesThroughACubeOrTheFarWall) {
    // A row of cubes of other values across the lane; the launched cube must stop at the first.
    Cube& target = FieldCube(64, {0.0f, 0.5f, -3.0f});
    Cube& cube = PlayerCube(2);
    Run(0.3);
    Swipe(cube, 0.0f, 1);
    // Checked on each frame and not just at the end, because a cube that slipped through and
    // bounced back would look right afterwards. The target's position is read anew each time since
    // the hit pushes it.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        ASSERT_LT(cube.transform().position().z, target.transform().position().z) << "frame " << frame;
    }

    // Alone in the lane, a launched cube ends up against the far wall, never beyond it.
    pool->DesactiveCube(&target.gameObject());
    pool->DesactiveCube(&cube.gameObject());
    Cube& free = PlayerCube(4);
    Run(0.3);
    Swipe(free, 0.0f, 1);
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_LT(free.transform().position().z, FAR_WALL_Z) << "frame " << frame;
        // Cubes are placed with their centre at 0.5, so a height under -0.5 means the cube has
        // fallen through the floor.
        ASSERT_GT(free.transform().position().y, -0.5f) << "frame " << frame;
    }
}

// [SECTION] merges

TEST_F(PlayFixture, TwoEqualCubesBecomeOneOfDoubleValue) {
    FieldCube(8, {0.0f, 0.5f, -3.0f});
    Cube& launched = PlayerCube(8);
    Run(0.3);
    Swipe(launched, 0.0f);
    Run(1.5);

    std::vector<Cube*> cubes = ActiveCubes();
    // This must be an ASSERT: the lines below index cubes[0], which does not exist if the list is
    // empty.
    ASSERT_EQ(cubes.size(), 1u);
    EXPECT_EQ(cubes[0]->GetValue(), 16);
    EXPECT_EQ(Labels(*cubes[0]), std::vector<std::string>(6, "16"));
    // The vanished cube went back to the pool, value kept, ready for reuse.
    ASSERT_EQ(pool->cubes.size(), 2u);
}

TEST_F(PlayFixture, CubesOfDifferentValuesOnlyCollide) {
    Cube& resting = FieldCube(16, {0.0f, 0.5f, -3.0f});
    Cube& launched = PlayerCube(8);
    Run(0.3);
    Swipe(launched, 0.0f);
    Run(1.5);
    // Same setup and waiting time as the merge test apart from the resting value, so the
    // difference in values alone must keep both cubes alive.
    EXPECT_EQ(ActiveCubes().size(), 2u);
    EXPECT_EQ(resting.GetValue(), 16);
    EXPECT_EQ(launched.GetValue(), 8);
}

TEST_F(PlayFixture, MergeJumpGoesUpAtOnceAndForwardAQuarterSecondLater) {
    Cube& cube = FieldCube(8, {0.0f, 0.5f, -3.0f});
    Run(0.5);
    const double jumpedAt = runtime.time.time;
    // Called directly, without a collision, so the clock starts at a known moment. The upward
    // velocity and the doubling from 8 to 16 must be in place on return, before any frame runs.
    cube.FlyUp();
    EXPECT_EQ(Body(cube).velocity(), Vector3(0.0f, 13.0f, 0.0f));
    EXPECT_EQ(cube.GetValue(), 16);

    bool pushed = false;
    // The half-second cap ends the loop if the push never comes; the final check on pushed then
    // reports it.
    while (runtime.time.time - jumpedAt < 0.5 && !pushed) {
        Frames(1);
        const Vector3 v = Body(cube).velocity();
        // The push replaces the whole velocity and is not added to it: whatever is left of the
        // upward 13 has to be gone, leaving 5 forward.
        if (v == Vector3(0.0f, 0.0f, 5.0f)) {
            pushed = true;
            // The small allowance below covers rounding in the summed frame times, and the two
            // frames above cover a timer that fires on a frame boundary.
            EXPECT_GE(runtime.time.time - jumpedAt, 0.25 - 1e-6);
            EXPECT_LT(runtime.time.time - jumpedAt, 0.25 + 2 * FRAME);
        } else {
            EXPECT_EQ(v.z, 0.0f) << "pushed early, at " << runtime.time.time - jumpedAt;
        }
    }
    EXPECT_TRUE(pushed);
}

TEST_F(PlayFixture, DoublingStopsAtTheLargestValueThatFits) {
    // This is 2 to the power 30. Doubling gives 2147483648, one more than a signed 32-bit int can
    // hold, so FlyUp must keep the value and log the refusal.
    Cube& cube = FieldCube(1073741824, {0.0f, 0.5f, -3.0f});
    cube.FlyUp();
    EXPECT_EQ(cube.GetValue(), 1073741824);
    EXPECT_TRUE(engine::Log::Contains("cannot double"));
}

// [SECTION] heavy cubes

TEST_F(PlayFixture, WoodenHeavyCubeShowsItsHitsNotItsValue) {
    Cube& heavy = HeavyCube(Cube::HEAVY_TYPE::WOOD, {0.0f, 0.5f, -3.0f});
    EXPECT_EQ(heavy.type, Cube::Type::HEAVY);
    // Wood starts at five hits, and the labels follow this counter. The value stays 0, so the two
    // must not be mixed up when labels are refreshed.
    EXPECT_EQ(heavy.countToBroken, 5);
    EXPECT_EQ(Labels(heavy), std::vector<std::string>(6, "5"));
    EXPECT_EQ(heavy.GetValue(), 0);
    EXPECT_EQ(heavy.meshRenderer[0]->sharedMaterial, heavy.wood);
    EXPECT_EQ(heavy.meshRenderer[0]->wear, 0.0f);
    EXPECT_TRUE(heavy.isFalling);
}

TEST_F(PlayFixture, HeavyCubeBreaksAtTheFifthLaunchedHit) {
    // Against the far wall, so every launch reaches it.
    Cube& heavy = HeavyCube(Cube::HEAVY_TYPE::WOOD, {0.0f, 0.5f, FAR_WALL_Z - 0.55f});
    // The Ref turns false once the object is destroyed, which the plain reference cannot show.
    // After the fifth hit only the Ref may be consulted.
    engine::Ref<engine::GameObject> heavyObject(&heavy.gameObject());
    Run(0.5);
    for (int hit = 1; hit <= 5; ++hit) {
        // The shift gives 2, 4, 8, 16 and 32 for the five launches, so the wear does not depend on
        // the launched cube's value.
        Cube& launched = PlayerCube(1 << hit);
        Run(0.3);
        Swipe(launched, 0.0f);
        Run(1.0);
        // A cube stops being PLAYER once it has hit something, so it no longer counts as a
        // launched one.
        EXPECT_EQ(launched.type, Cube::Type::NORMAL) << "hit " << hit;
        // The heavy cube is read only while it should still exist. After hit 2, for example, the
        // counter and labels show 3 and the wear is 2 / 5 = 0.4.
        if (hit < 5) {
            ASSERT_TRUE(heavyObject) << "broke early, at hit " << hit;
            EXPECT_EQ(heavy.countToBroken, 5 - hit);
            EXPECT_EQ(Labels(heavy), std::vector<std::string>(6, std::to_string(5 - hit)));
            EXPECT_FLOAT_EQ(heavy.meshRenderer[0]->wear, static_cast<float>(hit) / 5.0f) << "cracked as far as it is worn";
        }
        // Cleared away, so the next launch meets the heavy cube and not this one.
        pool->DesactiveCube(&launched.gameObject());
    }
    EXPECT_FALSE(heavyObject);
    // Its replacement: an ordinary cube where it stood.
    std::vector<Cube*> cubes = ActiveCubes();
    // The fifth launched cube was put away at the end of the loop, so the one cube left has to be
    // the replacement.
    ASSERT_EQ(cubes.size(), 1u);
    EXPECT_EQ(cubes[0]->type, Cube::Type::NORMAL);
    EXPECT_EQ(cubes[0]->heavyType, Cube::HEAVY_TYPE::NONE);
    EXPECT_EQ(cubes[0]->meshRenderer[0]->wear, 0.0f) << "a pooled cube does not keep the cracks of the heavy cube it was";
    // The limits are loose because the replacement is a physical body and may drift a little after
    // it appears.
    EXPECT_NEAR(cubes[0]->transform().position().x, 0.0f, 1.5f);
    EXPECT_GT(cubes[0]->transform().position().z, FAR_WALL_Z - 4.0f);
}

TEST_F(PlayFixture, CubeRestingAgainstAHeavyCubeDoesNotWearItAgain) {
    Cube& heavy = HeavyCube(Cube::HEAVY_TYPE::IRON, {0.0f, 0.5f, FAR_WALL_Z - 0.55f});
    Run(0.5);
    Cube& launched = PlayerCube(2);
    Run(0.3);
    Swipe(launched, 0.0f);
    Run(1.0);
    // The launch itself counts once and leaves 9. This is the baseline for the shoves that follow.
    ASSERT_EQ(heavy.countToBroken, 9);
    // Shoved into it again, by hand here, as a later launch would.
    for (int i = 0; i < 3; ++i) {
        // Setting the velocity repeats the impact without a new launch. If each contact counted,
        // three shoves would take the counter from 9 to 6.
        Body(launched).SetVelocity({0.0f, 0.0f, 20.0f});
        Run(0.6);
    }
    EXPECT_EQ(heavy.countToBroken, 9);
}

TEST_F(PlayFixture, HeartWearsAHeavyCubeDownToZeroWithoutBreakingIt) {
    Cube& heavy = HeavyCube(Cube::HEAVY_TYPE::WOOD, {0.0f, 0.5f, FAR_WALL_Z - 0.55f});
    engine::Ref<engine::GameObject> heavyObject(&heavy.gameObject());
    // Lowered by hand so that one heart takes the counter to zero, the point where a launched cube
    // would have broken it.
    heavy.countToBroken = 1;
    Run(0.5);
    Cube& heart = PowerUpCube(Cube::Type::HEART);
    engine::Ref<engine::GameObject> heartObject(&heart.gameObject());
    Run(0.3);
    Swipe(heart, 0.0f);
    Run(1.0);
    EXPECT_FALSE(heartObject);
    // Must stop the test on failure, because the next lines read the heavy cube through its
    // reference.
    ASSERT_TRUE(heavyObject);
    EXPECT_EQ(heavy.countToBroken, 0);
    EXPECT_EQ(Labels(heavy), std::vector<std::string>(6, "0"));

    // A cube left at zero is not indestructible: the next launched cube must still break it.
    Cube& launched = PlayerCube(2);
    Run(0.3);
    Swipe(launched, 0.0f);
    Run(1.0);
    EXPECT_FALSE(heavyObject);
}

// [SECTION] power-ups

TEST_F(PlayFixture, HeartDoublesTheCubeItHits) {
    Cube& target = FieldCube(512, {0.0f, 0.5f, -3.0f});
    Cube& heart = PowerUpCube(Cube::Type::HEART);
    engine::Ref<engine::GameObject> heartObject(&heart.gameObject());
    Run(0.3);
    Swipe(heart, 0.0f);
    Run(1.0);
    EXPECT_FALSE(heartObject);
    EXPECT_EQ(target.GetValue(), 1024);
}

TEST_F(PlayFixture, BombRemovesExactlyTheFirstCubeItTouchesAndItself) {
    Cube& first = FieldCube(2, {0.0f, 0.5f, -3.0f});
    // Forward is towards larger z, so this cube stands 1.2 behind the first and the other 2 to its
    // side. Both must survive, which shows that the bomb acts on contact and has no blast radius.
    Cube& second = FieldCube(4, {0.0f, 0.5f, -1.8f});
    Cube& beside = FieldCube(8, {2.0f, 0.5f, -3.0f});
    Cube& bomb = PowerUpCube(Cube::Type::BOMB);
    engine::Ref<engine::GameObject> bombObject(&bomb.gameObject());
    Run(0.3);
    Swipe(bomb, 0.0f);
    Run(1.0);
    EXPECT_FALSE(bombObject);
    // The numbered cube is put away, not destroyed, so its reference can still be read; the bomb
    // is really destroyed and needs the Ref.
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_TRUE(beside.gameObject().activeSelf());
    EXPECT_EQ(second.GetValue(), 4);
}

TEST_F(PlayFixture, TornadoFlightLastsTwoSecondsAndEndsWithForwardPushes) {
    Cube& cube = FieldCube(8, {0.0f, 0.5f, -3.0f});
    Run(0.5);
    cube.pivotAroundTornado = cube.transform().position() + Vector3(1.0f, 0.0f, 0.0f);
    Body(cube).SetVelocity({0.0f, 10.0f, 0.0f});
    // The flight is started by setting its fields directly, with no tornado in the scene. The
    // pivot lies one unit to the side and must be set before this flag.
    cube.isFly = true;
    const double start = runtime.time.fixedTime;

    bool pushedEarly = false, pushedLate = false;
    // The three-second cap turns a flight that never ends into a failed check instead of an
    // endless loop.
    while (cube.isFly && runtime.time.fixedTime - start < 3.0) {
        Frames(1);
        const double flown = runtime.time.fixedTime - start;
        const bool pushed = Body(cube).velocity() == Vector3(0.0f, 0.0f, 20.0f);
        // Nothing is judged between 1.3 and 1.4 seconds, which leaves room for the step on which
        // the forward pushes begin.
        if (flown < 1.3) pushedEarly |= pushed;
        if (flown > 1.4) pushedLate |= pushed;
    }
    EXPECT_FALSE(cube.isFly);
    EXPECT_NEAR(runtime.time.fixedTime - start, 2.0, 0.05);
    EXPECT_FALSE(pushedEarly);
    EXPECT_TRUE(pushedLate);
}

// [SECTION] look and sound

TEST_F(PlayFixture, ValueColourComesFromTheTableAndStaysOnThisCube) {
    ColorFactory& factory = *world.colors;
    factory.changeBackground = false;
    const engine::Color eight = engine::Color::Hex(0x3366CC);
    // The value 8 is listed twice on purpose: the first entry must win, so the cube is expected in
    // the first colour and not in red.
    factory.colorVariations = {{eight, 8}, {engine::Color::Hex(0xFF0000), 8}};

    Cube& a = FieldCube(8, {-2.0f, 0.5f, -3.0f});
    Cube& b = FieldCube(2, {2.0f, 0.5f, -3.0f});
    EXPECT_EQ(a.meshRenderer[0]->sharedMaterial->color, eight);
    EXPECT_EQ(b.meshRenderer[0]->sharedMaterial->color, engine::Color::White());  // no entry
    // The template's material is shared by every cube: it is never recoloured.
    EXPECT_EQ(a.cubeMaterial->color, engine::Color::White());
    // Each cube needs a material of its own; with a shared one, colouring one cube would recolour
    // the other.
    EXPECT_NE(a.meshRenderer[0]->sharedMaterial, b.meshRenderer[0]->sharedMaterial);
}

TEST_F(PlayFixture, SpawnSoundOnlyInTheCubesFirstLifeAndOnlyWithEffectsOn) {
    engine::Audio::Reset();
    SoundManager& sounds = *world.sound;
    Frames(1);  // the sound manager starts
    ASSERT_EQ(SoundManager::instance, &sounds);
    const std::string spawn = sounds.cubeSpawnAudio->name;

    // Forty cubes fill the pool; every one is new and announces itself once.
    std::vector<Cube*> made;
    // Five columns 1.5 apart, with integer division choosing the row: i = 7 gives x = 0 and z =
    // -2.5. The spacing keeps these equal cubes apart, since touching ones could merge.
    for (int i = 0; i < GameConstants::CUBES_LIMIT_SPAWN; ++i)
        made.push_back(&FieldCube(2, {-3.0f + 1.5f * (i % 5), 0.5f, -4.0f + 1.5f * (i / 5)}));
    Frames(1);
    EXPECT_EQ(engine::Audio::Recording()->CountPlayed(spawn), 40u);

    // Frees one place in the full pool, so the next cube is a reused one and the count must stay
    // at 40.
    pool->DesactiveCube(&made[3]->gameObject());
    FieldCube(4, {0.0f, 0.5f, -3.0f});  // reuses it
    Frames(2);
    EXPECT_EQ(engine::Audio::Recording()->CountPlayed(spawn), 40u);

    sounds.SetSoundToogle(false);
    Cube& player = PlayerCube(2);
    (void)player;
    Frames(1);
    // Cleared once the player cube is up, so the empty history afterwards covers the launch and
    // the half second that follows it.
    engine::Audio::Recording()->ClearHistory();
    Run(0.3);
    Swipe(player, 0.0f);
    Run(0.5);
    EXPECT_TRUE(engine::Audio::Recording()->history().empty());
}

// [SECTION] driver view

TEST_F(PlayFixture, DescribeShowsTheCubeAsTheDriverReadsIt) {
    Cube& cube = PlayerCube(2);
    nlohmann::json out;
    // Describe fills the given JSON object. The enum fields are expected as their names in text,
    // not as numbers, while value and the counters stay numeric.
    cube.Describe(out);
    EXPECT_EQ(out["value"], 2);
    EXPECT_EQ(out["type"], "PLAYER");
    EXPECT_EQ(out["heavyType"], "NONE");
    EXPECT_EQ(out["countToBroken"], 0);
    EXPECT_EQ(out["crossCount"], 0);
    EXPECT_EQ(out["isShooted"], false);

    Cube& heavy = HeavyCube(Cube::HEAVY_TYPE::ROCK, {0.0f, 0.5f, -3.0f});
    nlohmann::json rock;
    heavy.Describe(rock);
    EXPECT_EQ(rock["type"], "HEAVY");
    EXPECT_EQ(rock["heavyType"], "ROCK");
    EXPECT_EQ(rock["countToBroken"], 15);
}

// [SECTION] with the gameplay driver

TEST_F(PlayFixture, AfterGameOverAMergeRemovesOneCubeButNothingDoubles) {
    GameplayManager& gameplay = AddGameplay();
    Cube& resting = FieldCube(8, {0.0f, 0.5f, -3.0f});
    Cube& launched = PlayerCube(8);
    Run(0.3);
    Swipe(launched, 0.0f);
    // Set after the launch but before the cubes meet, so the collision itself happens with the
    // game already over.
    gameplay.isGameOver = true;
    Run(1.5);
    std::vector<Cube*> cubes = ActiveCubes();
    ASSERT_EQ(cubes.size(), 1u);
    EXPECT_EQ(cubes[0]->GetValue(), 8);
    // Either cube may be the survivor; the test fixes only that one remains and that its value is
    // still 8.
    EXPECT_TRUE(cubes[0] == &resting || cubes[0] == &launched);
}

// A resting cube caught by a tornado, with the gameplay driver that owns the aim line.
class TornadoFlight : public PlayFixture {
protected:
    // Returns before any frame has run with isFly set, so the caller must advance time before the
    // aim line is hidden. The gameplay driver has to be added first, as it owns that line.
    Cube& StartFlight() {
        AddGameplay();
        Cube& cube = FieldCube(8, {0.0f, 0.5f, -3.0f});
        Run(0.3);
        cube.pivotAroundTornado = cube.transform().position();
        cube.isFly = true;
        return cube;
    }
};

TEST_F(TornadoFlight, HidesTheLineUntilItEnds) {
    Cube& cube = StartFlight();
    Frames(3);
    EXPECT_FALSE(lineObject->activeSelf());
    Run(1.0);
    EXPECT_FALSE(lineObject->activeSelf());
    // Together with the earlier runs this passes 2.2 seconds, beyond the two seconds a flight
    // lasts.
    Run(1.2);
    EXPECT_FALSE(cube.isFly);
    EXPECT_TRUE(lineObject->activeSelf());
}

TEST_F(TornadoFlight, CubePutAwayMidFlightGivesTheLineBack) {
    Cube& cube = StartFlight();
    Run(0.5);
    ASSERT_FALSE(lineObject->activeSelf());
    // No frame runs between this call and the checks, so putting the cube away must itself end the
    // flight and show the line again. Leaving that to a later update would fail here.
    pool->DesactiveCube(&cube.gameObject());
    EXPECT_TRUE(lineObject->activeSelf());
    EXPECT_FALSE(cube.isFly);
}

// [SECTION] the new-value pop-up

namespace {

// Keeps every ShowAchievementPanel event it hears.
class PopUpRecorder : public Zephyn::IClientEventListener {
public:
    PopUpRecorder() {
        Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::ShowAchievementPanel, this);
    }
    // The manager is a singleton that outlives the test and was given this object's address, so
    // without this step a later event would reach a destroyed listener.
    ~PopUpRecorder() override {
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::ShowAchievementPanel,
                                                                       this);
    }
    void OnClientEventHandler(Zephyn::ClientEventType, const Zephyn::EventParams& param) override {
        // Stores a copy, so the parameters can be examined after the event has been handled.
        heard.push_back(param);
    }
    std::vector<Zephyn::EventParams> heard;
};

}  // namespace

struct PopUpCase {
    int mergedValue;
    int coins;
    int rewardIndex;
};

class CubePopUp : public PlayFixture, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(CubePopUp, FirstCubeOfAValueInAGameOffersItsRewardOnce) {
    // What has already been offered is kept in static state outside the fixture, so it must be
    // cleared first or an earlier test could suppress the event.
    KestroTool::ResetAchievement();
    PopUpRecorder recorder;
    // Starts at half the wanted value because FlyUp doubles it: for the case 32 the cube is made
    // as 16.
    Cube& cube = FieldCube(GetParam().mergedValue / 2, {0.0f, 0.5f, -3.0f});
    cube.FlyUp();
    ASSERT_EQ(recorder.heard.size(), 1u);
    const Zephyn::EventParams& p = recorder.heard[0];
    // The four parameters are read by position below: title, value as text, coins, reward index.
    // The size is asserted first so that none of those reads goes past the end.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(*p.TextAt(0), "合成新方块！");
    EXPECT_EQ(*p.TextAt(1), std::to_string(GetParam().mergedValue));
    EXPECT_EQ(p.IntAt(2), GetParam().coins);
    EXPECT_EQ(p.IntAt(3), GetParam().rewardIndex);

    Cube& again = FieldCube(GetParam().mergedValue / 2, {2.0f, 0.5f, -3.0f});
    again.FlyUp();
    EXPECT_EQ(recorder.heard.size(), 1u);
}

// The reward index rises by one with each doubling from 32, so 256, three doublings on, has index
// 3. The coins follow no such rule and are listed one by one.
INSTANTIATE_TEST_SUITE_P(Values, CubePopUp,
                         ::testing::Values(PopUpCase{32, 100, 0}, PopUpCase{64, 200, 1}, PopUpCase{128, 300, 2},
                                           PopUpCase{256, 500, 3}, PopUpCase{512, 600, 4}, PopUpCase{1024, 800, 5},
                                           PopUpCase{2048, 1000, 6}));

TEST_F(PlayFixture, PopUpWaitsWhileTheRewardWindowIsUpAndSkipsOtherValues) {
    KestroTool::ResetAchievement();
    PopUpRecorder recorder;
    engine::GameObject& ads = engine::GameObject::Create("AdvertinsingManager");
    AdvertinsingManager& manager = ads.AddComponent<AdvertinsingManager>();
    AdvertinsingManager::instance = &manager;
    // Its destructor clears the static pointer on every way out of the test, including a failed
    // assertion, so later tests do not find a manager that belonged to this one.
    struct Forget {
        ~Forget() { AdvertinsingManager::instance = nullptr; }
    } forget;
    engine::GameObject& window = engine::GameObject::Create("RewardUI");
    manager.rewardUI = &window;

    FieldCube(16, {0.0f, 0.5f, -3.0f}).FlyUp();
    // While the window is up the merge to 32 must neither send the event nor mark the value as
    // unlocked. Marking it would lose the reward, because the next 32 would then count as already
    // offered.
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_FALSE(KestroTool::IsUnlockAchievement32());

    window.SetActive(false);
    FieldCube(16, {2.0f, 0.5f, -3.0f}).FlyUp();
    EXPECT_EQ(recorder.heard.size(), 1u);
    FieldCube(2048, {-2.0f, 0.5f, -3.0f}).FlyUp();  // 4096 has no pop-up
    FieldCube(8, {-2.0f, 0.5f, -1.0f}).FlyUp();     // nor has 16
    EXPECT_EQ(recorder.heard.size(), 1u);
}
