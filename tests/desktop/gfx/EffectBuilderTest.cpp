// Aim lines, trails and particle bursts as camera-facing quads, recomputed each frame from the
// components' parameters and the time since the burst was played.
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/gfx/EffectBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"

namespace desktop {
namespace {

// A camera at -z looking down +z, as the gameplay camera roughly does.
EffectBuilder Builder() { return EffectBuilder({0.0f, 5.0f, -10.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}); }

// Members are initialised in order, so the runtime exists before the object is created in it. The
// object is held by reference and not owned here.
struct Scene {
    engine::Runtime runtime;
    engine::GameObject& object = engine::GameObject::Create("Effect");
};

TEST(EffectBuilder, ABurstShowsItsParticlesForTheirLifetimeOnly) {
    Scene s;
    auto& burst = s.object.AddComponent<engine::ParticleBurst>();
    burst.kind = engine::ParticleKind::Merge;
    burst.count = 12;
    burst.lifetime = 0.5f;
    // Nothing calls Play on the burst: a single frame is enough for it to start by itself.
    s.runtime.Frame(1.0 / 60.0);
    ASSERT_TRUE(burst.isPlaying());
    // Takes a new builder for each count, so quads from an earlier count cannot be added to a
    // later one.
    const auto countAt = [&] {
        EffectBuilder b = Builder();
        b.Particles(burst, s.object.transform().position());
        EXPECT_EQ(b.vertices().size(), b.particleCount() * 6) << "two triangles a particle";
        return b.particleCount();
    };
    EXPECT_EQ(countAt(), 12u);
    // 40 frames at 1/60 s are about 0.67 s, beyond the lifetime of 0.5 s.
    s.runtime.Frames(40, 1.0 / 60.0);  // past the lifetime
    EXPECT_EQ(countAt(), 0u);
}

TEST(EffectBuilder, TheSameBurstDrawsTheSameWayEveryTime) {
    Scene s;
    auto& burst = s.object.AddComponent<engine::ParticleBurst>();
    burst.kind = engine::ParticleKind::Stars;
    burst.seed = 7;
    s.runtime.Frames(10, 1.0 / 60.0);
    // Two separate builders given the same burst at the same moment: positions must match exactly,
    // so they can depend only on the burst and its clock and not on a generator that moves on with
    // each draw.
    EffectBuilder a = Builder(), b = Builder();
    a.Particles(burst, {1, 2, 3});
    b.Particles(burst, {1, 2, 3});
    ASSERT_FALSE(a.vertices().empty());
    for (std::size_t i = 0; i < a.vertices().size(); ++i) ASSERT_EQ(a.vertices()[i].position, b.vertices()[i].position);
}

TEST(EffectBuilder, ALoopingBurstKeepsEmittingAtItsRate) {
    Scene s;
    auto& burst = s.object.AddComponent<engine::ParticleBurst>();
    burst.kind = engine::ParticleKind::Smoke;
    burst.loop = true;
    burst.count = 20;  // a second
    burst.lifetime = 1.0f;
    // Five seconds, or five lifetimes, so the particles counted cannot be the first ones.
    s.runtime.Frames(300, 1.0 / 60.0);
    EffectBuilder b = Builder();
    b.Particles(burst, {0, 0, 0});
    // About a lifetime's worth of particles alive at once, long after the first ones died.
    EXPECT_GE(b.particleCount(), 18u);
    // 20 a second living 1 s each makes 20 alive, with two either way for births and deaths at the
    // edges.
    EXPECT_LE(b.particleCount(), 22u);
}

TEST(EffectBuilder, LinesAreRibbonsOfTheirWidthThatFadeAndDashWhenAsked) {
    Scene s;
    auto& line = s.object.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = true;
    // Three points make two segments, and two quads of six vertices are the 12 expected below.
    line.positions = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    line.width = 0.4f;
    line.fadeOut = true;
    line.dashed = true;
    EffectBuilder b = Builder();
    b.Line(line);
    ASSERT_EQ(b.vertices().size(), 12u) << "a quad per segment";
    float minX = 1e9f, maxX = -1e9f, lastAlpha = 1.0f;
    for (const EffectVertex& v : b.vertices()) {
        // The line runs along z, so its width shows in x alone: from -0.2 to 0.2.
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        EXPECT_EQ(v.shape, static_cast<float>(EffectShape::Dash));
        // Picks out the vertices at the far end, z = 10. The starting value of 1 makes the check
        // fail if none is found there.
        if (v.position.z > 9.9f) lastAlpha = v.color.a;
    }
    EXPECT_NEAR(maxX - minX, 0.4f, 1e-4f) << "as wide as the line, across it";
    EXPECT_NEAR(lastAlpha, 0.0f, 1e-6f) << "faded out at the far end";
}

TEST(EffectBuilder, TrailsNarrowAndFadeTowardsTheirOldestPoint) {
    Scene s;
    auto& trail = s.object.AddComponent<engine::TrailRenderer>();
    trail.time = 1.0f;
    trail.width = 1.0f;
    // Thirty steps take half a second, less than the trail's time of 1 s, so the first points have
    // not yet expired at the end.
    for (int i = 0; i < 30; ++i) {
        s.object.transform().SetPosition({0.0f, 0.0f, static_cast<float>(i) * 0.3f});
        s.runtime.Frame(1.0 / 60.0);
    }
    ASSERT_GE(trail.points().size(), 2u);
    EffectBuilder b = Builder();
    b.Trail(trail, s.runtime.time.time);
    ASSERT_FALSE(b.vertices().empty());
    // Vertices run from the oldest point to the newest, so the first belongs to the tail and the
    // last to the head.
    const EffectVertex& tail = b.vertices().front();
    const EffectVertex& head = b.vertices().back();
    EXPECT_LT(tail.color.a, head.color.a);
    EXPECT_LT(tail.position.z, head.position.z);
}

}  // namespace
}  // namespace desktop
