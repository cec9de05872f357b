/*
 * Casts rays into a small physics world and checks what each one reports. The tests build boxes
 * with the shared fixture and cast without running a step, so a query has to see the scene as it
 * is at that moment. The `Down` helper starts at a height of 10, so an expected distance is 10
 * minus the height of the face that is hit.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

using namespace engine;
using namespace physics_test;

namespace {

class Raycast : public PhysicsFixture {
protected:
    void SetUp() override { world.SetGravity(Vec3::zero); }
    static Ray Down(float x, float z) { return Ray{{x, 10.0f, z}, Vec3::down}; }
};

}  // namespace

TEST_F(Raycast, HitsTheNearestColliderWithPointNormalAndOwners) {
    GameObject& low = Box("low", {0.0f, 0.0f, 0.0f});
    GameObject& high = Box("high", {0.0f, 3.0f, 0.0f}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(0.1f, 0.0f), hit));
    EXPECT_EQ(hit.collider, high.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &high.transform());
    // The upper box is centred at 3 with a half size of 0.5, so its top face is at 3.5 and the ray
    // travels 10 - 3.5 = 6.5.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    high.SetActive(false);  // out of the world: never hit
    ASSERT_TRUE(Physics::Raycast(Down(0.1f, 0.0f), hit));
    EXPECT_EQ(hit.collider, low.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, &Body(low));
    EXPECT_EQ(hit.transform, &low.transform());
}

TEST_F(Raycast, SeesObjectsMadeOrMovedSinceTheLastStep) {
    GameObject& box = Box("box", {0.0f, 0.0f, 0.0f});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Down(0.0f, 0.0f), hit));  // before any step
    // No step runs between the move and the next cast, so the query itself must take up the new
    // transform.
    box.transform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Physics::Raycast(Down(0.0f, 0.0f), hit));
    EXPECT_TRUE(Physics::Raycast(Down(5.0f, 0.0f), hit));
}

TEST_F(Raycast, MaxDistanceAndTriggersLimitWhatIsHit) {
    GameObject& zone = Box("zone", {0.0f, 5.0f, 0.0f}, false);
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& floor = Box("floor", {0.0f, 0.0f, 0.0f}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(0.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider, floor.GetComponent<BoxCollider>());  // triggers ignored by default
    ASSERT_TRUE(Physics::Raycast(Down(0.0f, 0.0f), hit, 100.0f, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, zone.GetComponent<BoxCollider>());

    RaycastHit untouched;
    untouched.distance = -1.0f;
    // The floor's top face is at 0.5, a distance of 9.5, so a limit of 9.0 falls short and 9.6
    // reaches it. A miss must leave the caller's hit as it was, which the -1 marker shows.
    EXPECT_FALSE(Physics::Raycast(Down(0.0f, 0.0f), untouched, 9.0f));
    EXPECT_EQ(untouched.distance, -1.0f);
    EXPECT_EQ(untouched.collider, nullptr);
    EXPECT_TRUE(Physics::Raycast(Down(0.0f, 0.0f), untouched, 9.6f));
}

TEST_F(Raycast, NamesTheChildColliderOfACompoundBody) {
    GameObject& root = GameObject::Create("root");
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    root.AddComponent<BoxCollider>();
    GameObject& arm = GameObject::Create("arm", &root.transform());
    arm.transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    auto& armCollider = arm.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(3.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider, &armCollider);
    EXPECT_EQ(hit.rigidbody, &rb);
    // For a compound body the collider names the child that was struck, while the transform is
    // that of the object holding the body.
    EXPECT_EQ(hit.transform, &root.transform());
    ASSERT_TRUE(Physics::Raycast(Down(0.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider, root.GetComponent<BoxCollider>());
}

TEST_F(Raycast, UnusableRaysHitNothing) {
    Box("box", Vec3::zero);
    RaycastHit hit;
    Log::Clear();
    // Three inputs are refused in turn: a direction of zero length, an origin with a NaN, and a
    // negative maximum distance.
    EXPECT_FALSE(Physics::Raycast(Vector3{0.0f, 10.0f, 0.0f}, Vec3::zero, hit));
    EXPECT_TRUE(Log::Contains("ray cast"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast(Vector3{nan, 10.0f, 0.0f}, Vec3::down, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3{0.0f, 10.0f, 0.0f}, Vec3::down, hit, -1.0f));
    // An unnormalised direction still works.
    EXPECT_TRUE(Physics::Raycast(Vector3{0.0f, 10.0f, 0.0f}, Vector3{0.0f, -3.0f, 0.0f}, hit));
    // The distance is in world units, not in multiples of the direction's length: 9.5 here, where
    // dividing by the length of 3 would give about 3.17.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}
