#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
Camera& MakeCamera(Vector3 position, Quaternion rotation) {
    GameObject& o = GameObject::Create("Main Camera");
    // The tag marks the camera as a candidate for `Camera::main()`.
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
        // The projected z is the depth in front of the camera. It has to be passed back unchanged,
        // since a pixel alone fixes only a line and not a point.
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
    // Projects the target onto the ray. The result is the right parameter for `GetPoint` only if
    // the ray's direction has unit length, so the check covers that as well.
    float t = glm::dot(target - ray.origin, ray.direction);
    EXPECT_NEAR(glm::distance(ray.GetPoint(t), target), 0.0f, 1e-3f);
}

// A lens shift moves the whole image by a share of the screen, in perspective and orthographic
// views alike, and a touch still finds what is drawn under it.
TEST(CameraProjection, ALensShiftMovesTheImageAndTouchesFollowIt) {
    Runtime rt;
    Screen::SetSize(720, 1280);
    Camera& cam = MakeCamera({0, 10, -10}, Euler(45, 0, 0));
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        cam.orthographic = orthographic;
        cam.lensShift = {0.0f, 0.0f};
        const Vector3 target(2, 0, 3);
        const Vector3 before = cam.WorldToScreenPoint(target);
        cam.lensShift = {0.1f, -0.05f};
        const Vector3 after = cam.WorldToScreenPoint(target);
        EXPECT_NEAR(after.x - before.x, 72.0f, 0.05f);
        EXPECT_NEAR(after.y - before.y, -64.0f, 0.05f);
        EXPECT_NEAR(after.z, before.z, 1e-4f) << "the view itself is unchanged";
        EXPECT_NEAR(glm::distance(cam.ScreenToWorldPoint(after), target), 0.0f, 1e-3f);
        Ray ray = cam.ScreenPointToRay(after);
        EXPECT_NEAR(glm::distance(ray.GetPoint(glm::dot(target - ray.origin, ray.direction)), target), 0.0f, 1e-3f);
    }
}

// What a phone-shaped screen frames stays in view in a narrower window; a wider one keeps the
// vertical framing. Touches still land on what is drawn there.
TEST(CameraProjection, NarrowWindowsWidenTheViewToKeepTheSidesInFrame) {
    Runtime rt;
    Screen::SetSize(720, 1280);
    Camera& cam = MakeCamera({0, 10, -12}, Euler(40, 0, 0));
    // The two points are picked by pixel in the 720 wide window, one near the right side and one
    // near the top, at depths 15 and 25.
    const Vector3 laneEdge = cam.ScreenToWorldPoint({700.0f, 640.0f, 15.0f});
    const Vector3 farPoint = cam.ScreenToWorldPoint({360.0f, 1250.0f, 25.0f});

    Screen::SetSize(480, 1280);
    Vector3 edge = cam.WorldToScreenPoint(laneEdge);
    EXPECT_GT(edge.x, 0.0f);
    EXPECT_LT(edge.x, 480.0f) << "the lane's edge is still on screen";
    // The same share of 480 pixels is 480 * 700 / 720, about 466.7, so the view was widened to fit
    // and not cropped.
    EXPECT_NEAR(edge.x / 480.0f, 700.0f / 720.0f, 1e-3f) << "at the same share of the width";
    EXPECT_LT(cam.WorldToScreenPoint(farPoint).y, 1280.0f);
    Vector3 back = cam.ScreenToWorldPoint(edge);
    EXPECT_NEAR(glm::distance(back, laneEdge), 0.0f, 1e-3f);

    Screen::SetSize(1280, 1280);
    EXPECT_NEAR(cam.WorldToScreenPoint(farPoint).y, 1250.0f, 0.5f) << "wider windows keep the vertical framing";
}

// A camera that draws into a texture frames the texture, whatever the window's shape, and the
// screen stays the main camera's even when that camera is tagged like it and made first.
TEST(CameraTarget, ACameraWithATargetTextureFramesItsTextureAndIsNeverTheMainCamera) {
    Runtime rt;
    Screen::SetSize(720, 1280);
    Camera& preview = MakeCamera({0, 0, -4}, IdentityRotation());
    preview.targetTexture = RenderTexture::Create(256, 128);
    Camera& screen = MakeCamera({0, 0, -4}, IdentityRotation());
    EXPECT_EQ(Camera::main(), &screen);

    EXPECT_FLOAT_EQ(preview.aspect(), 2.0f);
    const Vector3 ahead = preview.WorldToScreenPoint({0, 0, 0});
    // The camera looks straight at the origin, which must land in the middle of the 256 by 128
    // texture and not of the window.
    EXPECT_NEAR(ahead.x, 128.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 64.0f, 1e-3f);
    // Takes the far corner of the texture at depth 4, on the plane z = 0. The camera is centred on
    // x = y = 0, so x / y there is the aspect itself: 2, where the window would give 0.5625.
    const Vector3 corner = preview.ScreenToWorldPoint({256.0f, 128.0f, 4.0f});
    EXPECT_NEAR(corner.x / corner.y, 2.0f, 1e-3f) << "the texture's shape, not the window's";
    EXPECT_NEAR(glm::distance(preview.WorldToScreenPoint(corner), Vector3(256.0f, 128.0f, 4.0f)), 0.0f, 1e-2f);

    preview.targetTexture = nullptr;
    // Both cameras now draw to the screen and carry the tag, and the one made first is expected to
    // win.
    EXPECT_EQ(Camera::main(), &preview) << "without its texture it draws the screen again";
}

TEST(CameraTarget, ATextureMadeLikeAnotherHasItsSizeAndFormatAndAnIdentityOfItsOwn) {
    const RenderTexturePtr pattern = RenderTexture::Create(200, 100, RenderTextureFormat::RGB565);
    const RenderTexturePtr a = RenderTexture::Like(*pattern), b = RenderTexture::Like(*pattern);
    for (const RenderTexturePtr& t : {a, b}) {
        EXPECT_EQ(t->width(), 200);
        EXPECT_EQ(t->height(), 100);
        EXPECT_EQ(t->format(), RenderTextureFormat::RGB565);
    }
    EXPECT_NE(a->id(), pattern->id());
    EXPECT_NE(a->id(), b->id());
    // An id of 0 must never be handed out to a texture.
    EXPECT_NE(a->id(), 0u);
    // A requested width of 0 is raised to 1.
    EXPECT_EQ(RenderTexture::Create(0, -5)->width(), 1) << "never an empty texture";
}
