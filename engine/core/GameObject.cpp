/*
 * Builds objects, keeps their cached activity in step with the tree, and searches the live
 * hierarchy. An activity change runs in two passes: RefreshHierarchyActive first updates the flags
 * of the whole subtree, then Activate or Deactivate runs the hooks, so a hook sees settled flags.
 * Instantiate brackets the builder with BeginConstruction and EndConstruction, which holds back
 * waking until the tree is complete. Creation, registration and destruction are passed to the
 * current Runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().NewObject(std::move(name), parent);
}

void GameObject::RefreshHierarchyActive() {
    const Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // An unchanged object means an unchanged subtree.
    if (now == activeInHierarchy_) return;
    // Set before the recursion, because each child computes its own value from its parent's cached
    // one.
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject().RefreshHierarchyActive();
}

bool GameObject::isPersistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}

// The owner is set only here, after the component's constructor has finished, so a constructor
// must not call gameObject() or transform().
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    Runtime::Current().Register(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Taken before the flag changes; under an inactive parent both readings are false and no hooks
    // run.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshHierarchyActive();
    HierarchyActivationChanged(wasActive);
}

void GameObject::HierarchyActivationChanged(bool wasActive) {
    bool nowActive = activeInHierarchy();
    if (wasActive == nowActive || destroyed_) return;
    if (nowActive) {
        Activate();
    } else {
        Deactivate();
    }
}

void GameObject::Activate() {
    if (!activeSelf_ || destroyed_) return;
    Runtime& rt = Runtime::Current();
    // While a scene or prefab is being built, the batch end does the waking.
    bool deferred = rt.constructionDepth_ > 0;
    // Indexed with the size read anew each time, because a hook may add components and reallocate
    // the vector; those added are visited too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        // Components that have already awoken are still enabled during a build.
        if (deferred && !c.awoken_) continue;
        rt.Awaken(c);
        if (!activeInHierarchy()) return;  // a hook turned us off again
    }
    // A copy, since hooks may add or move children while the loop runs.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().Activate();
}

void GameObject::Deactivate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.enableCalled_) {
            // Cleared first, so a nested deactivation from within OnDisable finds nothing left to
            // disable here.
            c.enableCalled_ = false;
            c.OnDisable();
        }
        if (c.isBehaviour_) static_cast<Behaviour&>(c).StopAllCoroutines();
    }
    // Children switched off by themselves are skipped, as their subtrees were already inactive.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        if (child->gameObject().activeSelf_) child->gameObject().Deactivate();
}

namespace {
// Visits parents before their children until pred returns true. Testing activeSelf is enough
// because the walk starts at a root and never descends below an inactive object. The caller's stop
// flag also makes the walks of the remaining roots return at once.
template <class Pred>
void Walk(GameObject& o, bool includeInactive, Pred&& pred, bool& stop) {
    if (stop || o.isDestroyed() || (!includeInactive && !o.activeSelf())) return;
    if (pred(o)) {
        stop = true;
        return;
    }
    for (Transform* child : o.transform().children()) Walk(child->gameObject(), includeInactive, pred, stop);
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    bool stop = false;
    for (GameObject* root : Runtime::Current().Roots())
        Walk(*root, false, [&](GameObject& o) { return o.name == name ? (found = &o, true) : false; }, stop);
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    bool stop = false;
    for (GameObject* root : Runtime::Current().Roots())
        Walk(*root, false, [&](GameObject& o) { return o.tag == tag ? (found = &o, true) : false; }, stop);
    return found;
}

// The predicate always returns false, so the walk covers all active objects and collects matches
// in hierarchy order.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    bool stop = false;
    for (GameObject* root : Runtime::Current().Roots())
        Walk(*root, false, [&](GameObject& o) {
            if (o.tag == tag) out.push_back(&o);
            return false;
        }, stop);
    return out;
}

// Overrides the root pose set by the builder with the origin and no rotation, unlike the overload
// taking only a parent, which keeps it.
GameObject& Instantiate(const Prefab& prefab) {
    return Instantiate(prefab, Vec3::zero, IdentityRotation(), nullptr);
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    Runtime& rt = Runtime::Current();
    rt.BeginConstruction();
    GameObject& root = GameObject::Create(prefab.name() + "(Clone)", parent);
    prefab.Build(root);
    rt.EndConstruction();
    return root;
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    Runtime& rt = Runtime::Current();
    rt.BeginConstruction();
    GameObject& root = GameObject::Create(prefab.name() + "(Clone)", parent);
    prefab.Build(root);
    // The builder lays out the template; the caller's pose wins.
    root.transform().SetPosition(position);
    // The pose must be set before EndConstruction, so that Awake and OnEnable already see the
    // final position and rotation.
    root.transform().SetRotation(rotation);
    rt.EndConstruction();
    return root;
}

void Destroy(GameObject* object, float delay) {
    if (object) Runtime::Current().MarkDestroyed(*object, delay);
}

void Destroy(Component* component) {
    if (component) Runtime::Current().MarkDestroyed(*component);
}

void DontDestroyOnLoad(GameObject& object) { Runtime::Current().MakePersistent(object); }

}  // namespace engine
