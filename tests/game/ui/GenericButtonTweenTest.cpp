/*
 * Tests GenericButtonTween by stepping simulated frames of 0.02 s and comparing the object's
 * transform with the expected end state. TweenScene configures one object between
 * BeginConstruction and EndConstruction, so the settings are in place when the behaviour wakes and
 * starts its tween; Run then advances the time. Counters hooked into the tween's two event lists
 * show how often each list ran. Some tests let activation start the tween, others call MoveField,
 * MoveCube or DestroyMe themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/ui/GenericButtonTween.h"

namespace {

constexpr double FRAME = 1.0 / 50.0;

// One object with a tween behaviour, configured before it wakes, as a scene builder does.
struct TweenScene {
    engine::Runtime rt;
    engine::GameObject* object = nullptr;
    GenericButtonTween* tween = nullptr;
    int pre = 0;
    int post = 0;

    template <class Configure>
    explicit TweenScene(Configure configure, engine::Vector3 position = {1.0f, 2.0f, 3.0f}) {
        // Seeded before the object wakes, so random choices made on activation repeat from run to
        // run.
        engine::Random::InitState(7);
        rt.BeginConstruction();
        object = &engine::GameObject::Create("Tweened");
        object->transform().SetPosition(position);
        tween = &object->AddComponent<GenericButtonTween>();
        // The handlers capture this, so a TweenScene must stay at the address where it was built
        // and not be copied or moved.
        tween->PreTweenEvent.push_back([this] { ++pre; });
        tween->PostTweenEvent.push_back([this] { ++post; });
        // Has to come before EndConstruction: the tween starts there, and later changes to its
        // settings would miss that start.
        configure(*tween);
        rt.EndConstruction();
    }
    // Turns seconds into whole frames, so 0.5 becomes 25. Rounding matters because 0.02 is not
    // exact in binary, and cutting off a quotient just under a whole number would lose a frame.
    void Run(double seconds) { rt.Frames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
    engine::Vector3 position() const { return object->transform().position(); }
};

void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(GenericButtonTweenScale, PanelStartsAtFromAndGrowsEachTimeItIsShown) {
    TweenScene scene([](GenericButtonTween& t) {
        t.tweenType = TweenType::Scale;
        t.from = 0.5f;
        t.to = 1.0f;
        t.duration = 0.3f;
    });
    // No frame has run yet: the pre actions and the jump to the starting scale both happen during
    // construction.
    EXPECT_EQ(scene.pre, 1);
    ExpectNear(scene.object->transform().localScale(), engine::Vector3(0.5f));
    scene.Run(0.5);
    ExpectNear(scene.object->transform().localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(scene.post, 1);

    // Hidden and shown again: a new tween, with the completion actions once more; the pre actions only ran at creation.
    scene.object->SetActive(false);
    // A finished tween leaves the scale at 1, so starting from 0.2 proves that showing the object
    // runs a new one.
    scene.object->transform().SetLocalScale(engine::Vector3(0.2f));
    scene.object->SetActive(true);
    scene.Run(0.5);
    ExpectNear(scene.object->transform().localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(scene.post, 2);
    EXPECT_EQ(scene.pre, 1);
}

// A from of 0 means that no starting scale is applied. Taken literally it would shrink the object
// to nothing, and kind None would never grow it back. The setup is written out because TweenScene
// takes a starting position but no starting scale.
TEST(GenericButtonTweenScale, FromZeroLeavesTheAuthoredScale) {
    engine::Runtime rt;
    rt.BeginConstruction();
    engine::GameObject& o = engine::GameObject::Create("Tweened");
    o.transform().SetLocalScale({2.0f, 3.0f, 4.0f});
    auto& tween = o.AddComponent<GenericButtonTween>();
    tween.tweenType = TweenType::None;
    tween.from = 0.0f;
    rt.EndConstruction();
    rt.Frames(10, FRAME);
    ExpectNear(o.transform().localScale(), {2.0f, 3.0f, 4.0f});
}

TEST(GenericButtonTweenKinds, TargetOfEachKindWhenActivated) {
    const engine::Vector3 start{1.0f, 2.0f, 3.0f};
    struct Case {
        TweenType type;
        engine::Vector3 expected;
    };
    // The start coordinates all differ, so a mixed-up axis shows. Move sends all three axes to 5,
    // MoveZ also zeroes x and y, MoveX keeps the other two, and MoveUp ends with z at 1 instead of
    // the starting 3.
    const Case cases[] = {
        {TweenType::Move, {5.0f, 5.0f, 5.0f}},
        {TweenType::MoveZ, {0.0f, 0.0f, 5.0f}},
        {TweenType::MoveX, {5.0f, 2.0f, 3.0f}},
        {TweenType::MoveUp, {1.0f, 5.0f, 1.0f}},
        {TweenType::MoveY, start},  // only MoveCube moves it
        {TweenType::None, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TweenTypeName(c.type)));
        TweenScene scene(
            [&](GenericButtonTween& t) {
                t.tweenType = c.type;
                t.to = 5.0f;
                t.duration = 0.4f;
                t.easeType = engine::Ease::InOutSine;
            },
            start);
        scene.Run(0.6);
        ExpectNear(scene.position(), c.expected);
        // The two kinds that start nothing on activation must not report a completion either.
        const bool tweens = c.type != TweenType::MoveY && c.type != TweenType::None;
        EXPECT_EQ(scene.post, tweens ? 1 : 0);
    }
}

TEST(GenericButtonTweenKinds, RotateTurnsToTheAnglesInDegrees) {
    TweenScene scene([](GenericButtonTween& t) {
        t.tweenType = TweenType::Rotate;
        t.to = 90.0f;
        t.duration = 0.2f;
    });
    scene.Run(0.4);
    // The single target value is applied to all three axes.
    const engine::Quaternion expected = engine::Euler(90.0f, 90.0f, 90.0f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared; 1 means equal.
    EXPECT_NEAR(std::fabs(glm::dot(scene.object->transform().rotation(), expected)), 1.0f, 1e-4f);
}

TEST(GenericButtonTweenKinds, CoinDriftsByWholeStepsBetweenMinusTwoAndOne) {
    bool sawNegative = false, sawNonNegative = false;
    for (int i = 0; i < 40; ++i) {
        TweenScene scene([](GenericButtonTween& t) {
            t.tweenType = TweenType::MoveUpCoin;
            t.to = 4.0f;
            t.duration = 0.1f;
        });
        // Construction has already seeded with 7 and started a tween. Seeding again and then
        // hiding and showing the object draws a new drift for each i, and since no frame has run,
        // the object still stands at its starting position.
        engine::Random::InitState(static_cast<std::uint64_t>(i));
        scene.object->SetActive(false);
        scene.object->SetActive(true);
        scene.Run(0.5);
        const engine::Vector3 p = scene.position();
        // The drift on x and z, measured from the default start (1, 2, 3); y goes to the target
        // without any drift.
        const float a = p.x - 1.0f, b = p.z - 3.0f;
        EXPECT_NEAR(p.y, 4.0f, 1e-3f);
        for (float d : {a, b}) {
            EXPECT_NEAR(d, std::round(d), 1e-3f);
            EXPECT_GE(d, -2.0f - 1e-3f);
            EXPECT_LE(d, 1.0f + 1e-3f);
            (d < 0.0f ? sawNegative : sawNonNegative) = true;
        }
    }
    // Across the 40 seeds both signs have to turn up, otherwise a drift stuck on one side would
    // pass the range checks.
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawNonNegative);
}

TEST(GenericButtonTweenTiming, DelayHoldsTheStart) {
    TweenScene scene([](GenericButtonTween& t) {
        t.tweenType = TweenType::MoveX;
        t.to = 9.0f;
        t.delay = 0.5f;
        t.duration = 0.2f;
    });
    // 0.4 s is still inside the 0.5 s delay. The second run brings the total to 0.9 s, past the
    // end at 0.5 + 0.2 = 0.7 s.
    scene.Run(0.4);
    ExpectNear(scene.position(), {1.0f, 2.0f, 3.0f});
    scene.Run(0.5);
    ExpectNear(scene.position(), {9.0f, 2.0f, 3.0f});
}

TEST(GenericButtonTweenCalls, MoveFieldAndMoveCubeOnlyForTheirKind) {
    const TweenType all[] = {TweenType::Scale, TweenType::Move,      TweenType::Rotate,     TweenType::MoveZ,
                             TweenType::MoveY, TweenType::MoveX,     TweenType::MoveUp,     TweenType::MoveUpCoin,
                             TweenType::None};
    for (TweenType type : all) {
        SCOPED_TRACE(std::string(TweenTypeName(type)));
        TweenScene scene([&](GenericButtonTween& t) {
            t.tweenType = TweenType::None;  // nothing on activation
            t.to = -6.0f;
            t.duration = 0.2f;
        });
        // The kind is switched only after activation, so any movement below comes from the
        // explicit call.
        scene.tween->tweenType = type;
        scene.tween->MoveField();
        scene.Run(0.4);
        ExpectNear(scene.position(), type == TweenType::MoveZ ? engine::Vector3{0.0f, 0.0f, -6.0f}
                                                               : engine::Vector3{1.0f, 2.0f, 3.0f});
        // Read again because MoveField has moved the object when the kind is MoveZ.
        const engine::Vector3 before = scene.position();
        // MoveCube goes to the point it is given and ignores the target value of -6.
        scene.tween->MoveCube({4.0f, 0.5f, 8.0f});
        scene.Run(0.4);
        ExpectNear(scene.position(), type == TweenType::MoveY ? engine::Vector3{4.0f, 0.5f, 8.0f} : before);
    }
}

TEST(GenericButtonTweenCalls, ActivatedMoveZAndMoveFieldRunTwoTweensEachCompleting) {
    TweenScene scene([](GenericButtonTween& t) {
        t.tweenType = TweenType::MoveZ;
        t.to = -37.0f;
        t.duration = 0.3f;
    });
    // Activation has already started one tween to the same target. This call adds a second without
    // replacing the first, so the completion actions run twice.
    scene.tween->MoveField();
    scene.Run(0.5);
    EXPECT_EQ(scene.post, 2);
    ExpectNear(scene.position(), {0.0f, 0.0f, -37.0f});
}

TEST(GenericButtonTweenCalls, DestroyMeNowOrLater) {
    TweenScene now([](GenericButtonTween& t) { t.tweenType = TweenType::None; });
    // The Ref tests false once its object is destroyed, so it can be asked when the raw pointer
    // may no longer be used.
    engine::Ref<engine::GameObject> a(*now.object);
    now.tween->DestroyMe();
    now.Run(0.02);
    EXPECT_FALSE(a);

    TweenScene later([](GenericButtonTween& t) { t.tweenType = TweenType::None; });
    engine::Ref<engine::GameObject> b(*later.object);
    later.tween->DestroyMe(1);
    // 0.8 s is short of the one second delay; another 0.4 s makes 1.2 s and passes it.
    later.Run(0.8);
    EXPECT_TRUE(b);
    later.Run(0.4);
    EXPECT_FALSE(b);
}

TEST(TweenTypeNames, RoundTripAndUnknown) {
    // None has to stay the last enumerator and the values contiguous from 0, or the loop misses
    // kinds.
    for (int i = 0; i <= static_cast<int>(TweenType::None); ++i) {
        const auto type = static_cast<TweenType>(i);
        EXPECT_EQ(TweenTypeFromName(TweenTypeName(type)), type);
    }
    EXPECT_FALSE(TweenTypeFromName("Spin").has_value());
}
