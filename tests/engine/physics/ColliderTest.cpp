/*
 * Checks colliders as seen from outside: tag, bounds, attached body, description, and how changes
 * to shape, trigger flag or material reach a running simulation. Tests build objects through the
 * shared physics fixture, advance it by whole steps, then read positions, velocities and the
 * contacts recorded for each object. Gravity is off by default, so motion comes from the velocity
 * a test sets. Several tests alter a collider after it has taken part in steps, because such
 * changes must take effect without rebuilding it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

class ColliderTest : public PhysicsFixture {
protected:
    void SetUp() override { world.SetGravity(Vec3::zero); }
};

}  // namespace

TEST_F(ColliderTest, TagIsTheObjectsTag) {
    GameObject& box = Box("box", Vec3::zero);
    box.tag = "cube";
    auto& c = *box.GetComponent<BoxCollider>();
    EXPECT_EQ(c.tag(), "cube");
    EXPECT_TRUE(c.CompareTag("cube"));
    EXPECT_FALSE(c.CompareTag("Untagged"));
}

TEST_F(ColliderTest, BoundsFollowPositionRotationScaleAndCentre) {
    GameObject& box = Box("box", {1.0f, 2.0f, 3.0f});
    auto& c = *box.GetComponent<BoxCollider>();
    c.size = {2.0f, 1.0f, 1.0f};
    c.center = {0.0f, 0.0f, 1.0f};
    box.transform().SetLocalScale({1.0f, 1.0f, 2.0f});
    Bounds b = c.bounds();
    // The local centre offset of 1 along z is doubled by the scale, so z is 3 + 2 = 5. Half
    // extents are size times scale over two: (1, 0.5, 1).
    EXPECT_NEAR(glm::length(b.center - Vector3(1.0f, 2.0f, 5.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b.extents - Vector3(1.0f, 0.5f, 1.0f)), 0.0f, 1e-5f);
    box.transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));  // x and z swap
    b = c.bounds();
    // The turn carries the offset of 2 from z to x, giving 1 + 2 = 3 there and leaving z at 3. The
    // extents stay the same because x and z are both 1, so the centre is what shows the rotation.
    EXPECT_NEAR(glm::length(b.center - Vector3(3.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b.extents - Vector3(1.0f, 0.5f, 1.0f)), 0.0f, 1e-5f);

    auto& s = GameObject::Create("ball").AddComponent<SphereCollider>();
    s.radius = 0.5f;
    s.transform().SetLocalScale({1.0f, 3.0f, 2.0f});
    // The radius 0.5 times the y scale of 3 gives 1.5, even along x where the scale is 1.
    EXPECT_NEAR(s.bounds().extents.x, 1.5f, 1e-6f);  // the largest scale sets the radius
}

TEST_F(ColliderTest, AttachedBodyIsFoundWhateverTheComponentOrder) {
    GameObject& colliderFirst = GameObject::Create("a");
    auto& c1 = colliderFirst.AddComponent<BoxCollider>();
    auto& rb1 = colliderFirst.AddComponent<Rigidbody>();
    GameObject& bodyFirst = GameObject::Create("b");
    auto& rb2 = bodyFirst.AddComponent<Rigidbody>();
    auto& c2 = bodyFirst.AddComponent<BoxCollider>();
    GameObject& child = GameObject::Create("child", &bodyFirst.transform());
    auto& c3 = child.AddComponent<BoxCollider>();
    // Asked before the first step, so the lookup may not depend on the simulation having run; the
    // same questions are repeated after a step.
    EXPECT_EQ(c1.attachedRigidbody(), &rb1);
    EXPECT_EQ(c2.attachedRigidbody(), &rb2);
    // The child has no body of its own and belongs to the one on its parent.
    EXPECT_EQ(c3.attachedRigidbody(), &rb2);
    Steps(1);
    EXPECT_EQ(c1.attachedRigidbody(), &rb1);
    EXPECT_EQ(c3.attachedRigidbody(), &rb2);
    EXPECT_EQ(world.colliderCount(), 3u);
    colliderFirst.SetActive(false);
    EXPECT_EQ(c1.attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, GrowingColliderMeetsWhatItNowReaches) {
    GameObject& box = Box("box", Vec3::zero);
    GameObject& other = Box("other", {2.0f, 0.0f, 0.0f}, false);
    Steps(2);
    // The near faces are still a full unit apart, at x = 0.5 and x = 1.5.
    EXPECT_TRUE(Recorder(box).collisions.empty());
    box.transform().SetLocalScale(Vector3{3.0f});  // now reaching x = 1.5
    Steps(2);
    EXPECT_EQ(Recorder(box).CollisionsWith(other), 1);
    // Growing further while touching is the same contact.
    box.transform().SetLocalScale(Vector3{3.2f});
    Steps(2);
    // The count covers the whole run, so a resize that dropped and remade the contact would show
    // as 2.
    EXPECT_EQ(Recorder(box).CollisionsWith(other), 1);
}

TEST_F(ColliderTest, BecomingATriggerStopsPushing) {
    GameObject& zone = Box("zone", {0.0f, 0.0f, 3.0f}, false);
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& mover = Box("mover", Vec3::zero);
    Body(mover).SetVelocity({0.0f, 0.0f, 5.0f});
    Steps(60);
    // The zone spans z from 2.5 to 3.5, so a mover beyond 5 has gone right through it.
    EXPECT_GT(mover.transform().position().z, 5.0f);
    EXPECT_EQ(Recorder(zone).triggers.size(), 1u);
    // Solid again, it stops the mover on its way back.
    zone.GetComponent<BoxCollider>()->isTrigger = false;
    Body(mover).SetVelocity({0.0f, 0.0f, -5.0f});
    Steps(60);
    // The zone's far face is at 3.5 and the mover reaches 0.5 from its centre, so it should stop
    // near 4.0; the limit of 3.9 leaves room for slight overlap.
    EXPECT_GT(mover.transform().position().z, 3.9f);
    EXPECT_EQ(Recorder(zone).CollisionsWith(mover), 1);
}

TEST_F(ColliderTest, SpheresRollAndMeetBoxes) {
    GameObject& ball = GameObject::Create("ball");
    ball.AddComponent<Rigidbody>().SetVelocity({0.0f, 0.0f, 5.0f});
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    auto& heard = ball.AddComponent<ContactRecorder>();
    GameObject& wall = Box("wall", {0.0f, 0.0f, 3.0f}, false);
    Steps(60);
    EXPECT_EQ(heard.CollisionsWith(wall), 1);
    // The wall's near face is at z = 2.5, so this fails if the ball's centre gets past the
    // surface.
    EXPECT_LT(ball.transform().position().z, 2.51f);
}

TEST_F(ColliderTest, DescribeWritesSizeAndTrigger) {
    GameObject& box = Box("box", Vec3::zero);
    auto& c = *box.GetComponent<BoxCollider>();
    c.size = {1.0f, 2.0f, 3.0f};
    c.isTrigger = true;
    nlohmann::json out;
    c.Describe(out);
    // The JSON library compares integers and floating-point numbers by value, so the parsed 1, 2
    // and 3 match the floats of the size.
    EXPECT_EQ(out["size"], nlohmann::json::parse("[1,2,3]"));
    EXPECT_EQ(out["isTrigger"], true);
    EXPECT_EQ(c.TypeName(), "BoxCollider");
    auto& s = box.AddComponent<SphereCollider>();
    s.radius = 0.25f;
    nlohmann::json sphere;
    s.Describe(sphere);
    // 0.25 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(sphere["radius"], 0.25f);
    EXPECT_EQ(sphere["isTrigger"], false);
}

// Surfaces use the average of both materials; a change reaches a body already in the world.
TEST_F(ColliderTest, MaterialsSetBounceAndFriction) {
    // Undoes the fixture's zero gravity, since both halves of this test need weight: one to fall,
    // the other to press on the floor.
    world.SetGravity({0.0f, -10.0f, 0.0f});
    GameObject& floor = Floor();
    struct Case {
        const char* name;
        float bounciness;  // of both the box and the floor
        bool bounces;
    };
    for (const Case& c : {Case{"dead", 0.0f, false}, Case{"lively", 1.0f, true}}) {
        SCOPED_TRACE(c.name);
        // Floor and box get the same value, so their average is the value of the case. The floor
        // is shared by all cases and must be set anew for each.
        floor.GetComponent<BoxCollider>()->material.bounciness = c.bounciness;
        GameObject& box = Box("box", {0.0f, 3.0f, 0.0f});
        // Puts the box into the simulation before its material changes, so the new value has to
        // reach an existing body.
        Steps(1);
        box.GetComponent<BoxCollider>()->material.bounciness = c.bounciness;
        // Starts below zero and is raised only once a contact has been recorded, so the speed of
        // the fall itself never counts.
        float peakAfterHit = -1.0f;
        for (int i = 0; i < 80; ++i) {
            Steps(1);
            if (!Recorder(box).collisions.empty())
                peakAfterHit = std::max(peakAfterHit, Body(box).velocity().y);
        }
        // Also limits the length of the loop above: the lively box must not land a second time
        // within its 80 steps.
        ASSERT_EQ(Recorder(box).CollisionsWith(floor), 1);
        if (c.bounces) {
            // The box falls about 2.5 units, as one at rest sits at y = 0.5, and lands at roughly
            // sqrt(2 * 10 * 2.5) = 7.1. A full bounce returns most of that, far above 3, while a
            // dead one stays near zero.
            EXPECT_GT(peakAfterHit, 3.0f);
        } else {
            EXPECT_LT(peakAfterHit, 0.5f);
        }
        Destroy(&box);
        // Destruction is not immediate, so a step passes before the next box is made in the same
        // place.
        Steps(1);
    }
    // The last case left the floor fully bouncy, which would lift the sliding box and cut its
    // friction.
    floor.GetComponent<BoxCollider>()->material.bounciness = 0.0f;
    for (float friction : {0.0f, 1.0f}) {
        SCOPED_TRACE(friction);
        floor.GetComponent<BoxCollider>()->material.dynamicFriction = friction;
        GameObject& box = Box("slider", {0.0f, 0.5f, 0.0f});
        box.GetComponent<BoxCollider>()->material.dynamicFriction = friction;
        // Lets the box settle on the floor before it is pushed.
        Steps(5);
        Body(box).SetVelocity({0.0f, 0.0f, 4.0f});
        Steps(50);
        if (friction == 0.0f) {
            EXPECT_NEAR(Body(box).velocity().z, 4.0f, 0.05f);
        } else {
            // Friction 1 under gravity 10 slows the box by about 10 per second, so a speed of 4 is
            // gone after some 0.4 s; with friction 0 nothing takes it away.
            EXPECT_LT(Body(box).velocity().z, 0.1f);
        }
        Destroy(&box);
        Steps(1);
    }
}
