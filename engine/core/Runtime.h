#pragma once
// The engine loop: owns every object of the running scene and the persistent ones, the time, the
// input of the frame, the scene registry and the subsystems. One Runtime is current at a time;
// the static facades (Time, Input, SceneManager, GameObject::Find...) read it.
//
// One frame, in order:
//   Start of new components → fixed steps (FixedUpdate, subsystem steps: physics and contacts)
//   → Start of components made during them → input (subsystems see the touches first: the UI
//   takes the ones that land on it) → Update → routines and timers → LateUpdate
//   → subsystems' late frame (tweens) → delayed and pending destruction → a requested scene load.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // Runs one frame whose real length is `realDeltaSeconds`.
    void Frame(double realDeltaSeconds);
    void Frames(int count, double realDeltaSeconds);

    // [SECTION] objects
    GameObject& NewObject(std::string name, Transform* parent);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> Roots() const;
    GameObject* FindByPath(std::string_view path) const;
    // Between Begin and End, new components wait; End runs Awake/OnEnable of all of them in order.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    void MarkDestroyed(GameObject& object, double delay);
    void MarkDestroyed(Component& component);
    void MakePersistent(GameObject& object);

    // [SECTION] scenes
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // The registered scene names, sorted.
    std::vector<std::string> SceneNames() const;
    void LoadScene(const std::string& name);     // at the end of the current (or next) frame
    void LoadSceneNow(const std::string& name);  // between frames only
    const std::string& activeScene() const { return activeScene_; }
    // Called after each load with the new scene's name (the app checkpoints the store here).
    std::vector<std::function<void(const std::string&)>> sceneLoaded;

    // [SECTION] application
    void SetApplicationPaused(bool paused);
    std::vector<std::function<void(bool)>> applicationPaused;
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // [SECTION] subsystems
    template <class T>
    T& Get() {
        auto it = subsystemIndex_.find(typeid(T));
        if (it != subsystemIndex_.end()) return static_cast<T&>(*subsystems_[it->second]);
        subsystems_.push_back(std::make_unique<T>());
        subsystemIndex_[typeid(T)] = subsystems_.size() - 1;
        return static_cast<T&>(*subsystems_.back());
    }
    template <class T>
    T* Find() {
        auto it = subsystemIndex_.find(typeid(T));
        return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(subsystems_[it->second].get());
    }

    TimeState time;
    InputState input;
    int screenWidth = 720;
    int screenHeight = 1280;

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    void Awaken(Component& component);
    void RunPendingStarts();
    void DestroyNow(GameObject& object);
    void EndOfFrame();
    void Compact();
    template <class Fn>
    void ForEachLive(Fn&& fn);
    template <class Fn>
    void ForEachWithHook(std::size_t list, Fn&& fn);
    void StepBehaviours();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; destroyed entries dropped at frame end
    // The components that may have FixedUpdate, Update and LateUpdate, in creation order: one is
    // dropped from a list once its base hook has run. Most components have none of the three.
    enum : std::size_t { FIXED_UPDATE_LIST, UPDATE_LIST, LATE_UPDATE_LIST, HOOK_LISTS };
    std::vector<Component*> withHook_[HOOK_LISTS];
    unsigned char hooksToPrune_ = 0;
    std::vector<Behaviour*> behaviours_;  // creation order, for their routines and timers
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    struct DelayedDestroy {
        std::uint64_t objectId;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::unordered_map<std::string, std::function<void()>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unordered_map<std::type_index, std::size_t> subsystemIndex_;
    std::uint64_t nextObjectId_ = 1;
    int constructionDepth_ = 0;
    bool quitRequested_ = false;
    bool lonelyComponentsDestroyed_ = false;  // destroyed without their object: Compact frees them
    bool tearingDown_ = false;
    Runtime* previous_ = nullptr;
};

class SceneManager {
public:
    static void LoadScene(const std::string& name) { Runtime::Current().LoadScene(name); }
    static const std::string& GetActiveSceneName() { return Runtime::Current().activeScene(); }
};

}  // namespace engine
