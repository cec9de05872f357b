/*
 * Update finds the spawner's waiting cube, advances a clock and turns the time within a cycle into
 * a Pose through PoseAt. It then projects world points around the cube into canvas coordinates to
 * place the hand and the ghost. Once that cube reports IsShooted, Finish stores the flag and
 * deactivates this object; Start deactivates it straight away if the flag is already stored.
 */
#include "game/frontend/HowToPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"

namespace {

// Smoothstep easing: the slope is zero at both ends, so motion starts and stops gently. An input
// of 0.25 gives 0.0625 * 2.5 = 0.15625.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

HowToPlay::Pose HowToPlay::PoseAt(float t) {
    // Pop up on the cube, press, drag, let go (the hand lifts and goes, the copy flies), rest. The
    // hand is opaque or gone, never half faded: its overlapping strokes would show through.
    constexpr float APPEAR = 0.3f, PRESS = 0.5f, DRAG = 1.4f, RELEASE = 1.7f, FLIGHT = 2.1f;
    constexpr float GHOST = 0.7f;  // the copy's opacity while held
    Pose p;
    if (t < APPEAR) {
        p.alpha = 1.0f;
        p.scale = 0.7f + 0.3f * Smooth(t / APPEAR);
    } else if (t < PRESS) {
        const float k = Smooth((t - APPEAR) / (PRESS - APPEAR));
        p.alpha = 1.0f;
        p.scale = 1.0f - 0.12f * k;
        p.ghostAlpha = GHOST * k;
    } else if (t < DRAG) {
        p.alpha = 1.0f;
        p.scale = 0.88f;
        p.drag = Smooth((t - PRESS) / (DRAG - PRESS));
        p.ghostAlpha = GHOST;
    } else {
        // The drag stays at 1 for the rest of the cycle. After RELEASE alpha keeps its default of
        // 0, so the hand vanishes where it let go; after FLIGHT the ghost's opacity is 0 too,
        // which leaves a pause until the cycle ends.
        p.drag = 1.0f;
        if (t < RELEASE) {
            p.alpha = 1.0f;
            p.scale = 0.88f + 0.22f * Smooth((t - DRAG) / (RELEASE - DRAG));
        }
        if (t < FLIGHT) {
            // At t = 1.75 the copy is halfway: fly is 0.5 and ghostAlpha is 0.7 * (1 - 0.5 * 0.8)
            // = 0.42.
            p.fly = (t - DRAG) / (FLIGHT - DRAG);
            p.ghostAlpha = GHOST * (1.0f - Smooth((t - DRAG) / (FLIGHT - DRAG)) * 0.8f);
        }
    }
    return p;
}

void HowToPlay::Start() {
    if (engine::Prefs::GetInt(SHOWN_PREF, 0) != 0) gameObject().SetActive(false);
}

void HowToPlay::Finish() {
    engine::Prefs::SetInt(SHOWN_PREF, 1);
    engine::Prefs::Save();
    gameObject().SetActive(false);
}

void HowToPlay::Update() {
    if (!hand) return;
    CubeSpawnController* spawner = CubeSpawnController::instance;
    Cube* cube = spawner ? spawner->tempCube.get() : nullptr;
    const bool waiting = cube && cube->gameObject().activeInHierarchy();
    // Tested before `show` is worked out, so a launch ends the lesson even if the game is over or
    // no camera exists.
    if (waiting && cube->IsShooted()) return Finish();
    const GameplayManager* gameplay = GameplayManager::instance;
    engine::Camera* camera = engine::Camera::main();
    const bool show = waiting && camera && !(gameplay && gameplay->IsGameOver());
    hand->gameObject().SetActive(show);
    if (ghost) ghost->gameObject().SetActive(show);
    if (!show) {
        // The next showing then begins with the hand popping up, not in the middle of a drag.
        clock = 0.0f;
        return;
    }

    clock += engine::Time::deltaTime();
    // Wrapped over two cycles so that the side can alternate: a clock of 7.8 gives 3.0, `back` is
    // true, and PoseAt receives 0.6 with the drag mirrored.
    const float cycle = std::fmod(clock, 2.0f * CYCLE_SECONDS);
    const bool back = cycle >= CYCLE_SECONDS;
    const Pose pose = PoseAt(back ? cycle - CYCLE_SECONDS : cycle);

    const engine::Canvas* canvas = engine::RectTransform::Of(hand->gameObject()).canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    auto toCanvas = [&](const engine::Vector3& world) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        // Screen pixels become canvas units: 600 pixels at a scale factor of 2 are 300 units.
        return engine::Vector2{p.x / scale, p.y / scale};
    };
    // Dragged sideways in the world, so the drag matches the lane at any screen shape.
    const engine::Vector3 at = cube->transform().position();
    const float size = cube->transform().lossyScale().y;
    const float side = (back ? -1.0f : 1.0f) * DRAG_UNITS * pose.drag;

    // The fingertip on the cube's front face, low enough to leave its number in view.
    engine::RectTransform& handRect = engine::RectTransform::Of(hand->gameObject());
    handRect.anchoredPosition = toCanvas(at + engine::Vector3{side, -0.3f * size, -0.5f * size});
    hand->transform().SetLocalScale(engine::Vector3{pose.scale, pose.scale, 1.0f});
    hand->color.a = pose.alpha;

    if (!ghost) return;
    // The copy: the cube's front face where the hand holds it, then down the lane.
    const engine::Vector3 face = at + engine::Vector3{side, 0.0f, -0.5f * size + FLIGHT_UNITS * pose.fly};
    // Both edges of the face are projected, so the ghost's width follows the camera's view of it
    // during the flight.
    const engine::Vector2 left = toCanvas(face - engine::Vector3{0.5f * size, 0.0f, 0.0f});
    const engine::Vector2 right = toCanvas(face + engine::Vector3{0.5f * size, 0.0f, 0.0f});
    engine::RectTransform& ghostRect = engine::RectTransform::Of(ghost->gameObject());
    ghostRect.anchoredPosition = (left + right) * 0.5f;
    // Held to at least 1 so the square never collapses or gets a negative size.
    const float width = std::max(1.0f, right.x - left.x);
    ghostRect.sizeDelta = {width, width};
    engine::Color colour = engine::Color::White();
    // The ghost stays white if the cube has no renderer or material to take a colour from.
    if (!cube->meshRenderer.empty() && cube->meshRenderer[0] && cube->meshRenderer[0]->sharedMaterial)
        colour = cube->meshRenderer[0]->sharedMaterial->color;
    colour.a = pose.ghostAlpha;
    ghost->color = colour;
}
