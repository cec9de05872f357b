/*
 * Exercises tweens end to end: a factory call returns a handle, setters chain on it, and the
 * runtime's frames advance the tween until it completes, is killed or loses its target. Tweens
 * step after LateUpdate, and one made during a frame first advances in the next. The tests check
 * values after a counted number of frames, and use completion callbacks to tell a finished tween
 * from one that ended silently. Most of the expected numbers follow from 0.1 s frames and tweens
 * one second long.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr double FRAME = 0.1;  // big frames keep the arithmetic readable

// Moves its object in LateUpdate, so a test can see whether tweens write after it.
class LateMover : public Behaviour {
public:
    // Writes an absolute position, so a tween that ran earlier in the frame would leave no trace.
    void LateUpdate() override { transform().SetLocalPosition({-1.0f, -1.0f, -1.0f}); }
};

// Starts a tween from Update in the given frame.
class Starter : public Behaviour {
public:
    std::uint64_t frame = 1;
    // Keeps the handle so that the test can query the tween after Update has returned.
    Tween made;
    void Update() override {
        // Equality, not >=, so that only one tween is started.
        if (Time::frameCount() == frame) made = Tween::MoveLocal(transform(), {10, 0, 0}, 1.0f);
    }
};

}  // namespace

TEST(Tween, ReachesTheTargetAfterTheDurationAndNotBefore) {
    Runtime rt;
    GameObject& coin = GameObject::Create("Coin");
    int done = 0;
    Tween t = Tween::Move(coin.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    rt.Frames(5, FRAME);
    EXPECT_NEAR(coin.transform().position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    rt.Frames(4, FRAME);
    EXPECT_EQ(done, 0) << "0.9 s is not 1 s";
    // Ten steps of 0.1 do not add up to exactly 1 in binary floating point, yet the tenth frame
    // has to complete the tween.
    rt.Frame(FRAME);
    EXPECT_EQ(done, 1);
    // Compared exactly: the last step must write the target itself, not an interpolated value
    // close to it.
    EXPECT_EQ(coin.transform().position(), (Vector3{10, 0, 0}));
    EXPECT_FALSE(t.IsActive());
    // The handle also converts to bool, and is false once its tween has ended.
    EXPECT_FALSE(t);
    rt.Frames(3, FRAME);
    EXPECT_EQ(done, 1) << "completion runs once";
}

TEST(Tween, TimeCountsFromTheEndOfTheFrameThatMadeIt) {
    Runtime rt;
    Starter& s = GameObject::Create("Panel").AddComponent<Starter>();
    s.frame = 2;
    rt.Frames(2, FRAME);  // made in Update of frame 2: not advanced in that frame's tween step
    EXPECT_EQ(s.transform().localPosition().x, 0.0f);
    EXPECT_TRUE(s.made.IsActive());
    // The first step covers 0.1 of the 1 s, a tenth of the way to x = 10.
    rt.Frame(FRAME);
    EXPECT_NEAR(s.transform().localPosition().x, 1.0f, 1e-4f);
}

TEST(Tween, AdvancesAfterLateUpdateSoItWritesLast) {
    Runtime rt;
    GameObject& o = GameObject::Create("Mover");
    o.AddComponent<LateMover>();
    Tween::MoveLocal(o.transform(), {2, 0, 0}, 1.0f);
    rt.Frames(5, FRAME);
    // The tween started from the first LateUpdate's (-1, -1, -1) and wrote after each later one.
    EXPECT_NEAR(o.transform().localPosition().x, 0.5f, 1e-4f);
    // Half way from -1 to 0 in y; x goes from -1 to 2 and gives -1 + 0.5 · 3 = 0.5. Had LateMover
    // written last, both would read -1.
    EXPECT_NEAR(o.transform().localPosition().y, -0.5f, 1e-4f);
}

TEST(Tween, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    Runtime rt;
    GameObject& o = GameObject::Create("Button");
    Tween::Scale(o.transform(), Vec3::one, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    rt.Frames(3, FRAME);
    o.transform().SetLocalScale(Vector3(0.0f));  // set after the tween was made, before it starts
    // These two frames use up the rest of the 0.5 s delay, so the tween stands at its start value.
    rt.Frames(2, FRAME);
    EXPECT_NEAR(o.transform().localScale().x, 0.0f, 1e-4f);
    rt.Frames(5, FRAME);
    EXPECT_NEAR(o.transform().localScale().x, 0.5f, 1e-4f) << "grew from 0, not from the scale at creation";
}

TEST(Tween, EaseShapesTheProgress) {
    Runtime rt;
    GameObject& o = GameObject::Create("Panel");
    Tween::MoveLocal(o.transform(), {0, 100, 0}, 1.0f).SetEase(Ease::InQuad);
    rt.Frames(5, FRAME);
    // InQuad turns half the time into 0.5² = 0.25 of the distance, hence 25 of 100.
    EXPECT_NEAR(o.transform().localPosition().y, 25.0f, 1e-3f);
}

TEST(Tween, RunsOnGameTimeUnlessUnscaled) {
    Runtime rt;
    GameObject& a = GameObject::Create("Scaled");
    GameObject& b = GameObject::Create("Unscaled");
    Tween::MoveLocal(a.transform(), {1, 0, 0}, 1.0f);
    Tween::MoveLocal(b.transform(), {1, 0, 0}, 1.0f).SetUnscaledTime();
    // Set after both tweens were made: the scale is applied as they advance, not fixed at
    // creation.
    Time::SetTimeScale(0.0f);  // paused game
    rt.Frames(5, FRAME);
    EXPECT_EQ(a.transform().localPosition().x, 0.0f);
    EXPECT_NEAR(b.transform().localPosition().x, 0.5f, 1e-4f);
    Time::SetTimeScale(2.0f);
    rt.Frames(2, FRAME);
    // Two 0.1 s frames at scale 2 are 0.4 s of game time, and the paused frames added nothing.
    EXPECT_NEAR(a.transform().localPosition().x, 0.4f, 1e-4f);
}

TEST(Tween, LoopsPlayTheGivenNumberOfTimes) {
    const struct {
        const char* name;
        // Counts plays, not repeats: 0 is treated as 1, and -1 goes on without end.
        int loops;
        LoopType type;
        float xAt1_5;      // after 1.5 s of a 1 s tween from 0 to 10
        double completesAt;  // seconds; < 0 never
        // Compared only for the cases that complete; the endless one is judged by its handle.
        float finalX;
    } cases[] = {
        {"once", 1, LoopType::Restart, 10.0f, 1.0, 10.0f},
        {"zero plays once", 0, LoopType::Restart, 10.0f, 1.0, 10.0f},
        {"restart three times", 3, LoopType::Restart, 5.0f, 3.0, 10.0f},
        {"ping-pong there and back", 2, LoopType::PingPong, 5.0f, 2.0, 0.0f},
        {"ping-pong three legs", 3, LoopType::PingPong, 5.0f, 3.0, 10.0f},
        {"forever", -1, LoopType::Restart, 5.0f, -1.0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        GameObject& o = GameObject::Create("Looper");
        double completedAt = -1.0;
        Tween t = Tween::MoveLocal(o.transform(), {10, 0, 0}, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] {
            // Comparing this with the plain duration relies on game time starting at 0 in each new
            // Runtime.
            completedAt = Time::time();
        });
        rt.Frames(15, FRAME);
        // Restart is half way through its second pass and ping-pong half way back, so both read 5;
        // the difference shows in finalX.
        EXPECT_NEAR(o.transform().localPosition().x, c.xAt1_5, 1e-3f);
        // Brings the total to 6 s, well past the longest finite case of 3 s.
        rt.Frames(45, FRAME);
        if (c.completesAt < 0.0) {
            EXPECT_LT(completedAt, 0.0);
            EXPECT_TRUE(t.IsActive());
        } else {
            EXPECT_NEAR(completedAt, c.completesAt, 1e-6);
            // An odd number of ping-pong legs ends on the target, an even number back at the
            // start: three legs give 10, two give 0.
            EXPECT_FLOAT_EQ(o.transform().localPosition().x, c.finalX);
        }
    }
}

TEST(Tween, KillEndsSilentlyOrCompletesOnRequest) {
    Runtime rt;
    GameObject& o = GameObject::Create("Panel");
    int done = 0;
    Tween a = Tween::MoveLocal(o.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    rt.Frames(3, FRAME);
    a.Kill();
    // Long enough for the killed tween to have finished if it were still running.
    rt.Frames(20, FRAME);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(o.transform().localPosition().x, 3.0f, 1e-4f) << "left where it was";

    Tween b = Tween::MoveLocal(o.transform(), {0, 0, 0}, 1.0f).SetLoops(-1).OnComplete([&] { ++done; });
    // Completing happens inside the call: target and callback are checked with no frame in
    // between.
    b.Kill(true);
    EXPECT_EQ(done, 1) << "even a tween that loops forever completes when killed with complete";
    EXPECT_EQ(o.transform().localPosition().x, 0.0f);
    b.Kill(true);
    EXPECT_EQ(done, 1) << "a dead handle does nothing";
    Tween().Kill();  // names no tween
}

TEST(Tween, KillByObjectEndsTheTweensOfItsComponentsToo) {
    Runtime rt;
    GameObject& panel = GameObject::Create("Panel");
    GameObject& other = GameObject::Create("Other");
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    std::vector<std::string> done;
    // This tween is bound to a component and the next to the transform; killing by object has to
    // find both.
    Tween::Alpha(group, 0.0f, 1.0f).OnComplete([&] { done.push_back("alpha"); });
    Tween::Scale(panel.transform(), Vector3(2.0f), 1.0f).OnComplete([&] { done.push_back("scale"); });
    Tween::Scale(other.transform(), Vector3(2.0f), 1.0f);
    EXPECT_TRUE(Tween::IsTweening(panel));
    Tween::Kill(panel, true);
    // The order matters too: completions run in the order the tweens were made.
    EXPECT_EQ(done, (std::vector<std::string>{"alpha", "scale"}));
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(Tween::IsTweening(panel));
    EXPECT_TRUE(Tween::IsTweening(other));
    // Only the tween on the other object is left.
    EXPECT_EQ(rt.Get<TweenManager>().activeCount(), 1u);
}

TEST(Tween, EndsSilentlyWhenItsTargetIsDestroyed) {
    Runtime rt;
    GameObject& coin = GameObject::Create("Coin");
    GameObject& panel = GameObject::Create("Panel");
    Image& ring = panel.AddComponent<Image>();
    int done = 0;
    Tween move = Tween::Move(coin.transform(), {0, 5, 0}, 1.0f).OnComplete([&] { ++done; });
    Tween fill = Tween::Fill(ring, 0.0f, 1.0f).OnComplete([&] { ++done; });
    rt.Frames(2, FRAME);
    Destroy(&coin);
    Destroy(&ring);  // the component alone
    // The tweens had 0.8 s to go, so 2 s would bring out a callback that should not run.
    rt.Frames(20, FRAME);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    // Ended tweens must also leave the manager, not just report themselves inactive.
    EXPECT_EQ(rt.Get<TweenManager>().activeCount(), 0u);
}

TEST(Tween, RunsOnWhileTheTargetIsInactive) {
    Runtime rt;
    GameObject& panel = GameObject::Create("Panel");
    Tween::MoveLocal(panel.transform(), {1, 0, 0}, 1.0f);
    // Deactivating does not pause the tween: it still arrives in its ten frames.
    panel.SetActive(false);
    rt.Frames(10, FRAME);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, 1.0f);
}

TEST(Tween, SceneLoadEndsEveryTweenButThoseOfPersistentObjects) {
    Runtime rt;
    rt.RegisterScene("Main", [] {});
    GameObject& keep = GameObject::Create("Fader");
    DontDestroyOnLoad(keep);
    GameObject& sceneObject = GameObject::Create("Field");
    float unbound = 0.0f;
    int sceneDone = 0;
    Tween::MoveLocal(keep.transform(), {1, 0, 0}, 1.0f);
    Tween::MoveLocal(sceneObject.transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++sceneDone; });
    // Bound to no object, so nothing marks it as persistent and the scene load ends it.
    Tween unboundTween = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { unbound = v; });
    rt.Frames(2, FRAME);
    rt.LoadScene("Main");
    rt.Frame(FRAME);
    // Sampled after the loading frame, because the tween may still have moved before the load took
    // effect.
    const float unboundAtLoad = unbound;
    rt.Frames(10, FRAME);
    // Thirteen frames in all, so the persistent object's 1 s tween has had time to finish.
    EXPECT_FLOAT_EQ(keep.transform().localPosition().x, 1.0f);
    EXPECT_FALSE(unboundTween.IsActive());
    EXPECT_EQ(unbound, unboundAtLoad);
    EXPECT_EQ(sceneDone, 0);
}

TEST(Tween, RotateByEulerAnglesMakesAFullTurn) {
    Runtime rt;
    GameObject& o = GameObject::Create("Coin");
    // The vector overload interpolates angles. As a quaternion, 360 degrees is the same rotation
    // as 0, and there would be nothing to interpolate.
    Tween::Rotate(o.transform(), {0, 360, 0}, 1.0f);
    rt.Frames(5, FRAME);
    const Vector3 f = o.transform().forward();
    EXPECT_NEAR(f.z, -1.0f, 1e-4f) << "half way is half a turn, not standing still";
    rt.Frames(5, FRAME);
    EXPECT_NEAR(o.transform().forward().z, 1.0f, 1e-4f);

    // From a start that is not at rest, each angle runs from its current value.
    o.transform().SetRotation(Euler(30, 40, 50));
    // Start and target are the same angles, so the rotation must hold still on the way; starting
    // from zero angles would show here.
    Tween::RotateLocal(o.transform(), {30, 40, 50}, 1.0f);
    rt.Frames(3, FRAME);
    const Quaternion q = o.transform().localRotation();
    // q and -q are the same rotation, so the sign of the dot product is dropped; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(q, Euler(30, 40, 50))), 1.0f, 1e-4f);
}

TEST(Tween, RotateToAQuaternionTakesTheShortestArc) {
    Runtime rt;
    GameObject& o = GameObject::Create("Cube");
    Tween::Rotate(o.transform(), Euler(0, 270, 0), 1.0f);  // -90 the short way
    rt.Frames(5, FRAME);
    // Half of the short way is -45 degrees. The long way would be at 135, half a turn off, where
    // the dot product is 0.
    EXPECT_NEAR(std::abs(glm::dot(o.transform().rotation(), Euler(0, -45, 0))), 1.0f, 1e-4f);
}

TEST(Tween, UIAndValueTweens) {
    Runtime rt;
    GameObject& o = GameObject::Create("Panel");
    RectTransform& rect = RectTransform::Of(o);
    Image& image = o.AddComponent<Image>();
    image.color = Color::Black();
    Tween::AnchoredPosition(rect, {100, -50}, 1.0f);
    Tween::ColorTo(image, Color::White(), 1.0f);
    Tween::Fill(image, 0.0f, 1.0f).SetEase(Ease::OutBack);  // overshoot stays inside 0..1
    Color seen = Color::Clear();
    // Passing the object binds the value tween to it, unlike the unbound form that takes no
    // target.
    Tween::Value(o, Color::Black(), Color{1, 0, 0, 1}, 1.0f, [&](const Color& c) { seen = c; });
    rt.Frames(5, FRAME);
    EXPECT_NEAR(rect.anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(image.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(seen.r, 0.5f, 1e-4f);
    // Checked on each frame because OutBack passes its target in mid-flight, peaking near 0.58 of
    // the duration; going from 1 to 0, that would drive the fill to about -0.1.
    for (int i = 0; i < 10; ++i) {
        rt.Frame(FRAME);
        EXPECT_GE(image.fillAmount, 0.0f);
        EXPECT_LE(image.fillAmount, 1.0f);
    }
    EXPECT_EQ(image.fillAmount, 0.0f);
}

TEST(Tween, CompletionMayStartTheNextTween) {
    Runtime rt;
    GameObject& o = GameObject::Create("Coin");
    // The callback adds a tween while the manager is still stepping, so adding one must not upset
    // the tweens under way.
    Tween::MoveLocal(o.transform(), {1, 0, 0}, 0.5f).OnComplete([&] {
        Tween::MoveLocal(o.transform(), {1, 1, 0}, 0.5f);
    });
    rt.Frames(5, FRAME);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0.0f) << "the chained tween starts next frame";
    // The second tween has the same 0.5 s, so five frames finish it; x stays put, as its start and
    // target are both 1.
    rt.Frames(5, FRAME);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 1.0f);
}

TEST(Tween, ZeroOrBrokenDurationJumpsToTheTarget) {
    Runtime rt;
    GameObject& o = GameObject::Create("Panel");
    int done = 0;
    Tween::MoveLocal(o.transform(), {3, 0, 0}, 0.0f).OnComplete([&] { ++done; });
    Tween::Scale(o.transform(), Vector3(2.0f), std::nanf("")).OnComplete([&] { ++done; });
    // With no positive length, a loop that subtracts the duration until the elapsed time is used
    // up would never finish.
    Tween endless = Tween::MoveLocal(o.transform(), {3, 0, 0}, -1.0f).SetLoops(-1);
    rt.Frame(FRAME);
    // One frame is enough for both; the endless tween has no callback to count.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(o.transform().localPosition().x, 3.0f);
    EXPECT_EQ(o.transform().localScale().x, 2.0f);
    EXPECT_TRUE(endless.IsActive()) << "and an endless one does not stall the frame";
}
