#pragma once
// The first game of an installation shows how to play: a hand ("Hand", the picture "icon/hand")
// presses on the waiting cube, drags it sideways and lets go, and a see-through copy of the cube
// ("Ghost") goes with the hand and flies down the lane, again and again, until the player's first
// launch. The real cube never moves. That launch is stored under SHOWN_PREF, so later games, and later starts of the
// game, show no hand. The hand takes no touches: the player's own press goes to the cube under it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class HowToPlay : public engine::Behaviour {
public:
    static constexpr const char* SHOWN_PREF = "how_to_play";  // 1 once a first cube was launched
    static constexpr float CYCLE_SECONDS = 2.4f;               // one press, drag and release
    static constexpr float DRAG_UNITS = 1.8f;                  // how far the hand drags, in world units
    static inline const engine::Vector2 TIP{0.42f, 0.95f};     // the fingertip in the picture
    static constexpr float FLIGHT_UNITS = 7.0f;                // how far the copy flies down the lane

    engine::Image* hand = nullptr;
    engine::Image* ghost = nullptr;

    // When its scene starts: nothing to show once a first launch was stored.
    void Start() override;
    // Each frame: follows the waiting cube, or ends the lesson at the first launch.
    void Update() override;

    // Where the hand is at `t` seconds into a cycle: its sideways share of the drag (0 … 1), its
    // scale and its opacity, and how far the let-go copy has flown (0 … 1) and its opacity.
    // Alternate cycles drag to the other side.
    struct Pose {
        float drag = 0.0f;
        float scale = 1.0f;
        float alpha = 0.0f;
        float fly = 0.0f;
        float ghostAlpha = 0.0f;
    };
    static Pose PoseAt(float t);

private:
    void Finish();
    float clock = 0.0f;
};
