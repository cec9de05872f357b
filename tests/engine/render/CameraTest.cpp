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
    float t = glm::dot(target - ray.origin, ray.direction);
    EXPECT_NEAR(glm::distance(ray.GetPoint(t), target), 0.0f, 1e-3f);
}

// What a phone-shaped screen frames stays in view in a narrower window; a wider one keeps the
// vertical framing. Touches still land on what is drawn there.
TEST(CameraProjection, NarrowWindowsWidenTheViewToKeepTheSidesInFrame) {
    Runtime rt;
    Screen::SetSize(720, 1280);
    Camera& cam = MakeCamera({0, 10, -12}, Euler(40, 0, 0));
    const Vector3 laneEdge = cam.ScreenToWorldPoint({700.0f, 640.0f, 15.0f});
    const Vector3 farPoint = cam.ScreenToWorldPoint({360.0f, 1250.0f, 25.0f});

    Screen::SetSize(480, 1280);
    Vector3 edge = cam.WorldToScreenPoint(laneEdge);
    EXPECT_GT(edge.x, 0.0f);
    EXPECT_LT(edge.x, 480.0f) << "the lane's edge is still on screen";
    EXPECT_NEAR(edge.x / 480.0f, 700.0f / 720.0f, 1e-3f) << "at the same share of the width";
    EXPECT_LT(cam.WorldToScreenPoint(farPoint).y, 1280.0f);
    Vector3 back = cam.ScreenToWorldPoint(edge);
    EXPECT_NEAR(glm::distance(back, laneEdge), 0.0f, 1e-3f);

    Screen::SetSize(1280, 1280);
    EXPECT_NEAR(cam.WorldToScreenPoint(farPoint).y, 1250.0f, 0.5f) << "wider windows keep the vertical framing";
}
