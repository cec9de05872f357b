/*
 * Pins down the order in which the runtime calls component hooks and the moment objects appear,
 * sleep, die or outlive a scene, then covers prefabs, lookup and parenting. The hook tests attach
 * recording components that append to one log owned by the test, drive the loop frame by frame and
 * compare entries or their positions. Since those components hold the log by reference, it is
 * declared before the Runtime and so is destroyed after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal as "<name>.<hook>".
class Journal : public Behaviour {
public:
    Journal(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { log_.push_back(name_ + ".Awake"); }
    void OnEnable() override { log_.push_back(name_ + ".OnEnable"); }
    void Start() override { log_.push_back(name_ + ".Start"); }
    void Update() override {
        log_.push_back(name_ + ".Update");
        // Empty unless a test sets it; it lets a test act in the middle of the loop's update pass,
        // after the entry is logged.
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { log_.push_back(name_ + ".OnDisable"); }
    void OnDestroy() override { log_.push_back(name_ + ".OnDestroy"); }
    std::function<void()> onUpdate;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Gives log.size() for an entry that is absent, so "less than log.size()" asserts that a hook ran
// and "equal to log.size()" that it did not. In an ordering check a missing left entry fails,
// while a missing right entry counts as later.
std::size_t IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i] == entry) return i;
    return log.size();
}

constexpr double FRAME = 1.0 / 60.0;

}  // namespace

TEST(Lifecycle, SceneAwakensEveryObjectBeforeAnyStart) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still writes to it
    Runtime rt;
    rt.RegisterScene("S", [&] {
        GameObject::Create("a").AddComponent<Journal>(log, "a");
        GameObject& b = GameObject::Create("b");
        b.AddComponent<Journal>(log, "b");
        GameObject::Create("c", &b.transform()).AddComponent<Journal>(log, "c");
        // Nothing wakes while the builder still sets references.
        EXPECT_TRUE(log.empty());
    });
    rt.LoadSceneNow("S");
    // Each object gets Awake and OnEnable as a pair before the next object wakes, in the order of
    // creation; c follows b here as both its child and the later one made.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
    rt.Frame(FRAME);
    // c is the last object to wake and a the first to start, so this one comparison puts the whole
    // waking pass before a's Start. The next line does the same for Start and Update.
    EXPECT_LT(IndexOf(log, "c.OnEnable"), IndexOf(log, "a.Start"));
    EXPECT_LT(IndexOf(log, "c.Start"), IndexOf(log, "a.Update"));
}

TEST(Lifecycle, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdate) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still writes to it
    Runtime rt;
    auto& spawner = GameObject::Create("spawner").AddComponent<Journal>(log, "spawner");
    bool spawned = false;
    spawner.onUpdate = [&] {
        // The hook runs again in the second frame; without this guard it would make a second child
        // and add its entries to the log.
        if (spawned) return;
        spawned = true;
        GameObject::Create("child").AddComponent<Journal>(log, "child");
    };
    rt.Frame(FRAME);
    // Awake and OnEnable at once; no Update in the frame it was made.
    EXPECT_LT(IndexOf(log, "child.Awake"), log.size());
    // Absent so far: the child was made inside the update pass and has to wait for the next frame.
    EXPECT_EQ(IndexOf(log, "child.Update"), log.size());
    rt.Frame(FRAME);
    EXPECT_LT(IndexOf(log, "child.Start"), IndexOf(log, "child.Update"));
    EXPECT_LT(IndexOf(log, "child.Update"), log.size());
}

namespace {
// Has only the hooks named in `hooks` ("F", "U", "L"); the loop learns which ones it lacks.
class SomeHooks : public Behaviour {
public:
    SomeHooks(std::vector<std::string>& log, std::string name, std::string hooks)
        : log_(log), name_(std::move(name)), hooks_(std::move(hooks)) {}
    // A hook not named falls through to the base class version, which is how the loop finds out
    // that the component lacks it. The `void()` arm does nothing; it only gives both sides of the
    // conditional the same type.
    void FixedUpdate() override { Note('F') ? void() : Behaviour::FixedUpdate(); }
    void Update() override { Note('U') ? void() : Behaviour::Update(); }
    void LateUpdate() override { Note('L') ? void() : Behaviour::LateUpdate(); }

private:
    // Logs and returns true only when the hook's letter is listed; false sends the caller on to
    // the base version.
    bool Note(char hook) {
        if (hooks_.find(hook) == std::string::npos) return false;
        log_.push_back(name_ + "." + hook);
        return true;
    }
    std::vector<std::string>& log_;
    std::string name_, hooks_;
};
}  // namespace

TEST(Lifecycle, EachHookReachesTheComponentsThatHaveItInCreationOrderEveryFrame) {
    std::vector<std::string> log;
    Runtime rt;
    // Matches the frame length used below, so each frame takes one fixed step and "F" entries
    // appear once per frame.
    rt.time.fixedDeltaTime = 0.02f;
    GameObject& holder = GameObject::Create("holder");
    holder.AddComponent<SomeHooks>(log, "none", "");
    holder.AddComponent<SomeHooks>(log, "late", "L");
    holder.AddComponent<SomeHooks>(log, "all", "FUL");
    holder.AddComponent<SomeHooks>(log, "fixed", "F");
    auto& sleeper = holder.AddComponent<SomeHooks>(log, "update", "U");
    sleeper.SetEnabled(false);  // not started yet: it must still be called once enabled
    // Grouped by hook first and by creation within a hook: the fixed pass, the update pass, then
    // the late pass, where "late" precedes "all" because it was added earlier.
    const std::vector<std::string> oneFrame{"all.F", "fixed.F", "all.U", "late.L", "all.L"};
    // More than one frame is needed because the loop learns about missing hooks while it runs; a
    // component wrongly dropped after the first frame would show up in the second.
    for (int frame = 0; frame < 3; ++frame) {
        log.clear();
        rt.Frame(0.02);
        EXPECT_EQ(log, oneFrame) << "frame " << frame;
    }
    sleeper.SetEnabled(true);
    log.clear();
    rt.Frame(0.02);
    // The sleeper was added last, so its entry follows "all.U" but still comes before the late
    // pass.
    EXPECT_EQ(log, (std::vector<std::string>{"all.F", "fixed.F", "all.U", "update.U", "late.L", "all.L"}));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still writes to it
    Runtime rt;
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Journal>(log, "victim");
    // A Ref can be asked whether its object still exists, which a plain reference could not answer
    // after the destroy.
    Ref<GameObject> ref(victim);
    auto& killer = GameObject::Create("killer").AddComponent<Journal>(log, "killer");
    killer.onUpdate = [&] {
        // Runs once, as only one frame is played; the checks after it see the state later in that
        // same frame.
        Destroy(ref.get());
        // Still there for the rest of this frame.
        EXPECT_TRUE(ref);
        EXPECT_EQ(GameObject::Find("victim"), ref.get());
    };
    rt.Frame(FRAME);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    EXPECT_LT(IndexOf(log, "victim.OnDisable"), IndexOf(log, "victim.OnDestroy"));
}

TEST(Lifecycle, DelayedDestroyHappensAfterItsGameTime) {
    Runtime rt;
    GameObject& o = GameObject::Create("effect");
    Ref<GameObject> ref(o);
    Destroy(&o, 2.0f);
    // 119 frames are about 1.983 s and two more make 2.017 s. The frame that lands on 2.0 s is not
    // checked by itself, so rounding in the summed time cannot decide the result.
    rt.Frames(119, FRAME);
    EXPECT_TRUE(ref);
    rt.Frames(2, FRAME);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, ActivationRunsEnableHooksAndInactiveObjectsSleepUntilActivated) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still writes to it
    Runtime rt;
    GameObject& parent = GameObject::Create("parent");
    // Holds back waking until EndConstruction. Outside such a block a new component wakes at once,
    // so the child would log Awake before its parent could be deactivated.
    rt.BeginConstruction();
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Journal>(log, "child");
    parent.SetActive(false);
    rt.EndConstruction();
    EXPECT_TRUE(log.empty()) << "an inactive object does not wake";

    parent.SetActive(true);
    // The delayed Awake comes with the first activation, directly before OnEnable.
    EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(log.back(), "child.OnDisable");
    // Deactivating the parent leaves the child's own flag set; only its state in the hierarchy
    // changes, so activating the parent again would bring it back.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    rt.Frame(FRAME);
    EXPECT_EQ(IndexOf(log, "child.Update"), log.size()) << "inactive objects get no Update";
}

TEST(Lifecycle, PersistentObjectsSurviveSceneLoads) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still writes to it
    Runtime rt;
    rt.RegisterScene("One", [&] {
        GameObject& keep = GameObject::Create("keep");
        keep.AddComponent<Journal>(log, "keep");
        // Marks the object to outlive its scene; "local" is made without it and serves as the
        // contrast.
        DontDestroyOnLoad(keep);
        GameObject::Create("local").AddComponent<Journal>(log, "local");
    });
    rt.RegisterScene("Two", [] { GameObject::Create("other"); });
    rt.LoadSceneNow("One");
    rt.Frame(FRAME);
    rt.LoadScene("Two");
    EXPECT_EQ(rt.activeScene(), "One") << "a load waits for the end of the frame";
    // The request made above is carried out in this frame, so scene One's objects go and Two's
    // appear before it returns.
    rt.Frame(FRAME);
    EXPECT_EQ(rt.activeScene(), "Two");
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("other"), nullptr);
    EXPECT_LT(IndexOf(log, "local.OnDestroy"), log.size());
    EXPECT_EQ(IndexOf(log, "keep.OnDestroy"), log.size());
}

// A delayed destroy belongs to its object: it goes with a scene object and stays with a persistent
// one, its children included.
TEST(Lifecycle, DelayedDestroyOfAPersistentObjectSurvivesASceneLoad) {
    Runtime rt;
    rt.RegisterScene("One", [] {
        GameObject& keep = GameObject::Create("keep");
        GameObject& badge = GameObject::Create("badge", &keep.transform());
        DontDestroyOnLoad(keep);
        Destroy(&keep, 1.0f);
        Destroy(&badge, 0.5f);
        Destroy(&GameObject::Create("local"), 1.0f);
    });
    rt.RegisterScene("Two", [] {});
    rt.LoadSceneNow("One");
    // Taken while both objects exist, so that their later disappearance can be observed through
    // the Refs.
    Ref<GameObject> keep(*GameObject::Find("keep"));
    Ref<GameObject> badge(*GameObject::Find("badge"));
    rt.LoadScene("Two");
    rt.Frame(FRAME);
    ASSERT_EQ(rt.activeScene(), "Two");
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    ASSERT_TRUE(keep);
    ASSERT_TRUE(badge);
    // With the frame that switched scenes this makes 29 frames, about 0.483 s.
    rt.Frames(28, FRAME);  // just short of 0.5 s
    EXPECT_TRUE(badge) << "not before its time";
    // 32 frames in all, about 0.533 s: past the badge's 0.5 s but well before keep's 1.0 s.
    rt.Frames(3, FRAME);
    EXPECT_FALSE(badge);
    EXPECT_TRUE(keep);
    // 62 frames in all, about 1.033 s, so keep's own timer has run out too.
    rt.Frames(30, FRAME);
    EXPECT_FALSE(keep);
}

TEST(Lifecycle, PrefabChangesReachObjectsMadeAfterwards) {
    Runtime rt;
    struct Settings {
        float size = 1.0f;
    };
    auto settings = std::make_shared<Settings>();
    // The builder holds a copy of the shared pointer, not of the settings, and runs anew for each
    // Instantiate. It therefore reads size 1 for the first box and 2 for the second, while the
    // first keeps the scale it was built with.
    Prefab prefab("Box", [settings](GameObject& root) {
        root.transform().SetLocalScale(Vector3(settings->size));
        GameObject::Create("Label", &root.transform());
    });
    GameObject& first = Instantiate(prefab, {1, 2, 3}, IdentityRotation());
    settings->size = 2.0f;
    GameObject& second = Instantiate(prefab);
    EXPECT_EQ(first.transform().localScale(), Vector3(1.0f));
    EXPECT_EQ(second.transform().localScale(), Vector3(2.0f));
    EXPECT_EQ(first.transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(first.name, "Box(Clone)");
    ASSERT_NE(first.transform().Find("Label"), nullptr);
}

TEST(Lookup, FindByNameTagAndPath) {
    Runtime rt;
    GameObject& field = GameObject::Create("Field");
    GameObject& spawn = GameObject::Create("CUBE_SPAWN_POINT", &field.transform());
    GameObject& line = GameObject::Create("GAMEOVER_LINE", &field.transform());
    GameObject::Create("Trigger", &line.transform()).tag = "line";
    // Only the parent is switched off, yet this also hides the tagged child from FindWithTag
    // below.
    line.SetActive(false);
    EXPECT_EQ(GameObject::Find("CUBE_SPAWN_POINT"), &spawn);
    EXPECT_EQ(GameObject::Find("GAMEOVER_LINE"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::FindWithTag("line"), nullptr);
    ASSERT_NE(field.transform().Find("GAMEOVER_LINE/Trigger"), nullptr) << "paths include inactive children";
    // This path starts at a root object's name, whereas Transform::Find above takes one relative
    // to the field.
    EXPECT_EQ(rt.FindByPath("Field/GAMEOVER_LINE/Trigger")->tag, "line");
    EXPECT_EQ(rt.FindByPath("Field/Nope"), nullptr);
}

TEST(TransformHierarchy, WorldPoseFollowsParentAndReparentingKeepsIt) {
    Runtime rt;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Euler(0, 90, 0));
    child.transform().SetPosition({10, 0, 5});
    // Attaching keeps the world pose, so the local one is recomputed. The child lies (0, 0, 5)
    // from a parent turned by 90° about y, which makes its local position (-5, 0, 0).
    child.transform().SetParent(&parent.transform());
    EXPECT_NEAR(glm::distance(child.transform().position(), Vector3(10, 0, 5)), 0.0f, 1e-5f);
    // Turning the parent by 90° about y carries local +z onto world +x.
    EXPECT_NEAR(glm::distance(parent.transform().forward(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
    // Moves the parent by -10 in x; its turn is unchanged, so the child shifts by the same amount
    // to (0, 0, 5).
    parent.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::distance(child.transform().position(), Vector3(0, 0, 5)), 0.0f, 1e-5f);
    // A null parent detaches the child, again without moving it in the world.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(glm::distance(child.transform().position(), Vector3(0, 0, 5)), 0.0f, 1e-5f);
    EXPECT_EQ(parent.transform().childCount(), 0);
}
