#include "desktop/gfx/MeshFactory.h"

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <functional>

namespace desktop {

void MeshData::Append(const MeshData& other) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

namespace {

constexpr float PI = 3.14159265358979f;

// One face of the unit cube: normal n, and in-face axes u, v with cross(u, v) = n.
struct CubeFace {
    glm::vec3 n, u, v;
};
constexpr CubeFace CUBE_FACES[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

// A cube surface sampled on the grid `ts` × `ts` per face and reshaped point by point. Points on
// a seam are computed from the same cube point by every face that shares them, so seams match
// bit for bit and the surface stays closed.
MeshData CubeGrid(const std::vector<float>& ts, const std::function<MeshVertex(glm::vec3 cubePoint, glm::vec3 faceNormal)>& shape) {
    MeshData mesh;
    const auto n = static_cast<std::uint32_t>(ts.size());
    // Seam vertices that come out the same from two faces (position and normal) are kept once:
    // fewer vertices to light, the same surface.
    std::map<std::array<float, 6>, std::uint32_t> seen;
    std::vector<std::uint32_t> grid(static_cast<std::size_t>(n) * n);
    for (const CubeFace& f : CUBE_FACES) {
        for (std::uint32_t i = 0; i < n; ++i)
            for (std::uint32_t j = 0; j < n; ++j) {
                MeshVertex v = shape(f.n * 0.5f + f.u * ts[i] + f.v * ts[j], f.n);
                std::array<float, 6> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
                auto [it, fresh] = seen.emplace(key, static_cast<std::uint32_t>(mesh.vertices.size()));
                if (fresh) mesh.vertices.push_back(v);
                grid[i * n + j] = it->second;
            }
        for (std::uint32_t i = 0; i + 1 < n; ++i)
            for (std::uint32_t j = 0; j + 1 < n; ++j) {
                std::uint32_t a = grid[i * n + j], b = grid[(i + 1) * n + j], c = grid[(i + 1) * n + j + 1], d = grid[i * n + j + 1];
                mesh.AddTriangle(a, b, c);
                mesh.AddTriangle(a, c, d);
            }
    }
    return mesh;
}

// A flat grid of `cells` × `cells` quads spanning `size` around the origin in the plane of u, v.
MeshData Sheet(glm::vec3 u, glm::vec3 v, float size, int cells) {
    MeshData mesh;
    const glm::vec3 normal = glm::normalize(glm::cross(u, v));
    const auto n = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::uint32_t j = 0; j < n; ++j) {
            float s = (static_cast<float>(i) / static_cast<float>(cells) - 0.5f) * size;
            float t = (static_cast<float>(j) / static_cast<float>(cells) - 0.5f) * size;
            mesh.vertices.push_back({u * s + v * t, normal});
        }
    for (std::uint32_t i = 0; i + 1 < n; ++i)
        for (std::uint32_t j = 0; j + 1 < n; ++j) {
            std::uint32_t a = i * n + j, b = (i + 1) * n + j, c = (i + 1) * n + j + 1, d = i * n + j + 1;
            mesh.AddTriangle(a, b, c);
            mesh.AddTriangle(a, c, d);
        }
    return mesh;
}

}  // namespace

MeshData MeshFactory::RoundedCube(float roundness, int segments) {
    const float r = std::clamp(roundness, 0.0f, 0.5f);
    if (r < 1e-3f) return Box();
    segments = std::clamp(segments, 1, 16);
    // Rows crowd into the rounded bands; the flat middle of a face needs only one quad. At r = 0.5
    // the two middle rows meet, so the flat span is left out.
    std::vector<float> ts;
    for (int i = 0; i <= segments; ++i) ts.push_back(-0.5f + r * static_cast<float>(i) / static_cast<float>(segments));
    const bool flatSpan = r < 0.5f - 1e-4f;
    for (int i = flatSpan ? segments : segments - 1; i >= 0; --i)
        ts.push_back(0.5f - r * static_cast<float>(i) / static_cast<float>(segments));
    const float h = 0.5f - r;
    return CubeGrid(ts, [r, h](glm::vec3 p, glm::vec3) {
        glm::vec3 inner = glm::clamp(p, glm::vec3(-h), glm::vec3(h));
        glm::vec3 n = glm::normalize(p - inner);
        return MeshVertex{inner + n * r, n};
    });
}

MeshData MeshFactory::Box() {
    return CubeGrid({-0.5f, 0.5f}, [](glm::vec3 p, glm::vec3 faceNormal) { return MeshVertex{p, faceNormal}; });
}

MeshData MeshFactory::Plane() { return Sheet({0, 0, 1}, {1, 0, 0}, 10.0f, 10); }

MeshData MeshFactory::Quad() { return Sheet({0, 1, 0}, {1, 0, 0}, 1.0f, 1); }

MeshData MeshFactory::Sphere(int segments) {
    segments = std::clamp(segments, 2, 64);
    std::vector<float> ts;
    for (int i = 0; i <= segments; ++i) {
        // tan spacing evens out the cells once the cube is blown up to a sphere.
        float a = (static_cast<float>(i) / static_cast<float>(segments) - 0.5f) * (PI / 2.0f);
        ts.push_back(0.5f * std::tan(a));
    }
    ts.front() = -0.5f;
    ts.back() = 0.5f;
    return CubeGrid(ts, [](glm::vec3 p, glm::vec3) {
        glm::vec3 n = glm::normalize(p);
        return MeshVertex{n * 0.5f, n};
    });
}

MeshData MeshFactory::Cylinder(float height, int sides) {
    sides = std::clamp(sides, 3, 256);
    MeshData mesh;
    const float top = height * 0.5f, bottom = -height * 0.5f;
    std::vector<glm::vec2> ring;
    for (int i = 0; i < sides; ++i) {
        float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(sides);
        ring.push_back({std::cos(a), std::sin(a)});
    }
    const auto n = static_cast<std::uint32_t>(sides);
    // Side: pairs of (bottom, top) vertices around the ring.
    for (const glm::vec2& c : ring) {
        glm::vec3 normal{c.x, 0.0f, c.y};
        mesh.vertices.push_back({{0.5f * c.x, bottom, 0.5f * c.y}, normal});
        mesh.vertices.push_back({{0.5f * c.x, top, 0.5f * c.y}, normal});
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t next = (i + 1) % n;
        std::uint32_t a = 2 * i, b = 2 * i + 1, c = 2 * next + 1, d = 2 * next;
        mesh.AddTriangle(a, b, c);
        mesh.AddTriangle(a, c, d);
    }
    // Caps: a centre and its own ring, so the rim keeps a hard edge.
    for (float y : {top, bottom}) {
        const glm::vec3 normal{0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f};
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({{0.0f, y, 0.0f}, normal});
        for (const glm::vec2& c : ring) mesh.vertices.push_back({{0.5f * c.x, y, 0.5f * c.y}, normal});
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % n;
            if (y > 0.0f)
                mesh.AddTriangle(centre, b, a);
            else
                mesh.AddTriangle(centre, a, b);
        }
    }
    return mesh;
}

