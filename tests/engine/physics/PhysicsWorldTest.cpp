/*
 * Builds small scenes in a real physics world, advances them by whole steps of 0.02 s and checks
 * what the objects heard and where they ended up. A typical test makes boxes through the fixture,
 * sets velocities, runs some steps and then reads the contact recorders, bodies and transforms.
 * Gravity is off unless a test turns it on, so distances follow from speed times time. Tests that
 * loop over cases share one world, so they destroy their objects and run a step before the next
 * case reuses the same places.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace physics_test;

namespace {

class Contacts : public PhysicsFixture {
protected:
    // Without gravity a body keeps the velocity it is given until something touches it. The step
    // counts below rely on this, and a test that needs weight sets gravity again itself.
    void SetUp() override { world.SetGravity(Vec3::zero); }
};

}  // namespace

// [SECTION] stepping

TEST_F(Contacts, FallsAtFullSpeedOnTheFixedStep) {
    world.SetGravity({0.0f, -9.81f, 0.0f});
    GameObject& box = Box("box", {0.0f, 100.0f, 0.0f});
    Steps(50);  // one second of 0.02 s steps
    // Stepped at Bullet's own 1/60 s the box would cover only 83 % of the way and speed.
    EXPECT_NEAR(Body(box).velocity().y, -9.81f, 0.01f);
    // Updating velocity before position makes 50 steps fall 9.81 × 0.02² × (50 × 51 / 2) = 5.003
    // units, against 4.905 by the exact formula. The tolerance of 0.15 leaves room for that
    // difference of about 0.1.
    EXPECT_NEAR(box.transform().position().y, 100.0f - 0.5f * 9.81f, 0.15f);
}

// The facing sides start 2 units apart and close at 4 units/s, so the boxes meet after about 25 of
// the 150 steps. The remaining steps would expose a contact that is reported again while it lasts.
TEST_F(Contacts, TwoBoxesThatMeetReportOneEnterEachAndNoneWhileTouching) {
    GameObject& a = Box("a", {0.0f, 0.0f, 0.0f});
    GameObject& b = Box("b", {3.0f, 0.0f, 0.0f});
    Body(a).SetVelocity({2.0f, 0.0f, 0.0f});
    Body(b).SetVelocity({-2.0f, 0.0f, 0.0f});
    // Once they meet they are pressed together for a while, so the contact stays.
    for (int i = 0; i < 150; ++i) {
        // Pushing starts only after the first report, so the forces cannot change the approach
        // speed that is checked below.
        if (!Recorder(a).collisions.empty()) {
            Body(a).AddForce({5.0f, 0.0f, 0.0f});
            Body(b).AddForce({-5.0f, 0.0f, 0.0f});
        }
        Steps(1);
    }
    ASSERT_EQ(Recorder(a).collisions.size(), 1u);
    ASSERT_EQ(Recorder(b).collisions.size(), 1u);
    const Collision& onA = Recorder(a).collisions[0];
    const Collision& onB = Recorder(b).collisions[0];
    EXPECT_EQ(onA.gameObject, &b);
    EXPECT_EQ(onA.collider, b.GetComponent<BoxCollider>());
    EXPECT_EQ(onA.rigidbody, &Body(b));
    EXPECT_EQ(onB.gameObject, &a);
    // The speed of approach, seen from each side.
    EXPECT_NEAR(onA.relativeVelocity.x, 4.0f, 0.3f);
    // The relative velocity is the listener's own velocity minus the other's: 2 - (-2) = 4 for a,
    // and -2 - 2 = -4 for b.
    EXPECT_NEAR(onB.relativeVelocity.x, -4.0f, 0.3f);
    EXPECT_NEAR(onA.normal.x, -1.0f, 0.01f);  // from b towards a
    EXPECT_NEAR(onB.normal.x, 1.0f, 0.01f);
    // Both sides were told, but the two reports belong to a single pair.
    EXPECT_EQ(world.contactPairCount(), 1u);
}

TEST_F(Contacts, PairReportsAgainOnlyAfterBeingApart) {
    GameObject& a = Box("a", {0.0f, 0.0f, 0.0f});
    GameObject& b = Box("b", {1.5f, 0.0f, 0.0f}, false);
    Body(a).SetVelocity({2.0f, 0.0f, 0.0f});
    Steps(30);
    ASSERT_EQ(Recorder(a).collisions.size(), 1u);
    Body(a).SetVelocity({-2.0f, 0.0f, 0.0f});
    Steps(30);
    Body(a).SetVelocity({2.0f, 0.0f, 0.0f});
    Steps(60);
    EXPECT_EQ(Recorder(a).collisions.size(), 2u);
    EXPECT_EQ(Recorder(b).collisions.size(), 2u);
    EXPECT_EQ(Recorder(b).collisions[0].rigidbody, &Body(a));
    EXPECT_EQ(Recorder(a).collisions[0].rigidbody, nullptr);  // b is static
}

// A launched cube at 45 units/s, 10 units from a resting one, at the fixed step of 0.02 s.
TEST_F(Contacts, FastBoxHitsRestingBoxAndDoesNotTunnel) {
    struct Case {
        const char* name;
        float size;
    };
    // At 45 units/s a box moves 0.9 units a step. Two unit cubes overlap along 2 units of travel,
    // so some step must catch them, but the smaller pairs overlap along only 0.8 and 0.5 units and
    // could pass through each other between two steps.
    for (const Case& c : {Case{"unit cube", 1.0f}, Case{"small cube", 0.4f}, Case{"thin target", 0.25f}}) {
        SCOPED_TRACE(c.name);
        GameObject& bullet = Box("bullet", {0.0f, 0.0f, 0.0f}, true, c.size);
        GameObject& target = Box("target", {0.0f, 0.0f, 10.0f}, true, c.size);
        Body(bullet).collisionDetectionContinuous = true;
        Body(target).collisionDetectionContinuous = true;
        Body(bullet).SetVelocity({0.0f, 0.0f, 45.0f});
        // Unhindered, 30 steps would carry the bullet 27 units, far beyond the target at 10.
        Steps(30);
        EXPECT_EQ(Recorder(bullet).CollisionsWith(target), 1);
        EXPECT_EQ(Recorder(target).CollisionsWith(bullet), 1);
        EXPECT_LT(bullet.transform().position().z, target.transform().position().z);
        EXPECT_GT(Body(target).velocity().z, 1.0f);  // the hit pushed it on
        Destroy(&bullet);
        Destroy(&target);
        Steps(1);
    }
}

// The wall has no body and is only 0.1 thick. Free flight would take the box to z = 27, so a
// centre still short of the wall's own centre at 5 shows that it was held on the near side.
TEST_F(Contacts, FastBoxStopsAtThinStaticWall) {
    GameObject& bullet = Box("bullet", {0.0f, 0.0f, 0.0f});
    GameObject& wall = GameObject::Create("wall");
    wall.transform().SetPosition({0.0f, 0.0f, 5.0f});
    wall.AddComponent<BoxCollider>().size = {10.0f, 10.0f, 0.1f};
    wall.AddComponent<ContactRecorder>();
    Body(bullet).collisionDetectionContinuous = true;
    Body(bullet).SetVelocity({0.0f, 0.0f, 45.0f});
    Steps(30);
    EXPECT_LT(bullet.transform().position().z, 5.0f);
    EXPECT_EQ(Recorder(wall).CollisionsWith(bullet), 1);
}

// [SECTION] triggers

TEST_F(Contacts, TriggerReportsEachEntryOnceAndLetsBodiesThrough) {
    GameObject& zone = GameObject::Create("zone");
    zone.transform().SetPosition({0.0f, 0.0f, 5.0f});
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = {4.0f, 4.0f, 2.0f};
    box.isTrigger = true;
    zone.AddComponent<ContactRecorder>();
    GameObject& mover = Box("mover", {0.0f, 0.0f, 0.0f});
    // The zone spans z = 4 to 6, so the unit box overlaps it while its centre is between 3.5 and
    // 6.5. In 100 steps it travels 10 units, which takes it clear of the zone and makes the way
    // back a new entry.
    Body(mover).SetVelocity({0.0f, 0.0f, 5.0f});
    Steps(100);  // through the zone and out beyond it
    ASSERT_EQ(Recorder(zone).triggers.size(), 1u);
    EXPECT_EQ(Recorder(zone).triggers[0], mover.GetComponent<BoxCollider>());
    ASSERT_EQ(Recorder(mover).triggers.size(), 1u);
    EXPECT_EQ(Recorder(mover).triggers[0], &box);
    EXPECT_TRUE(Recorder(mover).collisions.empty());
    EXPECT_GT(mover.transform().position().z, 7.0f);
    EXPECT_NEAR(Body(mover).velocity().z, 5.0f, 1e-3f);  // no push from a trigger

    Body(mover).SetVelocity({0.0f, 0.0f, -5.0f});  // and back through: a second entry
    Steps(100);
    EXPECT_EQ(Recorder(zone).triggers.size(), 2u);
}

// The two boxes overlap from the start, but neither has a body. Such a pair must not even be
// counted, let alone reported.
TEST_F(Contacts, StaticCollidersAndTriggersNeverReportToEachOther) {
    GameObject& zone = Box("zone", {0.0f, 0.0f, 0.0f}, false, 2.0f);
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& wall = Box("wall", {0.5f, 0.0f, 0.0f}, false);
    Steps(5);
    EXPECT_TRUE(Recorder(zone).triggers.empty());
    EXPECT_TRUE(Recorder(wall).collisions.empty());
    EXPECT_EQ(world.contactPairCount(), 0u);
}

// [SECTION] activation

TEST_F(Contacts, DeactivatedBodyTakesNoPartInContacts) {
    GameObject& mover = Box("mover", {0.0f, 0.0f, 0.0f});
    GameObject& gone = Box("gone", {3.0f, 0.0f, 0.0f});
    Body(mover).SetVelocity({4.0f, 0.0f, 0.0f});
    Steps(1);
    // The counts are read before another step runs, so deactivation has to take the body and its
    // collider out of the world at once.
    gone.SetActive(false);
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_EQ(world.colliderCount(), 1u);
    Steps(60);
    EXPECT_TRUE(Recorder(mover).collisions.empty());
    EXPECT_TRUE(Recorder(gone).collisions.empty());
    EXPECT_GT(mover.transform().position().x, 4.5f);  // straight through where it was

    // Back in the world where its transform now says, it is met again.
    gone.SetActive(true);
    // The move comes after the reactivation, so the next step must use the new position and not
    // the one where the object left. The gap of 2 units at 4 units/s closes in about 25 steps.
    gone.transform().SetPosition({mover.transform().position().x + 3.0f, 0.0f, 0.0f});
    Steps(60);
    EXPECT_EQ(Recorder(mover).CollisionsWith(gone), 1);
    EXPECT_EQ(Recorder(gone).CollisionsWith(mover), 1);
}

// Leaving the world has to end the contact with the floor. If the old pair were remembered, the
// box would come back already touching and its second report would be lost.
TEST_F(Contacts, BodyLeavingAndRejoiningWhileTouchingReportsAfresh) {
    world.SetGravity({0.0f, -9.81f, 0.0f});
    Floor();
    GameObject& box = Box("box", {0.0f, 0.5f, 0.0f});
    Steps(10);
    ASSERT_EQ(Recorder(box).collisions.size(), 1u);
    box.SetActive(false);
    Steps(1);
    box.SetActive(true);
    Steps(10);
    EXPECT_EQ(Recorder(box).collisions.size(), 2u);
}

TEST_F(Contacts, DeactivatedBodyKeepsItsVelocityForItsReturn) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    Body(box).SetVelocity({1.0f, 0.0f, 0.0f});
    box.SetActive(false);
    Body(box).SetVelocity({0.0f, 0.0f, 3.0f});  // set while away
    Steps(10);
    // No step ran between setting the first velocity and the deactivation, so the position must
    // still be exactly zero.
    EXPECT_EQ(box.transform().position(), Vec3::zero);
    box.SetActive(true);
    Steps(10);
    // The velocity set while away is the one that counts: 3 units/s over 10 steps of 0.02 s gives
    // 0.6.
    EXPECT_NEAR(box.transform().position().z, 0.6f, 1e-3f);
}

// A callback that deactivates its own object must not keep the other party from hearing of the
// contact; one that deactivates the other party spares that party the call.
TEST_F(Contacts, CallbackDeactivationStillLetsTheActiveOtherPartyHear) {
    struct Case {
        const char* name;
        bool deactivateSelf;
        int expectedOnOther;
    };
    for (const Case& c : {Case{"deactivates itself", true, 1}, Case{"deactivates the other", false, 0}}) {
        SCOPED_TRACE(c.name);
        GameObject& a = Box("a", {0.0f, 0.0f, 0.0f});
        GameObject& b = Box("b", {1.5f, 0.0f, 0.0f});
        Body(a).SetVelocity({3.0f, 0.0f, 0.0f});
        // Whichever hears first acts.
        bool acted = false;
        // Builds the callback for one side. Both callbacks share the flag, so only the first to
        // run deactivates anything.
        auto act = [&](GameObject& self, GameObject& other) {
            return [&, deactivateSelf = c.deactivateSelf](const Collision&) {
                if (acted) return;
                acted = true;
                (deactivateSelf ? self : other).SetActive(false);
            };
        };
        Recorder(a).onCollision = act(a, b);
        Recorder(b).onCollision = act(b, a);
        Steps(20);
        ASSERT_TRUE(acted);
        int heardA = static_cast<int>(Recorder(a).collisions.size());
        int heardB = static_cast<int>(Recorder(b).collisions.size());
        // The order in which the sides are told is left open, so only the sum is checked. The
        // first listener records the contact before its callback runs and so counts as 1 even if
        // it deactivates itself; the other side adds 1 or 0.
        EXPECT_EQ(heardA + heardB, 1 + c.expectedOnOther);
        Destroy(&a);
        Destroy(&b);
        Steps(1);
    }
}

TEST_F(Contacts, DisabledBehaviourHearsNothingButItsSiblingsDo) {
    GameObject& a = Box("a", {0.0f, 0.0f, 0.0f});
    // Box has already added a recorder, so this is a second one on the same object. Recorder(a)
    // has to find the first, which is the one disabled below.
    auto& second = a.AddComponent<ContactRecorder>();
    Box("b", {1.5f, 0.0f, 0.0f}, false);
    Recorder(a).SetEnabled(false);
    Body(a).SetVelocity({3.0f, 0.0f, 0.0f});
    Steps(20);
    EXPECT_TRUE(Recorder(a).collisions.empty());
    EXPECT_EQ(second.collisions.size(), 1u);
}

// The child has a collider but no body of its own, so its shape belongs to the root's body. Its
// front face starts at z = 1.5 and the wall's near face is at 2.5, which leaves the root 1 unit to
// travel.
TEST_F(Contacts, ColliderOnChildReportsToChildAndBody) {
    GameObject& root = GameObject::Create("root");
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    auto& onRoot = root.AddComponent<ContactRecorder>();
    GameObject& child = GameObject::Create("child", &root.transform());
    child.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    child.AddComponent<BoxCollider>();
    auto& onChild = child.AddComponent<ContactRecorder>();
    GameObject& wall = Box("wall", {0.0f, 0.0f, 3.0f}, false);
    rb.SetVelocity({0.0f, 0.0f, 2.0f});
    Steps(40);
    EXPECT_EQ(onRoot.collisions.size(), 1u);
    EXPECT_EQ(onChild.collisions.size(), 1u);
    ASSERT_EQ(Recorder(wall).collisions.size(), 1u);
    // The wall is told of the child's collider but the root's body, so the two may sit on
    // different objects.
    EXPECT_EQ(Recorder(wall).collisions[0].collider, child.GetComponent<BoxCollider>());
    EXPECT_EQ(Recorder(wall).collisions[0].rigidbody, &rb);
    // The body stopped with its child's face on the wall, not its own origin.
    EXPECT_NEAR(root.transform().position().z, 1.0f, 0.05f);
}

// [SECTION] moved by code

TEST_F(Contacts, TransformMovedByCodeCarriesTheBodyAndKeepsVelocity) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    Body(box).SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(1);
    box.transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(Body(box).position().x, 0.02f);  // physics sees the move at the next step
    Steps(1);
    // The step starts from the new place and adds 1 × 0.02. The jump itself must not be turned
    // into velocity.
    EXPECT_NEAR(box.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(Body(box).velocity().x, 1.0f, 1e-4f);
}

// The parent's move shifts the box by 5 in x while its own velocity still adds 0.02 a step in y.
// The local x must stay 0, or the parent's offset would be applied twice.
TEST_F(Contacts, BodyUnderAMovingParentIsCarriedAlong) {
    GameObject& holder = GameObject::Create("holder");
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    box.transform().SetParent(&holder.transform());
    Body(box).SetVelocity({0.0f, 1.0f, 0.0f});
    Steps(1);
    holder.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(Body(box).position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(box.transform().position().y, 0.04f, 1e-5f);
    EXPECT_NEAR(box.transform().localPosition().x, 0.0f, 1e-5f);
}

// Only the parent's transform is changed, so the world has to notice that a collider without a
// body has moved along with it.
TEST_F(Contacts, StaticColliderMovedByParentMeetsBodies) {
    GameObject& holder = GameObject::Create("holder");
    GameObject& wall = Box("wall", {0.0f, 0.0f, 0.0f}, false);
    wall.transform().SetParent(&holder.transform());
    GameObject& box = Box("box", {0.0f, 0.0f, 5.0f});
    Steps(5);
    EXPECT_TRUE(Recorder(box).collisions.empty());
    holder.transform().SetPosition({0.0f, 0.0f, 4.5f});  // the wall now overlaps the box
    Steps(5);
    EXPECT_EQ(Recorder(box).CollisionsWith(wall), 1);
}

// Two boxes that close in on each other by less than a millimetre a step keep their contact points
// between full tests; the creep still adds up to a full test, so they meet as soon as they touch.
TEST_F(Contacts, BoxesCreepingTogetherMeetWhenTheyTouch) {
    const struct {
        float downPerStep;
        float turnPerStepDegrees;
    } cases[] = {{0.0005f, 0.0f}, {0.0002f, 0.0f}, {0.005f, 0.0f}, {0.0005f, 0.03f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.downPerStep << " m and " << c.turnPerStepDegrees << " deg a step");
        GameObject& base = Box("base", {0.0f, 0.0f, 0.0f}, false);
        GameObject& box = Box("box", {0.0f, 1.03f, 0.0f});
        float gap = 0.03f;
        float turn = 0.0f;
        int stepsTouching = 0;
        // Stops at the first report, or once the boxes overlap by a centimetre, so a contact that
        // is never found fails the test instead of looping forever.
        while (gap > -0.01f && Recorder(box).collisions.empty()) {
            Steps(1);
            gap -= c.downPerStep;
            turn += c.turnPerStepDegrees;
            // The pose is set afresh from the running totals, so whatever the solver did to the
            // box does not build up. Turning about the vertical axis keeps the facing sides
            // parallel and leaves the gap as computed.
            box.transform().SetPositionAndRotation({0.0f, 1.0f + gap, 0.0f}, AngleAxis(turn, Vec3::up));
            if (gap < 0.0f) ++stepsTouching;
        }
        EXPECT_EQ(Recorder(box).CollisionsWith(base), 1);
        // The count rises when the pose is set, before the next step sees it, so a contact found
        // in the first overlapping step leaves it at 1.
        EXPECT_LE(stepsTouching, 3);
        Destroy(&base);
        Destroy(&box);
        Steps(1);
    }
}

TEST_F(Contacts, SleepingBodyWakesWhenMovedOrTouched) {
    world.SetGravity({0.0f, -9.81f, 0.0f});
    Floor();
    GameObject& box = Box("box", {0.0f, 0.5f, 0.0f});
    Steps(200);  // longer than the sleep delay
    EXPECT_TRUE(Body(box).IsSleeping());
    // The hammer is added only once the box sleeps. Its lower face is 1.5 units above the box and
    // moves at 5 units/s or more, so it lands within 15 of the 30 steps.
    GameObject& hammer = Box("hammer", {0.0f, 3.0f, 0.0f});
    Body(hammer).SetVelocity({0.0f, -5.0f, 0.0f});
    Steps(30);
    EXPECT_FALSE(Body(box).IsSleeping());
    EXPECT_EQ(Recorder(box).CollisionsWith(hammer), 1);
}
