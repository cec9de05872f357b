// The cube pool: forty numbered cubes made once and reused, more only when all are in play; other
// cubes made fresh and destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/play/PlayFixture.h"

using engine::Vector3;
using vextor_test::PlayFixture;

namespace {

engine::GameObject* Take(Pool_Manager& pool, const Vector3& at = {0.0f, 0.5f, 0.0f}, bool aimLine = false) {
    return pool.GetCube(at, engine::IdentityRotation(), aimLine, Cube::Type::NORMAL);
}

// Fills the pool with cubes spread over the field, none touching another.
std::vector<engine::GameObject*> Fill(Pool_Manager& pool) {
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < GameConstants::CUBES_LIMIT_SPAWN; ++i)
        made.push_back(Take(pool, {-3.0f + 1.5f * (i % 5), 0.5f, -4.0f + 1.5f * (i / 5)}));
    return made;
}

}  // namespace

TEST_F(PlayFixture, PoolMakesFortyNamedCubesThenReusesAfterTheLastReused) {
    std::vector<engine::GameObject*> made = Fill(*pool);
    ASSERT_EQ(pool->cubes.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(made[i]->name, "RoundedCube_" + std::to_string(i));
        for (int j = 0; j < i; ++j) ASSERT_NE(made[i], made[j]);
    }

    // Inactive cubes at 5, 10 and 30: reuse takes them in circular order after the last reused.
    for (int i : {30, 5, 10}) pool->DesactiveCube(made[i]);
    EXPECT_EQ(Take(*pool), made[5]);
    EXPECT_EQ(Take(*pool), made[10]);
    EXPECT_EQ(Take(*pool), made[30]);
    EXPECT_EQ(pool->it_cubes, 30);
    pool->DesactiveCube(made[6]);
    EXPECT_EQ(Take(*pool), made[6]);  // wraps round past 39
}

TEST_F(PlayFixture, PoolNewCubesAreMadeUpToTheLimitEvenWithInactiveOnes) {
    engine::GameObject* first = Take(*pool);
    pool->DesactiveCube(first);
    engine::GameObject* second = Take(*pool);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name, "RoundedCube_1");
}

TEST_F(PlayFixture, PoolWithEveryCubeInPlayGrowsInsteadOfTakingOne) {
    std::vector<engine::GameObject*> made = Fill(*pool);
    std::vector<Vector3> before;
    for (engine::GameObject* cube : made) before.push_back(cube->transform().position());
    pool->it_cubes = 7;

    engine::GameObject* grown = Take(*pool, {1.0f, 3.0f, 2.0f});
    EXPECT_TRUE(engine::Log::Contains("All Cubes are on uses"));
    EXPECT_EQ(std::count(made.begin(), made.end(), grown), 0) << "a cube in play was handed out";
    EXPECT_EQ(grown->name, "RoundedCube_40");
    EXPECT_EQ(grown->transform().position(), Vector3(1.0f, 3.0f, 2.0f));
    ASSERT_EQ(pool->cubes.size(), 41u);
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->transform().position(), before[i]) << i;
    EXPECT_EQ(pool->it_cubes, 7) << "growing is not a reuse";

    // The grown cube is a member like the others: taken back it waits for reuse, and reuse still
    // comes before growth.
    pool->DesactiveCube(grown);
    EXPECT_FALSE(grown->activeSelf());
    EXPECT_EQ(Take(*pool), grown);
    pool->DesactiveCube(made[3]);
    EXPECT_EQ(Take(*pool), made[3]);
    EXPECT_EQ(pool->cubes.size(), 41u);
}

TEST_F(PlayFixture, PoolReuseResetsMotionKindAndAimLineButKeepsTheValue) {
    std::vector<engine::GameObject*> made = Fill(*pool);
    Cube& cube = *made[0]->GetComponent<Cube>();
    cube.SetValue(64);
    cube.type = Cube::Type::PLAYER;
    Body(cube).SetVelocity({3.0f, 4.0f, 5.0f});
    Body(cube).SetAngularVelocity({1.0f, 2.0f, 3.0f});
    made[0]->transform().SetRotation(engine::Euler(0.0f, 45.0f, 0.0f));
    pool->DesactiveCube(made[0]);
    EXPECT_FALSE(made[0]->activeSelf());
    EXPECT_EQ(cube.type, Cube::Type::NORMAL);

    // With the aim line, the waiting cube faces straight down the lane whatever it is asked.
    engine::GameObject* reused =
        pool->GetCube(SPAWN_POINT, engine::Euler(0.0f, 30.0f, 0.0f), true, Cube::Type::NORMAL);
    ASSERT_EQ(reused, made[0]);
    EXPECT_TRUE(reused->activeSelf());
    EXPECT_EQ(cube.GetValue(), 64);
    EXPECT_EQ(cube.type, Cube::Type::NORMAL);
    EXPECT_EQ(Body(cube).velocity(), Vector3(0.0f));
    EXPECT_EQ(Body(cube).angularVelocity(), Vector3(0.0f));
    EXPECT_NEAR(glm::dot(reused->transform().rotation(), engine::IdentityRotation()), 1.0f, 1e-5f);
    EXPECT_TRUE(cube.aimLine->activeSelf());
    EXPECT_EQ(cube.crossCount, 0);
    EXPECT_FALSE(cube.IsShooted());
}

TEST_F(PlayFixture, PoolDestroysWhatIsNotAMemberAndDropsHeavyMembers) {
    Cube& bomb = PowerUpCube(Cube::Type::BOMB);
    engine::Ref<engine::GameObject> bombObject(&bomb.gameObject());
    Cube& heavy = HeavyCube(Cube::HEAVY_TYPE::ROCK, {0.0f, 0.5f, -3.0f});
    engine::Ref<engine::GameObject> heavyObject(&heavy.gameObject());
    pool->DesactiveCube(&bomb.gameObject());
    pool->DesactiveCube(&heavy.gameObject());
    // Out of play at once, gone at the end of the frame.
    EXPECT_FALSE(bomb.gameObject().activeSelf());
    Frames(1);
    EXPECT_FALSE(bombObject);
    EXPECT_FALSE(heavyObject);
    EXPECT_TRUE(pool->cubes.empty());

    // A pooled cube that became heavy (a restored field does this) leaves the pool for good.
    engine::GameObject* a = Take(*pool);
    engine::GameObject* b = Take(*pool, {2.0f, 0.5f, 0.0f});
    a->GetComponent<Cube>()->SetSpecial(Cube::HEAVY_TYPE::WOOD);
    pool->DesactiveCube(a);
    Frames(1);
    ASSERT_EQ(pool->cubes.size(), 1u);
    EXPECT_EQ(pool->cubes[0].get(), b);

    // The next new cube takes the name "RoundedCube_1" that b still carries; returning it must
    // not put b away instead.
    engine::GameObject* c = Take(*pool, {-2.0f, 0.5f, 0.0f});
    ASSERT_EQ(c->name, b->name);
    pool->DesactiveCube(c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}
