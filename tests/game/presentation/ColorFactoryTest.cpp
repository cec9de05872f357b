/*
 * Sets up a camera and a ColorFactory under a fixed clock, steps the engine frame by frame and
 * checks the resulting background colour and phase. CycleScene fixes the clock before it creates
 * objects and assigns the factory's fields before the first frame, because that frame picks the
 * start colour from the time. The cycle tests count frames of 0.02 s against the pause and blend
 * lengths. The last two tests need no camera and cover the value lookup and the static instance
 * pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/presentation/ColorFactory.h"

using engine::Color;

namespace {

constexpr Color DAY = Color::Hex(0xFFFF00);
constexpr Color AFTERNOON = Color::Hex(0xFF8000);
constexpr Color MORNING = Color::Hex(0x00FFFF);
constexpr Color NIGHT = Color::Hex(0x000080);
// Differs from the four phase colours, so a background still equal to it would show that the
// factory never wrote to the camera.
constexpr Color AUTHORED = Color::Hex(0x123456);

// A camera and a colour factory with distinct phase colours, built in a frame at the given time.
struct CycleScene {
    // Declared first, so it exists before the constructor body creates objects in it.
    engine::Runtime rt;
    engine::Camera* camera = nullptr;
    ColorFactory* factory = nullptr;

    // The text in now must parse as a date and time, because the result is dereferenced at once.
    explicit CycleScene(const char* now, bool cycle = true, float pause = 1.0f, float blend = 2.0f) {
        engine::Clock::Set(*engine::DateTime::Parse(now));
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = AUTHORED;
        engine::GameObject& o = engine::GameObject::Create("ColorFactory");
        factory = &o.AddComponent<ColorFactory>();
        factory->mainCamera = camera;
        factory->dayColor = DAY;
        factory->afternoonColor = AFTERNOON;
        factory->morningColor = MORNING;
        factory->nightColor = NIGHT;
        factory->changeBackground = cycle;
        factory->timeToChangeBackground = pause;
        factory->timeToChangeColor = blend;
    }
    // The clock is shared by the whole process, so a fixed time left in place would carry over
    // into later tests.
    ~CycleScene() { engine::Clock::UseSystemTime(); }
};

// Compares alpha as well as the three colours. A false result needs just one channel to differ by
// eps or more, which the mid-blend checks rely on.
bool Near(const Color& a, const Color& b, float eps = 1e-4f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
           std::abs(a.a - b.a) < eps;
}

}  // namespace

TEST(ColorFactoryStart, ColourFollowsTheTimeOfDay) {
    struct Case {
        const char* now;
        Color expected;
        ColorDay phase;
    };
    const Case cases[] = {
        {"2026-03-04T19:30:00", AFTERNOON, ColorDay::AFTERNOON}, {"2026-03-04T05:00:00", NIGHT, ColorDay::NIGHT},
        {"2026-03-04T21:00:00", NIGHT, ColorDay::NIGHT},         {"2026-03-04T07:00:00", MORNING, ColorDay::MORNING},
        {"2026-03-04T13:00:00", DAY, ColorDay::DAY},
    };
    for (const Case& c : cases) {
        CycleScene scene(c.now, false);
        scene.rt.Frame(0.02);
        EXPECT_TRUE(Near(scene.camera->backgroundColor, c.expected)) << c.now;
        EXPECT_EQ(scene.factory->colorDay, c.phase) << c.now;
    }
}

// The start of a phase belongs to that phase: 05:59:59 is still NIGHT and 06:00:00 is MORNING.
// NIGHT runs from 20:00 across midnight to 06:00, so both 23:59:59 and 00:00:00 are covered.
TEST(ColorFactoryStart, EachPhaseBeginsAtItsHour) {
    struct Case {
        const char* now;
        Color expected;
        ColorDay phase;
    };
    const Case cases[] = {
        {"2026-03-04T06:00:00", MORNING, ColorDay::MORNING},     {"2026-03-04T05:59:59", NIGHT, ColorDay::NIGHT},
        {"2026-03-04T12:00:00", DAY, ColorDay::DAY},             {"2026-03-04T11:59:59", MORNING, ColorDay::MORNING},
        {"2026-03-04T18:00:00", AFTERNOON, ColorDay::AFTERNOON}, {"2026-03-04T20:00:00", NIGHT, ColorDay::NIGHT},
        {"2026-03-04T00:00:00", NIGHT, ColorDay::NIGHT},         {"2026-03-04T23:59:59", NIGHT, ColorDay::NIGHT},
    };
    for (const Case& c : cases) {
        CycleScene scene(c.now, false);
        // Preset to a phase that is wrong for every case but 18:00, so a pass shows that the first
        // frame wrote the phase.
        scene.factory->colorDay = ColorDay::AFTERNOON;
        scene.rt.Frame(0.02);
        EXPECT_EQ(scene.factory->colorDay, c.phase) << c.now;
        EXPECT_TRUE(Near(scene.camera->backgroundColor, c.expected)) << c.now;
    }
}

TEST(ColorFactoryCycle, SwitchedOffKeepsTheStartColour) {
    CycleScene scene("2026-03-04T07:00:00", false);
    // 500 frames are 10 s, enough for three full rounds of the default 1 s pause and 2 s blend,
    // none of which may happen.
    scene.rt.Frames(500, 0.02);
    EXPECT_TRUE(Near(scene.camera->backgroundColor, MORNING));
    EXPECT_EQ(scene.factory->colorDay, ColorDay::MORNING);
}

TEST(ColorFactoryCycle, PausesThenBlendsToTheNextPhaseInEnumOrder) {
    // Starts at NIGHT (21:00): the next phase is DAY, whatever the clock says.
    CycleScene scene("2026-03-04T21:00:00", true, 1.0f, 2.0f);
    scene.rt.Frames(25, 0.02);  // 0.5 s: still pausing
    EXPECT_FALSE(scene.factory->IsBlending());
    EXPECT_TRUE(Near(scene.camera->backgroundColor, NIGHT));
    scene.rt.Frames(30, 0.02);  // past the 1 s pause
    EXPECT_TRUE(scene.factory->IsBlending());
    // The phase already names the target when the blend begins, while the colour is still near
    // NIGHT.
    EXPECT_EQ(scene.factory->colorDay, ColorDay::DAY);
    scene.rt.Frames(50, 0.02);  // about halfway through the 2 s blend
    // 105 frames have run, 2.1 s in all, so the blend is about 1.1 s in. The wide tolerance below
    // demands a clear distance from both ends.
    const Color mid = scene.camera->backgroundColor;
    EXPECT_FALSE(Near(mid, NIGHT, 0.05f));
    EXPECT_FALSE(Near(mid, DAY, 0.05f));
    // 165 frames make 3.3 s: past the pause and blend, which end near 3 s, but before the next
    // pause runs out near 4 s.
    scene.rt.Frames(60, 0.02);  // blend done
    EXPECT_FALSE(scene.factory->IsBlending());
    EXPECT_TRUE(Near(scene.camera->backgroundColor, DAY));
    EXPECT_TRUE(Near(scene.factory->ActualColorBackground(), DAY));

    // The full order from DAY: AFTERNOON, MORNING, NIGHT, DAY.
    const ColorDay order[] = {ColorDay::AFTERNOON, ColorDay::MORNING, ColorDay::NIGHT, ColorDay::DAY};
    for (ColorDay next : order) {
        // Each turn runs 3.2 s against a period of 3 s, so the check moves about 0.2 s later in
        // the phase every time. Other times or more turns could carry it over a phase change.
        scene.rt.Frames(160, 0.02);  // one pause plus one blend, with margin
        EXPECT_EQ(scene.factory->colorDay, next);
    }
}

TEST(ColorFactoryValues, LookupTakesTheFirstMatchAndFallsBackToWhite) {
    engine::Runtime rt;
    engine::GameObject& o = engine::GameObject::Create("ColorFactory");
    ColorFactory& factory = o.AddComponent<ColorFactory>();
    // The value 2 is listed twice, so the lookup must give red and not blue; 8 and 0 are not
    // listed.
    factory.colorVariations = {{Color::Hex(0xFF0000), 2}, {Color::Hex(0x00FF00), 4}, {Color::Hex(0x0000FF), 2}};
    EXPECT_EQ(factory.GetColorByValue(2), Color::Hex(0xFF0000));
    EXPECT_EQ(factory.GetColorByValue(4), Color::Hex(0x00FF00));
    EXPECT_EQ(factory.GetColorByValue(8), Color::White());
    EXPECT_EQ(factory.GetColorByValue(0), Color::White());
}

TEST(ColorFactoryValues, InstanceIsClearedOnlyByItsOwner) {
    engine::Runtime rt;
    engine::GameObject& a = engine::GameObject::Create("A");
    ColorFactory& first = a.AddComponent<ColorFactory>();
    rt.Frame(0.02);
    EXPECT_EQ(ColorFactory::instance, &first);
    engine::GameObject& b = engine::GameObject::Create("B");
    ColorFactory& second = b.AddComponent<ColorFactory>();
    rt.Frame(0.02);
    EXPECT_EQ(ColorFactory::instance, &second);
    // The first factory no longer owns the pointer, so its removal must leave the second one in
    // place. A frame runs after each Destroy before the pointer is read.
    engine::Destroy(&a);
    rt.Frame(0.02);
    EXPECT_EQ(ColorFactory::instance, &second);
    engine::Destroy(&b);
    rt.Frame(0.02);
    EXPECT_EQ(ColorFactory::instance, nullptr);
}
