#include "engine/render/Camera.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace engine {

Camera* Camera::main() {
    for (GameObject* o : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->isActiveAndEnabled() && !c->targetTexture) return c;
    return nullptr;
}

namespace {

// A window narrower than the portrait reference shape widens the view, so what the scene frames
// for a phone (the lane from wall to wall) stays on screen; a wider one keeps the vertical framing
// and shows more at the sides. Scale factor of the half-height of the view.
float NarrowWindowScale(float aspect) {
    const float reference = static_cast<float>(Screen::REFERENCE_WIDTH) / static_cast<float>(Screen::REFERENCE_HEIGHT);
    return aspect > 0.0f && aspect < reference ? reference / aspect : 1.0f;
}

}  // namespace

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }

int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Inverse of the camera's rigid pose; scale is ignored, as cameras are never scaled.
    Matrix4 pose = glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    // Built for a view space that looks down +z (left-handed), so z is not flipped.
    const float scale = NarrowWindowScale(aspect());
    // A shift of the image is an offset in clip space: by w for a perspective view (w = depth).
    if (orthographic) {
        float h = orthographicSize * scale, w = h * aspect();
        Matrix4 p = glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
        p[3][0] += 2.0f * lensShift.x;
        p[3][1] += 2.0f * lensShift.y;
        return p;
    }
    const float fov = 2.0f * std::atan(std::tan(glm::radians(fieldOfView) * 0.5f) * scale);
    Matrix4 p = glm::perspectiveLH_NO(fov, aspect(), nearClipPlane, farClipPlane);
    p[2][0] += 2.0f * lensShift.x;
    p[2][1] += 2.0f * lensShift.y;
    return p;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    Vector3 ndc = Vector3(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float nx = screen.x / static_cast<float>(std::max(1, pixelWidth())) * 2.0f - 1.0f - 2.0f * lensShift.x;
    float ny = screen.y / static_cast<float>(std::max(1, pixelHeight())) * 2.0f - 1.0f - 2.0f * lensShift.y;
    Vector3 viewPoint;
    const float scale = NarrowWindowScale(aspect());
    if (orthographic) {
        float h = orthographicSize * scale, w = h * aspect();
        viewPoint = {nx * w, ny * h, screen.z};
    } else {
        float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * scale;
        viewPoint = {nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z};
    }
    return transform().position() + transform().rotation() * viewPoint;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::Describe(nlohmann::json& out) const {
    out["fieldOfView"] = fieldOfView;
    out["orthographic"] = orthographic;
    out["lensShift"] = {lensShift.x, lensShift.y};
    out["backgroundColor"] = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
    if (targetTexture)
        targetTexture->Describe(out["targetTexture"]);
    else
        out["targetTexture"] = nullptr;
}

}  // namespace engine
