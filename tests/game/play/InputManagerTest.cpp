// Touch input: a touch holds the cube it began on, and only that one, until it lifts.
#include <gtest/gtest.h>

#include "game/play/PlayFixture.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using vextor_test::PlayFixture;

TEST_F(PlayFixture, TouchThatBeginsOffTheCubeNeverMovesIt) {
    Cube& cube = PlayerCube(2);
    Run(0.3);
    const Vector3 before = cube.transform().position();
    const Vector2 onCube = ScreenOf(before);
    // The y offset of -0.5 drops from the cube's centre to floor level; 3 across and 4 along z
    // take the point clear of the cube.
    const Vector2 ground = ScreenOf(before + Vector3(3.0f, -0.5f, 4.0f));
    Touch(TouchPhase::Began, ground);
    // Sliding over the cube must not pick it up; if it did, the 200 pixel drag that follows would
    // carry the cube sideways.
    Touch(TouchPhase::Moved, onCube);
    Touch(TouchPhase::Moved, onCube + Vector2(-200.0f, 0.0f));
    Touch(TouchPhase::Ended, onCube + Vector2(-200.0f, 0.0f));
    // One finger's touches arrive one per frame, so the four queued above need four frames; the
    // fifth is to spare.
    Frames(5);
    EXPECT_NEAR(cube.transform().position().x, before.x, 1e-3f);
    EXPECT_FALSE(cube.IsShooted());
    EXPECT_TRUE(input->toucheLocations.empty());
}

TEST_F(PlayFixture, EachFingerLaunchesOnlyTheCubeItHolds) {
    Cube& left = FieldCube(2, {-2.0f, 0.5f, -6.0f});
    Cube& right = FieldCube(4, {2.0f, 0.5f, -6.0f});
    // Two cubes placed for the player, one under each finger.
    left.type = right.type = Cube::Type::PLAYER;
    Run(0.3);
    // Touches of different fingers can share a frame, so the single frame below delivers both.
    Touch(TouchPhase::Began, ScreenOf(left.transform().position()), 1);
    Touch(TouchPhase::Began, ScreenOf(right.transform().position()), 2);
    Frames(1);
    ASSERT_EQ(input->toucheLocations.size(), 2u);

    Touch(TouchPhase::Ended, ScreenOf(right.transform().position()), 2);
    Frames(1);
    EXPECT_TRUE(right.IsShooted());
    EXPECT_FALSE(left.IsShooted());
    // An ASSERT rather than an EXPECT, because the next line indexes the list and must not run on
    // an empty one.
    ASSERT_EQ(input->toucheLocations.size(), 1u);
    EXPECT_EQ(input->toucheLocations[0].touchId, 1);

    Touch(TouchPhase::Ended, ScreenOf(left.transform().position()), 1);
    Frames(1);
    EXPECT_TRUE(left.IsShooted());
    EXPECT_TRUE(input->toucheLocations.empty());
}

TEST_F(PlayFixture, CancelledTouchDoesNotLendItsCubeToTheFingersNextTouch) {
    Cube& cube = PlayerCube(2);
    Run(0.3);
    const Vector3 before = cube.transform().position();
    Touch(TouchPhase::Began, ScreenOf(before));
    Touch(TouchPhase::Canceled, ScreenOf(before));
    Frames(2);
    // The same finger comes down again on empty ground and drags.
    const Vector2 ground = ScreenOf(before + Vector3(3.0f, -0.5f, 4.0f));
    // Finger 0 again, the default of Touch(), so a hold left over from the cancelled touch would
    // show up as a moved or launched cube.
    Touch(TouchPhase::Began, ground);
    Touch(TouchPhase::Moved, ground + Vector2(-300.0f, 0.0f));
    Touch(TouchPhase::Ended, ground + Vector2(-300.0f, 0.0f));
    Frames(3);
    EXPECT_NEAR(cube.transform().position().x, before.x, 1e-3f);
    EXPECT_FALSE(cube.IsShooted());
}
