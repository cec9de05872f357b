#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}  // namespace

// Runtimes nest: the new one becomes current and remembers the one it displaced, so they must be
// destroyed in reverse order of construction.
Runtime::Runtime() : previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
    tearingDown_ = true;
    // Objects first (their components may reach subsystems while they go), roots in order.
    for (GameObject* root : Roots())
        if (!root->destroyed_) DestroyNow(*root);
    // Objects own their components, so this frees both. The lists below hold raw pointers and are
    // only emptied.
    objects_.clear();
    components_.clear();
    for (auto& list : withHook_) list.clear();
    behaviours_.clear();
    subsystems_.clear();
    // Restored last, so that the hooks and destructors run above still reach this runtime through
    // Current().
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        // Static facades used before any runtime exists get a process-wide one.
        static Runtime fallback;
        // The constructor has set g_current by now, so later calls skip this branch.
        return fallback;
    }
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

// [SECTION] objects

GameObject& Runtime::NewObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    // Stays valid when objects_ grows, since the vector moves the unique_ptrs and not the objects.
    GameObject& object = *objects_.back();
    object.id_ = nextObjectId_++;
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        object.RefreshHierarchyActive();
    }
    return object;
}

// Returns a fresh vector, so a caller may create or destroy objects while it walks the result.
std::vector<GameObject*> Runtime::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->destroyed_) roots.push_back(o.get());
    return roots;
}

// For "/A/B/C" the leading slash goes, "A" is matched against the roots and "B/C" is left to
// Transform::Find. If one root named "A" has no such descendant, the next root of that name is
// tried.
GameObject* Runtime::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : Roots()) {
        if (root->name != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Runtime::Register(Component& component) {
    components_.push_back(&component);
    // Which hooks a component overrides is not known yet, so it joins all three lists;
    // ForEachWithHook drops it later from those it does not need.
    for (auto& list : withHook_) list.push_back(&component);
    if (component.isBehaviour_) behaviours_.push_back(static_cast<Behaviour*>(&component));
    if (constructionDepth_ > 0) {
        pendingAwake_.push_back(&component);
    } else if (component.gameObject().activeInHierarchy()) {
        Awaken(component);
    }
}

void Runtime::Awaken(Component& c) {
    if (c.destroyed_) return;
    // Each flag is set before its hook runs, so a hook that leads back here does not run twice.
    // The state is tested again before OnEnable because Awake may disable, deactivate or destroy
    // the component.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy() && !c.destroyed_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    // A component can be queued twice; RunPendingStarts skips it once started_ is set.
    if (!c.started_) pendingStart_.push_back(&c);
}

void Runtime::EndConstruction() {
    // Only the outermost End runs the batch: with a depth of 2 the first call leaves 1 and
    // returns. An End without a Begin does nothing.
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // Awake/OnEnable may build more objects; they join this batch.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->gameObject().activeInHierarchy()) Awaken(*c);
    }
    pendingAwake_.clear();
}

void Runtime::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // Swapped out first, so that components queued by a Start wait for the next call instead of
    // growing the vector being walked.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        if (c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) continue;  // started when it is next enabled
        c->started_ = true;
        c->Start();
    }
}

void Runtime::MarkDestroyed(GameObject& object, double delay) {
    if (object.destroyed_) return;
    if (delay > 0.0) {
        // Kept by id because the object may be freed before it is due. The delay counts scaled
        // game time: 2 seconds asked for at time 10 fall due at 12, and a time scale of 0 holds
        // them back.
        delayedDestroy_.push_back({object.id_, time.time + delay});
        return;
    }
    // Queueing an object twice is harmless, as DestroyNow returns at once for one already
    // destroyed.
    destroyQueue_.push_back(&object);
}

void Runtime::MarkDestroyed(Component& component) {
    if (!component.destroyed_) componentDestroyQueue_.push_back(&component);
}

