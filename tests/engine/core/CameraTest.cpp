/*
 * Checks that a camera's projection to the screen agrees with its two ways back, a point with
 * depth and a ray. Each test starts a Runtime, gets a tagged, placed camera from one shared helper
 * and sends world points out and back, so no expected pixel values are worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
Camera& MakeCamera(Vector3 position, Quaternion rotation) {
    GameObject& o = GameObject::Create("Main Camera");
    o.tag = "MainCamera";
    o.transform().SetPosition(position);
    o.transform().SetRotation(rotation);
    return o.AddComponent<Camera>();
}
}  // namespace

TEST(CameraProjection, ScreenAndWorldRoundTrip) {
    Runtime rt;
    Screen::SetSize(720, 1280);
    Camera& cam = MakeCamera({0, 8, -12}, Euler(30, 0, 0));
    ASSERT_EQ(Camera::main(), &cam);
    for (Vector3 world : {Vector3(0, 0, 0), Vector3(-4, 0.5f, -5), Vector3(3, 1, 10)}) {
        Vector3 screen = cam.WorldToScreenPoint(world);
        // The z of a screen point is its depth; positive means in front of the camera, and
        // ScreenToWorldPoint gets it back with x and y.
        EXPECT_GT(screen.z, 0.0f);
        Vector3 back = cam.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    }
    // Right on screen is +x in the world; up on screen is up.
    Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, centre.x);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).y, centre.y);
}

TEST(CameraProjection, RayThroughAPointPassesThroughItsWorldPosition) {
    Runtime rt;
    Camera& cam = MakeCamera({0, 10, -10}, Euler(45, 0, 0));
    Vector3 target(2, 0, 3);
    Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(target));
    // Projects the target's offset onto the ray. With a unit direction, GetPoint(t) is then the
    // ray's closest point to the target, so the distance checked is the ray's miss.
    float t = glm::dot(target - ray.origin, ray.direction);
    EXPECT_NEAR(glm::distance(ray.GetPoint(t), target), 0.0f, 1e-3f);
}
