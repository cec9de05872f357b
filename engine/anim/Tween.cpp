/*
 * Turns each request for a tween into a pair of closures, one reading the start value and one
 * writing a blended value, and registers them with the runtime's TweenManager, which later calls
 * them frame by frame. A factory returns just the new record's id wrapped in a Tween. The chained
 * settings look that id up again on each call and edit the record directly, so they do nothing
 * once the tween has ended or its target is gone. The closures hold raw target pointers and rely
 * on the manager checking the life token before it runs them.
 */
#include "engine/anim/Tween.h"

// Sections: access to the manager · transforms · UI · values · control.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// [SECTION] access to the manager

TweenManager& Manager() { return Runtime::Current().Get<TweenManager>(); }

// The fraction may leave 0..1 with the Back and Elastic curves, and this extrapolates then: from
// 10 to 20 at 1.1 gives 21. The overloads for Color and Quaternion win over the template, and must
// stay above Blending so that its unqualified call finds them.
template <class T>
T Blend(const T& a, const T& b, float f) {
    return a + (b - a) * f;
}
Color Blend(const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); }
// Along the shortest arc.
Quaternion Blend(const Quaternion& a, const Quaternion& b, float f) { return glm::slerp(a, b, f); }

// What every tween does when it starts (after its delay): `read` gives the start value, and each
// step hands `write` the blend from there to `to`.
template <class T, class Read, class Write>
std::function<std::function<void(float)>()> Blending(T to, Read read, Write write) {
    // The outer function runs once, when the manager starts the tween; the inner one keeps that
    // start value, so looped plays do not read the target again.
    return [to, read, write] {
        const T from = read();
        return std::function<void(float)>([from, to, write](float f) { write(Blend(from, to, f)); });
    };
}

// A caller's setter, which may be empty.
template <class T>
auto Guarded(std::function<void(T)> setter) {
    // Calling an empty std::function throws, so the check lets a tween without a setter still run
    // its time and its completion actions.
    return [setter = std::move(setter)](T value) {
        if (setter) setter(value);
    };
}

// Euler angles in degrees of a rotation made by Euler() (z, then x, then y), the inverse of it.
Vector3 ToEuler(const Quaternion& q) {
    // The matrix conversion expects a unit quaternion.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Within about 0.8 degrees of vertical the cosine of x nears 0, and both atan2 calls below
    // would work on rounding noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::degrees(Vector3{x, y, z});
}

}  // namespace

// [SECTION] transforms

Tween Tween::Move(Transform& target, const Vector3& to, float duration) {
    // Transform tweens watch the game object's token, while the UI tweens below watch the
    // component's own, so they also end when only that component is destroyed.
    Transform* t = &target;
    return Tween(Manager().Add(&t->gameObject(), t->gameObject().lifeToken(), duration,
                               Blending(to, [t] { return t->position(); },
                                        [t](const Vector3& v) { t->SetPosition(v); })));
}

Tween Tween::MoveLocal(Transform& target, const Vector3& to, float duration) {
    Transform* t = &target;
    return Tween(Manager().Add(&t->gameObject(), t->gameObject().lifeToken(), duration,
                               Blending(to, [t] { return t->localPosition(); },
                                        [t](const Vector3& v) { t->SetLocalPosition(v); })));
}

Tween Tween::Scale(Transform& target, const Vector3& to, float duration) {
    Transform* t = &target;
    return Tween(Manager().Add(&t->gameObject(), t->gameObject().lifeToken(), duration,
                               Blending(to, [t] { return t->localScale(); },
                                        [t](const Vector3& v) { t->SetLocalScale(v); })));
}

Tween Tween::Rotate(Transform& target, const Vector3& eulerDegrees, float duration) {
    Transform* t = &target;
    // The start angles come back with x in -90..90 and y and z in -180..180, whatever was set
    // before: a y of 270 reads as -90, so a tween to 360 turns 450 degrees.
    return Tween(Manager().Add(&t->gameObject(), t->gameObject().lifeToken(), duration,
                               Blending(eulerDegrees, [t] { return ToEuler(t->rotation()); },
                                        [t](const Vector3& v) { t->SetRotation(Euler(v)); })));
}

Tween Tween::RotateLocal(Transform& target, const Vector3& eulerDegrees, float duration) {
    Transform* t = &target;
    return Tween(Manager().Add(&t->gameObject(), t->gameObject().lifeToken(), duration,
                               Blending(eulerDegrees, [t] { return ToEuler(t->localRotation()); },
                                        [t](const Vector3& v) { t->SetLocalRotation(Euler(v)); })));
}

