#pragma once
// A triangle mesh in the CPU's hands: what the generators make and the GPU cache uploads.
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points the way its face looks, so
// the renderer knows which side is the front.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace desktop {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // Appends `other`, its indices moved past ours.
    void Append(const MeshData& other);
};

}  // namespace desktop
