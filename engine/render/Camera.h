#pragma once
// A perspective (or orthographic) view of the scene. Screen space is in pixels with the origin at
// the bottom-left and y up; a screen point's z is its distance in front of the camera in world units.
// A camera with a target texture draws into it instead (its "screen" is then the texture's pixels).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees, for screens of the 720×1280 shape or wider (a
                                // narrower screen widens it to keep the same horizontal view)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor = Color::Hex(0x314D79);
    int depth = 0;  // cameras draw in increasing depth
    // Moves the whole image on the screen by this share of its width and height (y up), without
    // changing the view: (0, -0.05) draws everything 5 % of the height lower.
    Vector2 lensShift{0.0f, 0.0f};
    // Null: the screen. Otherwise the camera draws into this texture, before the screen is drawn.
    RenderTexturePtr targetTexture;

    // The first enabled camera on an active object tagged "MainCamera" that draws to the screen.
    static Camera* main();

    // What the camera draws into: the texture's size, or the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4 worldToCameraMatrix() const;  // into view space with +z in front of the camera
    Matrix4 projectionMatrix() const;     // view space (+z forward) to clip space, OpenGL conventions
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