// LoadSceneNow tests the flag on roots only, so it is set there and keeps the whole tree.
void Runtime::MakePersistent(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

// Takes the object out of play without freeing it; Compact does that. OnDisable goes only to
// components that had OnEnable, and OnDestroy only to those that had Awake.
void Runtime::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // Children go first, as they were made inside the parent.
    std::vector<Transform*> children = object.transform_.children_;
    // Walks a copy, because each child erases itself from children_ on its way out.
    for (Transform* child : children) DestroyNow(child->gameObject());
    bool active = object.activeInHierarchy();
    // Set before the hooks, so that one destroying this object again stops at the check above.
    object.destroyed_ = true;
    object.token_->alive = false;
    for (auto& c : object.components_) {
        if (active && c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        if (c->isBehaviour_) {
            static_cast<Behaviour*>(c.get())->StopAllCoroutines();
            static_cast<Behaviour*>(c.get())->timers_.clear();
        }
    }
    // A second pass, so that every component has been disabled before the first OnDestroy runs.
    for (auto& c : object.components_) {
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        c->token_->alive = false;
    }
    if (object.transform_.parent_) std::erase(object.transform_.parent_->children_, &object.transform_);
    object.transform_.parent_ = nullptr;
    object.RefreshHierarchyActive();
}

void Runtime::Compact() {
    // The raw pointer lists are pruned before anything is freed, since their tests read destroyed_
    // from the components themselves.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    for (auto& list : withHook_) std::erase_if(list, [](Component* c) { return c->destroyed_; });
    std::erase_if(behaviours_, [](Behaviour* b) { return b->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    // Components destroyed on their own are freed here; those of destroyed objects go with them.
    if (lonelyComponentsDestroyed_) {
        for (auto& o : objects_)
            if (!o->destroyed_)
                std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        lonelyComponentsDestroyed_ = false;
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Runtime::EndOfFrame() {
    if (!delayedDestroy_.empty()) {
        std::vector<DelayedDestroy> keep;
        for (const DelayedDestroy& d : delayedDestroy_) {
            // The tolerance absorbs rounding in summed frame times: with 0.3 due and the clock at
            // 0.2999999, the object goes this frame and not the next.
            if (d.due > time.time + 1e-6) {
                keep.push_back(d);
                continue;
            }
            for (auto& o : objects_)
                if (o->id_ == d.objectId && !o->destroyed_) destroyQueue_.push_back(o.get());
        }
        delayedDestroy_.swap(keep);
    }
    bool any = !destroyQueue_.empty() || !componentDestroyQueue_.empty();
    // OnDestroy may destroy more; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Hooks may add to the queues, so each round works on a swapped-out batch.
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects) DestroyNow(*o);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            // Covers a component queued twice and one that went with its object just above.
            if (c->destroyed_) continue;
            if (c->enableCalled_ && c->gameObject().activeInHierarchy()) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (c->isBehaviour_) static_cast<Behaviour*>(c)->StopAllCoroutines();
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            c->token_->alive = false;
            lonelyComponentsDestroyed_ = true;
        }
    }
    // Waits until both queues are empty, because they hold raw pointers to what is freed here.
    if (any) Compact();
    if (!pendingScene_.empty()) {
        // Emptied before the load, so that a LoadScene call from the builder or a hook survives as
        // a request for the next frame's end.
        std::string name;
        name.swap(pendingScene_);
        LoadSceneNow(name);
    }
}

// [SECTION] scenes

void Runtime::RegisterScene(const std::string& name, std::function<void()> builder) { scenes_[name] = std::move(builder); }

std::vector<std::string> Runtime::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void Runtime::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named '" + name + "'");
        return;
    }
    // The last valid request of a frame wins; an unknown name leaves an earlier one in place.
    pendingScene_ = name;
}

