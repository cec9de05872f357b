// The game-over line counts each cube's entries; the driver side is tested with the whole scene.
#include <gtest/gtest.h>

#include "game/play/PlayFixture.h"

using engine::Vector3;
using vextor_test::PlayFixture;

TEST_F(PlayFixture, LaunchCarriesTheWaitingCubeThroughTheLineOnce) {
    Cube& cube = PlayerCube(2);
    Run(0.3);
    EXPECT_EQ(cube.crossCount, 0);
    Swipe(cube, 0.0f);
    Run(1.0);
    EXPECT_EQ(cube.crossCount, 1);
}

TEST_F(PlayFixture, EveryEntryCountsAndReactivationStartsAgain) {
    Cube& cube = FieldCube(2, {0.0f, 0.5f, -4.0f});
    Run(0.3);
    for (int entry = 1; entry <= 3; ++entry) {
        // Back through the line towards the spawn point, then forward past it again.
        Body(cube).SetVelocity({0.0f, 0.0f, entry % 2 ? -12.0f : 12.0f});
        Run(0.6);
        EXPECT_EQ(cube.crossCount, entry);
    }
    pool->DesactiveCube(&cube.gameObject());
    cube.gameObject().SetActive(true);
    EXPECT_EQ(cube.crossCount, 0);
}

TEST_F(PlayFixture, BodiesThatAreNotCubesPassTheLineUncounted) {
    engine::GameObject& ball = engine::GameObject::Create("Ball");
    ball.transform().SetPosition({0.0f, 0.5f, -4.0f});
    ball.AddComponent<engine::BoxCollider>();
    auto& body = ball.AddComponent<engine::Rigidbody>();
    Cube& cube = FieldCube(2, {3.0f, 0.5f, -3.0f});
    Run(0.2);
    body.SetVelocity({0.0f, 0.0f, -12.0f});
    Run(0.6);
    EXPECT_LT(ball.transform().position().z, LINE_Z);
    EXPECT_EQ(cube.crossCount, 0);
}

TEST_F(PlayFixture, SecondEntryEndsTheGameAndOnlyTheSecond) {
    GameplayManager& gameplay = AddGameplay();
    Cube& cube = PlayerCube(2);
    Run(0.3);
    Swipe(cube, 0.0f);
    Run(1.0);
    ASSERT_EQ(cube.crossCount, 1);
    EXPECT_FALSE(gameplay.IsGameOver());

    // Carried back behind the line (a bounce off a crowded field does this) and over it again.
    const auto reenter = [&] {
        cube.transform().SetPosition({0.0f, 0.5f, LINE_Z - 2.5f});
        Body(cube).SetVelocity(Vector3(0.0f));
        Run(0.2);
        Body(cube).SetVelocity({0.0f, 0.0f, 15.0f});
        Run(0.5);
    };
    reenter();
    ASSERT_EQ(cube.crossCount, 2);
    EXPECT_TRUE(gameplay.IsGameOver());

    // A new field lets play go on; the same cube entering a third time does not end it again.
    gameplay.isGameOver = false;
    reenter();
    ASSERT_EQ(cube.crossCount, 3);
    EXPECT_FALSE(gameplay.IsGameOver());
}
