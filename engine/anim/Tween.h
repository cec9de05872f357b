#pragma once
// Tweens: a value driven from its start to a target over a duration along an ease curve.
//
//   Tween::Move(coin.transform(), store.position(), 0.6f).SetDelay(0.2f).SetEase(Ease::InBack)
//       .OnComplete([&] { Destroy(&coin); });
//   Tween::Scale(panel.transform(), Vec3::one, 0.3f).SetEase(Ease::OutBack);
//   Tween::Alpha(group, 0.0f, 0.25f).SetUnscaledTime();
//
// A Tween is a handle (an id) into the runtime's TweenManager; copies name the same tween, and a
// handle outlives its tween harmlessly. The start value is read when the tween starts, after its
// delay. Time counts from the end of the frame that made the tween: it advances in the tweens step
// of each following frame (after LateUpdate), on game time unless SetUnscaledTime.
//
// Loops: SetLoops(n) plays n times in all (0 and 1 play once; -1 forever); with PingPong every
// leg, there or back, is one play. OnComplete actions run once, after the last play, with the final
// value set; a tween that loops forever never completes unless killed with complete = true.
//
// Lifetime: a tween with a target object ends silently (no completion) when that object (or the
// component it drives) is destroyed, and runs on while the object is inactive. On a scene load
// every tween ends except those whose target object is persistent. Tweens on the same value run
// side by side; the one made last writes last.
#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;

using TweenId = std::uint64_t;

enum class LoopType { Restart, PingPong };

class Tween {
public:
    Tween() = default;  // names no tween
    explicit Tween(TweenId id) : id_(id) {}

    // [SECTION] transforms
    static Tween Move(Transform& target, const Vector3& to, float duration);       // world position
    static Tween MoveLocal(Transform& target, const Vector3& to, float duration);  // local position
    static Tween Scale(Transform& target, const Vector3& to, float duration);      // local scale
    // Rotation to world Euler angles in degrees, interpolated angle by angle, so a target of
    // (0, 360, 0) from rest makes a full turn.
    static Tween Rotate(Transform& target, const Vector3& eulerDegrees, float duration);
    static Tween RotateLocal(Transform& target, const Vector3& eulerDegrees, float duration);
    // Rotation to a world orientation along the shortest arc.
    static Tween Rotate(Transform& target, const Quaternion& to, float duration);

    // [SECTION] UI
    static Tween Alpha(CanvasGroup& target, float to, float duration);
    static Tween Fill(Image& target, float to, float duration);
    static Tween ColorTo(Graphic& target, const Color& to, float duration);
    static Tween AnchoredPosition(RectTransform& target, const Vector2& to, float duration);

    // [SECTION] values through a setter
    // Bound to `owner`: ends with it, survives scene loads with it.
    static Tween Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> setter);
    static Tween Value(GameObject& owner, const Color& from, const Color& to, float duration,
                       std::function<void(const Color&)> setter);
    // Unbound: ends at the next scene load.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);

    // Ends every tween of the object (those of its components included); with `complete`, each
    // jumps to its final value and runs its completion actions first.
    static void Kill(GameObject& target, bool complete = false);
    static void Kill(Transform& target, bool complete = false);
    static bool IsTweening(const GameObject& target);

    // [SECTION] settings (take effect at once, even on a running tween)
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& OnComplete(std::function<void()> action);  // appends; actions run in the order added

    void Kill(bool complete = false);
    bool IsActive() const;
    TweenId id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

private:
    TweenId id_ = 0;
};

}  // namespace engine