// Frees the old scene's objects at once, so it must not run while components are being walked. Old
// objects go first, then subsystems drop their scene state, then the builder runs with
// activeScene_ already naming the new scene.
void Runtime::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Log::Error("no scene named '" + name + "'");
        return;
    }
    for (GameObject* root : Roots())
        if (!root->persistent_) DestroyNow(*root);
    // A persistent object keeps its delayed destroy; the scene's objects took theirs with them.
    std::erase_if(delayedDestroy_, [this](const DelayedDestroy& d) {
        return std::none_of(objects_.begin(), objects_.end(),
                            [&](const std::unique_ptr<GameObject>& o) { return o->id_ == d.objectId && !o->destroyed_; });
    });
    Compact();
    for (auto& s : subsystems_) s->SceneUnloaded();
    activeScene_ = name;
    std::function<void()> builder = it->second;  // a builder may register scenes
    BeginConstruction();
    builder();
    EndConstruction();
    // The new objects have had Awake and OnEnable here, but their Start waits for the next frame.
    for (auto& hook : sceneLoaded) hook(name);
}

// [SECTION] application

void Runtime::SetApplicationPaused(bool paused) {
    ForEachLive([&](Component& c) { c.OnApplicationPause(paused); });
    for (auto& hook : applicationPaused) hook(paused);
}

// [SECTION] the frame

template <class Fn>
void Runtime::ForEachLive(Fn&& fn) {
    // Components added during the walk are not visited; they start next frame.
    const std::size_t count = components_.size();
    // Indexed because a hook may add components and move the vector's storage.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) fn(*c);
    }
}

// As ForEachLive, over the components that may have the hook of `list`; those found without it
// during the walk leave the list after it.
template <class Fn>
void Runtime::ForEachWithHook(std::size_t list, Fn&& fn) {
    std::vector<Component*>& components = withHook_[list];
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->started_ && c->isActiveAndEnabled()) fn(*c);
    }
    // Component's hook bits are 1 << list.
    const auto hook = static_cast<unsigned char>(1u << list);
    // Pruned after the walk, as erasing during it would shift entries under the index. For
    // UPDATE_LIST, 1, hook is 2: a hooksToPrune_ of 6 passes the test and keeps 4 for LateUpdate.
    if (hooksToPrune_ & hook) {
        std::erase_if(components, [hook](Component* c) { return (c->lackedHooks_ & hook) != 0; });
        hooksToPrune_ = static_cast<unsigned char>(hooksToPrune_ & ~hook);
    }
}

void Runtime::StepBehaviours() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->destroyed_) continue;
        // Timers are stepped on inactive objects too, routines only on active ones. A timer may
        // destroy the behaviour, hence the second check.
        b->StepTimers();
        if (!b->destroyed_ && b->gameObject().activeInHierarchy()) b->StepRoutines();
    }
}

void Runtime::Frames(int count, double realDeltaSeconds) {
    for (int i = 0; i < count; ++i) Frame(realDeltaSeconds);
}

void Runtime::Frame(double realDelta) {
    if (realDelta < 0.0) realDelta = 0.0;
    ++time.frameCount;
    time.unscaledDeltaTime = static_cast<float>(realDelta);
    time.unscaledTime += realDelta;
    time.realtime += realDelta;
    double scaled = std::min<double>(realDelta, time.maximumDeltaTime) * time.timeScale;
    time.deltaTime = static_cast<float>(scaled);
    time.time += scaled;

    RunPendingStarts();

    // Fixed steps catch game time up in whole steps of fixedDeltaTime.
    const double step = time.fixedDeltaTime;
    time.inFixedStep = true;
    while (step > 0.0 && time.fixedTime + step <= time.time + 1e-9) {
        time.fixedTime += step;
        ForEachWithHook(FIXED_UPDATE_LIST, [](Component& c) { c.FixedUpdate(); });
        for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FixedStep(step);
    }
    time.inFixedStep = false;

    RunPendingStarts();
    input.BeginFrame();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->TouchesTaken(input.touches);
    ForEachWithHook(UPDATE_LIST, [](Component& c) { c.Update(); });
    StepBehaviours();
    ForEachWithHook(LATE_UPDATE_LIST, [](Component& c) { c.LateUpdate(); });
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->LateFrame(scaled);
    EndOfFrame();
}

}  // namespace engine
