/*
 * Turns lines, trails, shadows and particle bursts into one growing list of triangles, six
 * vertices per quad. Line and Trail work out a width and colour for each point and hand them to
 * Ribbon, while Particles works out each particle and hands it to Billboard. No particle is stored
 * between frames: its whole state follows from the burst's elapsed time, its seed and the
 * particle's index. The shape travels in each vertex as a float.
 */
#include "desktop/gfx/EffectBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"

namespace desktop {
namespace {

constexpr float PI = 3.14159265358979f;

// Mixes the three inputs and keeps 24 bits, which a float holds exactly, so the result is at least
// 0 and strictly below 1. The salt gives one particle several unrelated values: 1 and 2 for its
// direction, 3 and 4 for its other variations. Changing a constant or salt changes the look of
// every effect.
float Hash01(std::uint32_t seed, std::uint32_t index, std::uint32_t salt) {
    std::uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// An even height z and an even angle around the axis spread the directions evenly over the sphere,
// without crowding at the poles.
glm::vec3 SphereDirection(std::uint32_t seed, std::uint32_t i) {
    float z = Hash01(seed, i, 1) * 2.0f - 1.0f;
    float a = Hash01(seed, i, 2) * 2.0f * PI;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

glm::vec4 ToVec(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// White counts as no colour chosen: hearts, stars, sparkles and coins then take a tint of their
// own but keep the burst's alpha.
bool IsWhite(const engine::Color& c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

}  // namespace

EffectBuilder::EffectBuilder(glm::vec3 cameraPosition, glm::vec3 cameraRight, glm::vec3 cameraUp)
    : cameraPosition_(cameraPosition), cameraRight_(cameraRight), cameraUp_(cameraUp) {}

// Needs a width and a colour for each point. A dashUnit above zero selects the dash shape and is
// the world length that one step of the u coordinate covers.
void EffectBuilder::Ribbon(const std::vector<glm::vec3>& points, const std::vector<float>& widths,
                           const std::vector<glm::vec4>& colors, float dashUnit) {
    const std::size_t n = points.size();
    if (n < 2) return;
    std::vector<glm::vec3> left(n), right(n);
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        // Uses the neighbours on both sides, or one side at the ends: with three points, the
        // middle one takes points[2] - points[0]. Its length doesn't matter, as the side vector is
        // normalised below.
        glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        glm::vec3 toCamera = cameraPosition_ - points[i];
        glm::vec3 side = glm::cross(tangent, toCamera);
        float len = glm::length(side);
        // The cross product vanishes where points coincide or the ribbon runs straight at the
        // camera; dividing by that length would give NaN vertices.
        side = len > 1e-6f ? side / len : cameraRight_;
        left[i] = points[i] - side * (widths[i] * 0.5f);
        right[i] = points[i] + side * (widths[i] * 0.5f);
        // Measured in world units, so dashes keep their length however unevenly the points are
        // spaced.
        if (i > 0) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    }
    const float shape = static_cast<float>(dashUnit > 0.0f ? EffectShape::Dash : EffectShape::Solid);
    const float unit = dashUnit > 0.0f ? dashUnit : 1.0f;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        EffectVertex a{left[i], {along[i] / unit, 0.0f}, colors[i], shape};
        EffectVertex b{right[i], {along[i] / unit, 1.0f}, colors[i], shape};
        EffectVertex c{right[i + 1], {along[i + 1] / unit, 1.0f}, colors[i + 1], shape};
        EffectVertex d{left[i + 1], {along[i + 1] / unit, 0.0f}, colors[i + 1], shape};
        // Neighbouring quads reuse the same left and right points, which leaves no gaps at bends.
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
}

void EffectBuilder::Line(const engine::LineRenderer& line) {
    std::vector<glm::vec3> points = line.WorldPositions();
    if (points.size() < 2) return;
    std::vector<float> widths(points.size(), line.width);
    std::vector<glm::vec4> colors(points.size(), ToVec(line.color));
    if (line.fadeOut)
        for (std::size_t i = 0; i < colors.size(); ++i)
            colors[i].a *= 1.0f - static_cast<float>(i) / static_cast<float>(colors.size() - 1);
    // A width of 0.1 gives a dash unit of 0.25; a width of 0.01 would give 0.025 and is raised to
    // 0.05.
    Ribbon(points, widths, colors, line.dashed ? std::max(0.05f, line.width * 2.5f) : 0.0f);
}

void EffectBuilder::Trail(const engine::TrailRenderer& trail, double now) {
    const auto& pts = trail.points();
    if (pts.size() < 2 || trail.time <= 0.0f) return;
    std::vector<glm::vec3> points;
    std::vector<float> widths;
    std::vector<glm::vec4> colors;
    // Points are oldest first; the newest is the head.
    for (const engine::TrailPoint& p : pts) {
        // The subtraction is done in double, so small ages survive a large clock value. With a
        // trail time of 0.5, a point 0.2 seconds old has age 0.4 and keeps 60% of its width and
        // alpha; one past the time shrinks to nothing.
        float age = static_cast<float>(std::clamp((now - p.time) / trail.time, 0.0, 1.0));
        points.push_back(p.position);
        widths.push_back(trail.width * (1.0f - age));
        glm::vec4 c = ToVec(trail.color);
        c.a *= 1.0f - age;
        colors.push_back(c);
    }
    Ribbon(points, widths, colors, 0.0f);
}

// The size is the full edge length. Quads too faint or too small to see are dropped before they
// cost vertices, and are not counted in particles_.
void EffectBuilder::Billboard(glm::vec3 centre, float size, float angle, glm::vec4 color, EffectShape shape) {
    if (size <= 0.0f || color.a <= 0.003f) return;
    const float c = std::cos(angle), s = std::sin(angle);
    // Turns the camera's own axes by the angle, so the quad spins in the screen plane and still
    // faces the viewer.
    glm::vec3 r = (cameraRight_ * c + cameraUp_ * s) * (size * 0.5f);
    glm::vec3 u = (cameraUp_ * c - cameraRight_ * s) * (size * 0.5f);
    const float k = static_cast<float>(shape);
    EffectVertex a{centre - r - u, {0, 0}, color, k}, b{centre + r - u, {1, 0}, color, k};
    EffectVertex d{centre + r + u, {1, 1}, color, k}, e{centre - r + u, {0, 1}, color, k};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    ++particles_;
}

void EffectBuilder::Shadow(glm::vec3 centre, float size, float alpha) {
    if (size <= 0.0f || alpha <= 0.003f) return;
    const float h = size * 0.5f;
    const glm::vec4 color{0.0f, 0.0f, 0.05f, alpha};
    const float k = static_cast<float>(EffectShape::Disc);
    // Spread along x and z at a constant y, so the shadow lies flat on the ground instead of
    // facing the camera.
    EffectVertex a{centre + glm::vec3(-h, 0, -h), {0, 0}, color, k}, b{centre + glm::vec3(h, 0, -h), {1, 0}, color, k};
    EffectVertex d{centre + glm::vec3(h, 0, h), {1, 1}, color, k}, e{centre + glm::vec3(-h, 0, h), {0, 1}, color, k};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void EffectBuilder::Particles(const engine::ParticleBurst& burst, glm::vec3 origin) {
    if (!burst.isPlaying() || burst.count <= 0 || burst.lifetime <= 0.0f) return;
    using K = engine::ParticleKind;
    const float t = burst.elapsed();
    const float life = burst.lifetime;
    const std::uint32_t seed = burst.effectiveSeed();

    // Which particles exist now: a burst emits `count` over `duration`; a loop emits `count`
    // a second for as long as it plays.
    std::int64_t first = 0, last = burst.count - 1;
    if (burst.loop) {
        // Skips particles that have already died, so a long-running loop costs no more than a
        // young one. With count 10, life 2 and t 5, the range is 30 to 50.
        first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor((t - life) * burst.count)));
        last = static_cast<std::int64_t>(std::floor(t * burst.count));
    }
    for (std::int64_t j = first; j <= last; ++j) {
        // The index feeds the hash, so a particle keeps its random values from frame to frame.
        const auto i = static_cast<std::uint32_t>(j);
        float emitted = burst.loop ? static_cast<float>(j) / static_cast<float>(burst.count)
                                   : (burst.duration > 0.0f ? burst.duration * static_cast<float>(j) / static_cast<float>(burst.count) : 0.0f);
        float age = t - emitted;
        // Drops particles of a one-shot burst that are not yet emitted or already gone, and
        // rounding cases at the ends of a loop's range.
        if (age < 0.0f || age > life) continue;
        const float f = age / life;
        const float r1 = Hash01(seed, i, 3), r2 = Hash01(seed, i, 4);
        const float fall = 0.5f * burst.gravity * age * age;
        glm::vec4 color = ToVec(burst.color);
        glm::vec3 p = origin;
        float size = burst.size;
        float angle = r2 * 2.0f * PI;
        EffectShape shape = EffectShape::Disc;
        // Travel that slows down over the particle's life.
        const float eased = (1.0f - std::exp(-3.0f * f)) / 3.0f * life;
        switch (burst.kind) {
            case K::Merge:
            case K::Confetti: {
                // The upward push is shorter than the unit direction, so the sum is at least 0.4
                // long and can be normalised.
                glm::vec3 dir = glm::normalize(SphereDirection(seed, i) + glm::vec3(0.0f, 0.6f, 0.0f));
                // The eased time starts at full speed and levels off near 0.317 × life: speed 3
                // and life 1 travel about 0.95 in all.
                p += dir * (burst.speed * eased);
                size *= (1.0f - f) * (0.6f + 0.8f * r1);
                angle += f * 6.0f;
                shape = EffectShape::Shard;
                if (burst.kind == K::Confetti) {
                    static const glm::vec4 PALETTE[] = {{1, .3f, .35f, 1}, {1, .85f, .2f, 1}, {.3f, .8f, 1, 1}, {.5f, 1, .4f, 1}, {.9f, .5f, 1, 1}};
                    color = PALETTE[i % 5];
                }
                color.a *= 1.0f - f * f;
                break;
            }
            case K::Smoke:
            case K::WhiteSmoke: {
                glm::vec3 dir = SphereDirection(seed, i) * 0.6f + glm::vec3(0.0f, 0.8f, 0.0f);
                p += dir * (burst.speed * eased * 0.5f);
                size *= 0.6f + 1.6f * f;
                glm::vec4 tint = burst.kind == K::Smoke ? glm::vec4(0.22f, 0.22f, 0.24f, 1.0f) : glm::vec4(0.95f, 0.95f, 0.97f, 1.0f);
                color = glm::mix(color, tint, 0.7f);
                // The mix above also pulled alpha towards the tint's 1, so it is set again from
                // the burst's own.
                color.a = ToVec(burst.color).a * (1.0f - f) * 0.75f;
                break;
            }
            case K::Heart: {
                glm::vec3 spread{r1 - 0.5f, 0.0f, r2 - 0.5f};
                p += spread * 0.8f + glm::vec3(0.0f, burst.speed * eased * 0.6f, 0.0f);
                // Swells from 0.7 to 1.2 of the size at a quarter of the life, is back at 0.7 by
                // half, then holds.
                size *= 0.7f + 0.5f * std::sin(PI * std::min(1.0f, f * 2.0f));
                angle = std::sin(age * 4.0f + r1 * 6.0f) * 0.3f;
                shape = EffectShape::Heart;
                if (IsWhite(burst.color)) color = {1.0f, 0.3f, 0.42f, color.a};
                color.a *= 1.0f - f * f;
                break;
            }
            case K::Stars:
            case K::Sparkle: {
                if (burst.kind == K::Stars) {
                    // Each star has its own slot on the circle and strays by less than half of it,
                    // so the ring stays even.
                    float a = 2.0f * PI * (static_cast<float>(i) + r1 * 0.5f) / static_cast<float>(burst.count);
                    p += glm::vec3(std::cos(a), 0.35f + r2 * 0.4f, std::sin(a)) * (burst.speed * eased);
                } else {
                    // No time term here: a sparkle stays where it appeared, apart from gravity,
                    // and twinkles through size and alpha.
                    p += SphereDirection(seed, i) * (burst.speed * 0.25f * r1);
                }
                size *= (burst.kind == K::Stars ? 1.0f - f * 0.6f : 0.5f + 0.5f * std::sin(PI * f));
                angle += age * 3.0f;
                shape = EffectShape::Star;
                if (IsWhite(burst.color)) color = {1.0f, 0.9f, 0.35f, color.a};
                color.a *= burst.kind == K::Stars ? 1.0f - f : std::sin(PI * f);
                break;
            }
            case K::Tornado: {
                float a = age * 9.0f + r1 * 2.0f * PI;
                float radius = (0.25f + f * 1.1f) * (burst.speed / 4.0f);
                p += glm::vec3(std::cos(a) * radius, f * 3.0f, std::sin(a) * radius);
                size *= 0.6f + 0.8f * f;
                color = glm::mix(color, glm::vec4(0.85f, 0.88f, 0.92f, 1.0f), 0.6f);
                color.a = ToVec(burst.color).a * std::sin(PI * f) * 0.8f;
                break;
            }
            case K::Coins: {
                // Mostly upwards with a slight lean. Travel uses plain age, not the eased time, so
                // together with gravity it forms a true throwing arc.
                glm::vec3 dir = glm::normalize(glm::vec3(r1 - 0.5f, 1.5f, r2 - 0.5f));
                p += dir * (burst.speed * age);
                size *= 1.0f;
                angle = 0.0f;
                shape = EffectShape::Coin;
                if (IsWhite(burst.color)) color = {1.0f, 0.8f, 0.2f, color.a};
                color.a *= 1.0f - f * f * f;
                break;
            }
        }
        // Applied after the switch so that gravity acts on every kind; a positive value pulls
        // down.
        p.y -= fall;
        Billboard(p, size, angle, color, shape);
    }
}

}  // namespace desktop