MeshData MeshFactory::Coin() { return Cylinder(0.1f, 32); }

MeshData MeshFactory::CoinPile() {
    MeshData pile;
    const glm::vec3 offsets[] = {{0.0f, 0.05f, 0.0f}, {0.07f, 0.155f, 0.03f}, {-0.04f, 0.26f, 0.06f}};
    for (const glm::vec3& o : offsets) {
        MeshData coin = Coin();
        for (MeshVertex& v : coin.vertices) v.position += o;
        pile.Append(coin);
    }
    return pile;
}

MeshData MeshFactory::For(engine::MeshKind kind, float roundness) {
    switch (kind) {
        // One band per rounded edge: at the size a cube takes on screen it looks as round as more,
        // and a field full of cubes costs a software renderer less than half the vertices.
        case engine::MeshKind::RoundedCube: return RoundedCube(roundness, 1);
        case engine::MeshKind::Box: return Box();
        case engine::MeshKind::Plane: return Plane();
        case engine::MeshKind::Quad: return Quad();
        case engine::MeshKind::Sphere: return Sphere();
        case engine::MeshKind::Cylinder: return Cylinder();
        case engine::MeshKind::Coin: return Coin();
        case engine::MeshKind::CoinPile: return CoinPile();
        case engine::MeshKind::Custom: return RoundedCube(roundness);
    }
    return RoundedCube(roundness);
}

bool MeshFactory::IsSolid(engine::MeshKind kind) {
    return kind != engine::MeshKind::Plane && kind != engine::MeshKind::Quad;
}

}  // namespace desktop
