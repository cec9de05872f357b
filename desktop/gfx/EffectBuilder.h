#pragma once
// The see-through geometry of a frame in world space: aim lines, trails and particle bursts, each
// as camera-facing quads. One vertex list for all of them, so the whole lot is one draw call.
// Particles have no state of their own: every frame recomputes them from the burst's parameters,
// its seed and the time since it was played.
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class LineRenderer;
class ParticleBurst;
class TrailRenderer;
}  // namespace engine

namespace desktop {

// How the fragment shader shades a quad.
enum class EffectShape : int { Solid = 0, Disc = 1, Star = 2, Heart = 3, Shard = 4, Dash = 5, Coin = 6 };

struct EffectVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    float shape = 0.0f;
};

class EffectBuilder {
public:
    // The camera's position and its right and up axes in world space.
    EffectBuilder(glm::vec3 cameraPosition, glm::vec3 cameraRight, glm::vec3 cameraUp);

    void Line(const engine::LineRenderer& line);
    // `now` is the game time the trail's points are measured against.
    void Trail(const engine::TrailRenderer& trail, double now);
    void Particles(const engine::ParticleBurst& burst, glm::vec3 origin);
    // A soft dark patch lying flat at `centre` (on the floor under a cube), `size` across.
    void Shadow(glm::vec3 centre, float size, float alpha);

    const std::vector<EffectVertex>& vertices() const { return vertices_; }
    std::size_t particleCount() const { return particles_; }

private:
    // A ribbon through `points`; `dashUnit` > 0 makes it dashed with dashes of that length.
    void Ribbon(const std::vector<glm::vec3>& points, const std::vector<float>& widths,
                const std::vector<glm::vec4>& colors, float dashUnit);
    void Billboard(glm::vec3 centre, float size, float angle, glm::vec4 color, EffectShape shape);

    glm::vec3 cameraPosition_, cameraRight_, cameraUp_;
    std::vector<EffectVertex> vertices_;
    std::size_t particles_ = 0;
};

}  // namespace desktop
