#pragma once
// The base of everything attached to a GameObject. The lifecycle hooks fire as follows:
//   Awake        once, when the object is first active (at the end of the scene or prefab build)
//   OnEnable     each time the component becomes enabled on an active object (after Awake)
//   Start        once, before the component's first FixedUpdate/Update
//   FixedUpdate  each fixed step, before the physics step
//   Update       each frame, after input; LateUpdate after routines
//   OnDisable    when disabled, deactivated or destroyed while enabled
//   OnDestroy    once, at the end of the frame in which the object was destroyed (if it had awoken)
// The base FixedUpdate, Update and LateUpdate tell the loop that a component has no such hook, so
// that the loop stops visiting it for that hook: an override that calls one of them is not called
// again.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { LacksHook(HOOK_FIXED_UPDATE); }
    virtual void Update() { LacksHook(HOOK_UPDATE); }
    virtual void LateUpdate() { LacksHook(HOOK_LATE_UPDATE); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Class name without namespaces, as the driver reports it ("Cube", "Rigidbody").
    virtual std::string TypeName() const;
    // Readable fields for the automation driver, written under their own names.
    virtual void Describe(nlohmann::json& /*out*/) const {}

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

private:
    friend class GameObject;
    friend class Runtime;

    enum : unsigned char { HOOK_FIXED_UPDATE = 1, HOOK_UPDATE = 2, HOOK_LATE_UPDATE = 4 };
    void LacksHook(unsigned char hook);

    GameObject* owner_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable has run and OnDisable has not since
    bool destroyed_ = false;
    bool isBehaviour_ = false;
    unsigned char lackedHooks_ = 0;

protected:
    void MarkBehaviour() { isBehaviour_ = true; }
};

}  // namespace engine

#include "engine/core/GameObject.h"

inline bool engine::Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

template <class T>
T* engine::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