Tween Tween::Rotate(Transform& target, const Quaternion& to, float duration) {
    Transform* t = &target;
    // Slerp needs unit quaternions. A target 270 degrees away about one axis is reached by turning
    // 90 degrees the other way.
    return Tween(Manager().Add(&t->gameObject(), t->gameObject().lifeToken(), duration,
                               Blending(glm::normalize(to), [t] { return t->rotation(); },
                                        [t](const Quaternion& q) { t->SetRotation(q); })));
}

// [SECTION] UI

Tween Tween::Alpha(CanvasGroup& target, float to, float duration) {
    CanvasGroup* g = &target;
    // Clamped on writing, since an overshooting ease would otherwise push the opacity outside
    // 0..1.
    return Tween(Manager().Add(&g->gameObject(), g->lifeToken(), duration,
                               Blending(to, [g] { return g->alpha; },
                                        [g](float a) { g->alpha = std::clamp(a, 0.0f, 1.0f); })));
}

Tween Tween::Fill(Image& target, float to, float duration) {
    Image* image = &target;
    return Tween(Manager().Add(&image->gameObject(), image->lifeToken(), duration,
                               Blending(to, [image] { return image->ClampedFill(); },
                                        [image](float f) { image->SetFillAmount(f); })));
}

Tween Tween::ColorTo(Graphic& target, const Color& to, float duration) {
    Graphic* g = &target;
    return Tween(Manager().Add(&g->gameObject(), g->lifeToken(), duration,
                               Blending(to, [g] { return g->color; }, [g](const Color& c) { g->color = c; })));
}

Tween Tween::AnchoredPosition(RectTransform& target, const Vector2& to, float duration) {
    RectTransform* rt = &target;
    return Tween(Manager().Add(&rt->gameObject(), rt->lifeToken(), duration,
                               Blending(to, [rt] { return rt->anchoredPosition; },
                                        [rt](const Vector2& p) { rt->anchoredPosition = p; })));
}

// [SECTION] values

Tween Tween::Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> setter) {
    // The start is fixed by the caller here, not read from a target after the delay.
    return Tween(Manager().Add(&owner, owner.lifeToken(), duration,
                               Blending(to, [from] { return from; }, Guarded(std::move(setter)))));
}

Tween Tween::Value(GameObject& owner, const Color& from, const Color& to, float duration,
                   std::function<void(const Color&)> setter) {
    return Tween(Manager().Add(&owner, owner.lifeToken(), duration,
                               Blending(to, [from] { return from; }, Guarded(std::move(setter)))));
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    // A null object leaves the record unbound, so the empty token is not taken for a destroyed
    // target.
    return Tween(Manager().Add(nullptr, {}, duration,
                               Blending(to, [from] { return from; }, Guarded(std::move(setter)))));
}

// [SECTION] control

void Tween::Kill(GameObject& target, bool complete) {
    if (TweenManager* m = Runtime::Current().Find<TweenManager>()) m->Kill(target, complete);
}

void Tween::Kill(Transform& target, bool complete) { Kill(target.gameObject(), complete); }

bool Tween::IsTweening(const GameObject& target) {
    TweenManager* m = Runtime::Current().Find<TweenManager>();
    return m && m->IsTweening(target);
}

Tween& Tween::SetDelay(float seconds) {
    // Negative, infinite and NaN delays become 0. The delay is read only until the tween starts;
    // later changes have no effect.
    if (auto* r = TweenManager::LiveRecord(id_)) r->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // Progress is kept, so changing the curve in mid-play can make the value jump.
    if (auto* r = TweenManager::LiveRecord(id_)) r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* r = TweenManager::LiveRecord(id_)) {
        // The count includes plays already done: lowering it to 2 during the fourth play ends the
        // tween when that play ends.
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* r = TweenManager::LiveRecord(id_)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    auto* r = TweenManager::LiveRecord(id_);
    // An action added after the tween has ended is dropped, not run.
    if (r && action) r->onComplete.push_back(std::move(action));
    return *this;
}

void Tween::Kill(bool complete) {
    auto* r = TweenManager::LiveRecord(id_);
    if (!r) return;
    TweenManager& manager = Manager();
    if (complete) {
        // Completion actions may kill tweens; the record must outlive them.
        ++manager.advancing_;
        // Complete marks the record dead before running the actions, so an action killing this
        // same tween finds nothing live. An endless ping-pong tween lands at the end of its
        // current leg, which on the way back is the start value.
        manager.Complete(*r);
        --manager.advancing_;
    } else {
        r->dead = true;
    }
    // Erases dead records unless a walk over them is under way, in which case that walk compacts
    // at its end. The record pointer must not be used after this.
    manager.Compact();
}

bool Tween::IsActive() const { return TweenManager::LiveRecord(id_) != nullptr; }

}  // namespace engine
