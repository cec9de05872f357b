/*
 * Checks how a rigid body answers to its velocities, forces, drag, constraints, sleep and direct
 * moves, one property at a time. Each test makes boxes with the fixture, sets values on the body,
 * runs a number of 0.02 s steps and compares the result with a figure worked out by hand. Gravity
 * is off by default so that nothing else adds to those figures. Settings are made before the step
 * that should use them, since the body moves only while the world steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace physics_test;

namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    void SetUp() override { world.SetGravity(Vec3::zero); }
};

}  // namespace

TEST_F(RigidbodyTest, VelocitySetReplacesAndMovesTheTransform) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    Body(box).SetVelocity({3.0f, 0.0f, 0.0f});
    Body(box).SetVelocity({0.0f, 0.0f, 45.0f});  // replaces, never adds
    EXPECT_EQ(Body(box).velocity(), Vector3(0.0f, 0.0f, 45.0f));
    Steps(10);
    // Ten steps at 45 units/s cover 45 * 0.02 * 10 = 9. The x check shows that nothing is left of
    // the first velocity.
    EXPECT_NEAR(box.transform().position().z, 9.0f, 1e-3f);
    EXPECT_NEAR(box.transform().position().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, DragSlowsByOnePlusDragTimesStepEachStep) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    Body(box).drag = 2.0f;
    Body(box).angularDrag = 0.0f;
    Body(box).SetVelocity({10.0f, 0.0f, 0.0f});
    Body(box).SetAngularVelocity({0.0f, 3.0f, 0.0f});
    Steps(25);
    // Each step divides the speed by 1 + 2 * 0.02 = 1.04, so 25 steps leave 10 / 1.04^25, about
    // 3.751. Smooth exponential decay would give about 3.679, which the tolerance tells apart.
    // Angular drag is set to 0 so that the spin shows linear drag has no effect on it.
    EXPECT_NEAR(Body(box).velocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * 0.02f), 25.0f), 1e-3f);
    EXPECT_NEAR(Body(box).angularVelocity().y, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityIsPerBodyAndPerWorld) {
    world.SetGravity({0.0f, -10.0f, 0.0f});
    GameObject& falls = Box("falls", {0.0f, 0.0f, 0.0f});
    GameObject& floats = Box("floats", {5.0f, 0.0f, 0.0f});
    Body(floats).useGravity = false;
    Steps(50);
    EXPECT_NEAR(Body(falls).velocity().y, -10.0f, 1e-3f);
    EXPECT_EQ(Body(floats).velocity().y, 0.0f);
    EXPECT_EQ(floats.transform().position().y, 0.0f);
    // Gravity is changed while both bodies exist, so it must apply to bodies already in the world.
    // Fifty steps are one second, so the body that now accepts gravity gains 5 along z.
    world.SetGravity({0.0f, 0.0f, 5.0f});
    Body(floats).useGravity = true;
    Steps(50);
    EXPECT_NEAR(Body(floats).velocity().z, 5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsNamed) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;  // of a 2 kg body given 10 along x for one step of 0.02 s
    };
    // The four results are 0.1, 0.2, 5 and 10. The first and third divide by the mass of 2, and
    // the first two are spread over the step of 0.02 s, so a mix-up of any two modes changes the
    // number.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
        Body(box).mass = 2.0f;
        Steps(1);
        Body(box).AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        Steps(1);
        EXPECT_NEAR(Body(box).velocity().x, c.expectedVelocity, 1e-4f);
        // Runs again without a new force. If the force were kept, the first case would go from 0.1
        // to 0.2.
        Steps(1);  // a force lasts one step only
        EXPECT_NEAR(Body(box).velocity().x, c.expectedVelocity, 1e-4f);
        Destroy(&box);
        Steps(1);
    }
}

TEST_F(RigidbodyTest, TorqueSpinsAndConstraintsFreezeAxes) {
    GameObject& free = Box("free", {0.0f, 0.0f, 0.0f});
    GameObject& locked = Box("locked", {5.0f, 0.0f, 0.0f});
    Body(locked).constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    Steps(1);
    // Both boxes get the same spin and velocity, so any difference between them comes from the
    // constraints.
    for (GameObject* o : {&free, &locked}) {
        Body(*o).AddTorque({0.0f, 2.0f, 0.0f}, ForceMode::VelocityChange);
        Body(*o).SetVelocity({0.0f, 4.0f, 1.0f});
    }
    Steps(10);
    EXPECT_NEAR(Body(free).angularVelocity().y, 2.0f, 0.1f);
    EXPECT_GT(free.transform().position().y, 0.5f);
    // Frozen axes are compared exactly, because they must not drift at all; the free z axis still
    // covers 1 * 0.2 = 0.2.
    EXPECT_EQ(Body(locked).angularVelocity().y, 0.0f);
    EXPECT_EQ(locked.transform().rotation(), IdentityRotation());
    EXPECT_EQ(locked.transform().position().y, 0.0f);
    EXPECT_NEAR(locked.transform().position().z, 0.2f, 1e-4f);  // free axes still move
}

TEST_F(RigidbodyTest, KinematicBodyIsMovedByCodeAndPushesDynamicOnes) {
    GameObject& pusher = Box("pusher", {0.0f, 0.0f, 0.0f});
    Body(pusher).isKinematic = true;
    GameObject& box = Box("box", {0.0f, 0.0f, 1.5f});
    GameObject& wall = Box("wall", {0.0f, 0.0f, -3.0f}, false);
    Steps(1);
    for (int i = 1; i <= 25; ++i) {
        // The target moves on by 0.04 a step and ends at 1.0. The pusher's front face reaches the
        // box after 0.5, about halfway, and by the end it is at 1.5, so the box's centre has been
        // pushed to about 2.0.
        Body(pusher).MovePosition({0.0f, 0.0f, 0.04f * static_cast<float>(i)});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().z, 1.0f, 1e-4f);
    EXPECT_GT(box.transform().position().z, 1.9f);  // pushed ahead
    EXPECT_EQ(Recorder(box).CollisionsWith(pusher), 1);
    EXPECT_EQ(Recorder(pusher).CollisionsWith(box), 1);
    // Kinematic bodies and static colliders never meet.
    pusher.transform().SetPosition({0.0f, 0.0f, -3.0f});
    // The pusher now sits exactly on the wall, so the silence comes from the kind of the two
    // objects and not from a gap between them.
    Steps(2);
    EXPECT_TRUE(Recorder(wall).collisions.empty());
    // Turned dynamic, it falls into the world's ordinary rules again.
    Body(pusher).isKinematic = false;
    Body(pusher).SetVelocity({0.0f, 0.0f, 2.0f});
    pusher.transform().SetPosition({0.0f, 0.0f, -6.0f});
    // The facing sides are 2 apart, which takes 50 steps at 2 units/s, so 80 steps leave time for
    // the contact.
    Steps(80);
    EXPECT_EQ(Recorder(wall).CollisionsWith(pusher), 1);
}

TEST_F(RigidbodyTest, MovePositionPlacesADynamicBodyKeepingVelocity) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    Body(box).SetVelocity({1.0f, 0.0f, 0.0f});
    Body(box).MovePosition({0.0f, 5.0f, 0.0f});
    // The move and the velocity both act in this one step: y is placed at 5 and x advances by
    // 0.02. The jump must not be turned into a velocity along y.
    Steps(1);
    EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(box.transform().position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(Body(box).position().y, 5.0f, 1e-5f);
}

TEST_F(RigidbodyTest, SleepHoldsUntilWokenAndTheSleepDelayPutsRestingBodiesToSleep) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    Body(box).SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_FALSE(Body(box).IsSleeping());
    Body(box).Sleep();
    Steps(5);
    EXPECT_TRUE(Body(box).IsSleeping());
    // Only the step before `Sleep` moved the box. The five steps asleep add nothing, although it
    // had a velocity of 1.
    EXPECT_NEAR(box.transform().position().x, 0.02f, 1e-5f);
    Body(box).SetVelocity({1.0f, 0.0f, 0.0f});  // setting a velocity wakes it
    Steps(1);
    EXPECT_FALSE(Body(box).IsSleeping());

    Body(box).SetVelocity(Vec3::zero);
    // Stops ten steps short of the delay, and the next twenty go ten steps past it, so the body
    // must fall asleep inside that window. The count starts from the zero velocity set just
    // before.
    Steps(static_cast<int>(PhysicsWorld::SLEEP_DELAY / STEP) - 10);
    EXPECT_FALSE(Body(box).IsSleeping());
    Steps(20);
    EXPECT_TRUE(Body(box).IsSleeping());
    Body(box).WakeUp();
    EXPECT_FALSE(Body(box).IsSleeping());
}

TEST_F(RigidbodyTest, BadValuesAreRefusedWithALogLine) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    Body(box).SetVelocity({1.0f, 0.0f, 0.0f});
    Log::Clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Body(box).SetVelocity({nan, 0.0f, 0.0f});
    Body(box).AddForce({0.0f, std::numeric_limits<float>::infinity(), 0.0f});
    EXPECT_TRUE(Log::Contains("non-finite velocity"));
    EXPECT_TRUE(Log::Contains("non-finite force"));
    // The mass is a plain field and takes any value when assigned, so its message is looked for
    // only after the steps that use it.
    Body(box).mass = 0.0f;
    Steps(5);
    EXPECT_TRUE(Log::Contains("must be positive"));
    // The refused velocity and force must leave the earlier velocity of 1 in place, not reset it
    // to zero.
    EXPECT_NEAR(Body(box).velocity().x, 1.0f, 1e-5f);
    EXPECT_TRUE(std::isfinite(box.transform().position().x));
}

TEST_F(RigidbodyTest, DescribeWritesVelocitiesAndMass) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    Body(box).mass = 2.5f;
    Body(box).SetVelocity({0.0f, 0.0f, 45.0f});
    Body(box).SetAngularVelocity({1.0f, 0.0f, 0.0f});
    nlohmann::json out;
    Body(box).Describe(out);
    // The comparison is between parsed values, so key order does not matter and a float 45 equals
    // the integer 45. No step runs first, so the velocities must be readable as soon as they are
    // set.
    EXPECT_EQ(out, nlohmann::json::parse(R"({"velocity":[0,0,45],"angularVelocity":[1,0,0],"mass":2.5})"));
    EXPECT_EQ(Body(box).TypeName(), "Rigidbody");
}

TEST_F(RigidbodyTest, DisabledComponentLeavesTheWorld) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    Body(box).SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(world.bodyCount(), 1u);
    Body(box).SetEnabled(false);
    EXPECT_EQ(world.bodyCount(), 0u);
    Steps(10);
    // Its collider stays, now static where the body left it.
    EXPECT_EQ(world.colliderCount(), 1u);
    EXPECT_NEAR(box.transform().position().x, 0.02f, 1e-5f);
    Body(box).SetEnabled(true);
    Steps(10);
    // The body resumes with the velocity it had before: 0.02 from the first step plus 10 * 0.02
    // from the last ten gives 0.22.
    EXPECT_NEAR(box.transform().position().x, 0.22f, 1e-4f);
}
