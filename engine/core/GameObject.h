#pragma once
// An object of a scene: a name, a tag, an active flag, a Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Prefab;
class Runtime;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // A new, active, empty object in the running scene (under `parent` when given).
    static GameObject& Create(std::string name, Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroyed() const { return destroyed_; }
    bool isPersistent() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive descendants only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookup among the live objects of the running scene and the persistent ones.
    static GameObject* Find(std::string_view name);                  // active objects only
    static GameObject* FindWithTag(std::string_view tag);            // active objects only
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    std::uint64_t id() const { return id_; }

private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Runs the activation hooks of this subtree after its activeInHierarchy may have changed.
    void HierarchyActivationChanged(bool wasActive);
    void Activate();
    void Deactivate();
    // Recomputes the cached activity of this subtree after an active flag or a parent changed.
    void RefreshHierarchyActive();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::uint64_t id_ = 0;
    bool activeSelf_ = true;
    // Cached: asked several times per component per frame, and walking the parents each time showed in profiles.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
};

// Makes an object from a prefab; its Awake/OnEnable run before this returns.
GameObject& Instantiate(const Prefab& prefab);
GameObject& Instantiate(const Prefab& prefab, Transform* parent);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Takes effect at the end of the frame (after `delay` seconds of game time when given).
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
// The object (a root) survives scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
