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

// The rows of a cube grid along each axis (x, y, z): a face spanned by u and v is sampled on the
// rows of those two axes, so a shape that bends along one axis only spends rows on that one.
using AxisRows = std::array<std::vector<float>, 3>;

int AxisOf(glm::vec3 axis) { return axis.x != 0.0f ? 0 : axis.y != 0.0f ? 1 : 2; }

// A cube surface sampled on a grid per face and reshaped point by point. Points on a seam are
// computed from the same cube point by every face that shares them (the two faces share the rows
// along the seam's axis), so seams match bit for bit and the surface stays closed.
MeshData CubeGrid(const AxisRows& rows, const std::function<MeshVertex(glm::vec3 cubePoint, glm::vec3 faceNormal)>& shape) {
    MeshData mesh;
    // Seam vertices that come out the same from two faces (position and normal) are kept once:
    // fewer vertices to light, the same surface.
    std::map<std::array<float, 6>, std::uint32_t> seen;
    for (const CubeFace& f : CUBE_FACES) {
        const std::vector<float>& us = rows[static_cast<std::size_t>(AxisOf(f.u))];
        const std::vector<float>& vs = rows[static_cast<std::size_t>(AxisOf(f.v))];
        const auto nu = static_cast<std::uint32_t>(us.size()), nv = static_cast<std::uint32_t>(vs.size());
        std::vector<std::uint32_t> grid(static_cast<std::size_t>(nu) * nv);
        for (std::uint32_t i = 0; i < nu; ++i)
            for (std::uint32_t j = 0; j < nv; ++j) {
                MeshVertex v = shape(f.n * 0.5f + f.u * us[i] + f.v * vs[j], f.n);
                std::array<float, 6> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
                auto [it, fresh] = seen.emplace(key, static_cast<std::uint32_t>(mesh.vertices.size()));
                if (fresh) mesh.vertices.push_back(v);
                grid[i * nv + j] = it->second;
            }
        for (std::uint32_t i = 0; i + 1 < nu; ++i)
            for (std::uint32_t j = 0; j + 1 < nv; ++j) {
                std::uint32_t a = grid[i * nv + j], b = grid[(i + 1) * nv + j], c = grid[(i + 1) * nv + j + 1], d = grid[i * nv + j + 1];
                mesh.AddTriangle(a, b, c);
                mesh.AddTriangle(a, c, d);
            }
    }
    return mesh;
}

// The same rows along every axis.
MeshData CubeGrid(const std::vector<float>& ts, const std::function<MeshVertex(glm::vec3 cubePoint, glm::vec3 faceNormal)>& shape) {
    return CubeGrid(AxisRows{ts, ts, ts}, shape);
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

// Rows for a rounded cube's grid: `band` rows across each rounded band of radius r, `flat` across
// the flat middle, so a reshaped face has points to bend on.
std::vector<float> Rows(float r, int band, int flat) {
    std::vector<float> ts;
    for (int i = 0; i < band; ++i) ts.push_back(-0.5f + r * static_cast<float>(i) / static_cast<float>(band));
    for (int i = 0; i <= flat; ++i) ts.push_back(-0.5f + r + (1.0f - 2.0f * r) * static_cast<float>(i) / static_cast<float>(flat));
    for (int i = band - 1; i >= 0; --i) ts.push_back(0.5f - r * static_cast<float>(i) / static_cast<float>(band));
    return ts;
}

// A welded surface's normals, again from its triangles (each vertex the area-weighted mean of the
// faces round it): what a surface bent point by point needs, as the bend leaves the old ones wrong.
void SmoothNormals(MeshData& mesh) {
    std::vector<glm::vec3> sum(mesh.vertices.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const glm::vec3 face = glm::cross(mesh.vertices[b].position - mesh.vertices[a].position,
                                          mesh.vertices[c].position - mesh.vertices[a].position);
        for (std::uint32_t i : {a, b, c}) sum[i] += face;
    }
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        if (glm::length(sum[i]) > 1e-12f) mesh.vertices[i].normal = glm::normalize(sum[i]);
}

// A point of a cube rounded by r: the surface point over cube point p, and its normal.
MeshVertex Rounded(glm::vec3 p, float r) {
    const glm::vec3 inner = glm::clamp(p, glm::vec3(-(0.5f - r)), glm::vec3(0.5f - r));
    const glm::vec3 n = glm::normalize(p - inner);
    return {inner + n * r, n};
}

// A box of half-size `half` round `centre`, its edges rounded by r (at most the smallest half),
// on an even grid of `rows` a face.
MeshData RoundedBox(glm::vec3 half, float r, glm::vec3 centre, int rows) {
    std::vector<float> ts;
    for (int i = 0; i <= rows; ++i) ts.push_back(-0.5f + static_cast<float>(i) / static_cast<float>(rows));
    return CubeGrid(ts, [half, r, centre](glm::vec3 p, glm::vec3) {
        const glm::vec3 scaled = p * 2.0f * half;
        const glm::vec3 inner = glm::clamp(scaled, -(half - r), half - r);
        const glm::vec3 n = glm::normalize(scaled - inner);
        return MeshVertex{centre + inner + n * r, n};
    });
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

MeshData MeshFactory::JellyCube() {
    constexpr float R = 0.2f;
    // Every bend below but the dome runs up the sides: the height keeps rows for the ripples, across
    // needs only the few the dome bends on.
    MeshData mesh = CubeGrid({Rows(R, 2, 2), Rows(R, 2, 6), Rows(R, 2, 2)}, [](glm::vec3 p, glm::vec3) {
        MeshVertex v = Rounded(p, R);
        glm::vec3& q = v.position;
        // It sags: the sides lean in towards a top lowered to 0.44, which then domes back up to
        // the cube's 0.5 at its middle. Nothing passes the cube's faces, so no label sinks in.
        q.y = -0.5f + (q.y + 0.5f) * 0.94f;
        const float upper = std::clamp((q.y - 0.2f) / 0.24f, 0.0f, 1.0f);
        q.y += 0.06f * upper * std::max(0.0f, 1.0f - (q.x * q.x + q.z * q.z) / 0.5f);
        const float lean = 1.0f - 0.08f * (q.y + 0.5f);
        // Soft ripples round the sides, as a jelly turned out of its mould has.
        const float ripple = 1.0f - 0.014f * (0.5f + 0.5f * std::cos((q.y + 0.5f) * 2.0f * PI * 3.0f));
        q.x *= lean * ripple;
        q.z *= lean * ripple;
        return v;
    });
    SmoothNormals(mesh);
    return mesh;
}

MeshData MeshFactory::PuzzleCube() {
    constexpr float R = 0.08f;
    constexpr float BLANK_IN = 0.1f, BLANK_OUT = 0.2f;
    // The blanks bend along x only: rows where they turn in and none across their flat floor; the
    // height and depth need only a middle row (what the faces' labels sit over). One row a rounded
    // edge, as the plain cube has: at the size a piece is drawn it looks as round as more.
    std::vector<float> across = Rows(R, 1, 1);
    for (int i = 0; i <= 2; ++i) {
        const float t = BLANK_IN + (BLANK_OUT - BLANK_IN) * static_cast<float>(i) / 2.0f;
        across.push_back(t);
        across.push_back(-t);
    }
    std::sort(across.begin(), across.end());
    MeshData mesh = CubeGrid({across, Rows(R, 1, 2), Rows(R, 1, 2)}, [](glm::vec3 p, glm::vec3) {
        MeshVertex v = Rounded(p, R);
        glm::vec3& q = v.position;
        // The blanks: the front and back pinched in along a band round x = 0, the whole height.
        const float blank = 1.0f - glm::smoothstep(BLANK_IN, BLANK_OUT, std::abs(q.x));
        q.z *= 1.0f - 0.3f * blank;
        return v;
    });
    SmoothNormals(mesh);
    // The knobs: a rounded head out of the left and right faces, set a little into them. A neck
    // between would lie wholly inside the two, so there is none.
    for (float side : {-1.0f, 1.0f}) mesh.Append(RoundedBox({0.12f, 0.28f, 0.12f}, 0.12f, {side * 0.6f, 0.0f, 0.0f}, 4));
    return mesh;
}

int MeshFactory::SkinMeshType(std::string_view meshName) {
    for (int type = 1; type <= SKIN_MESHES; ++type)
        if (meshName == SkinMeshName(type)) return type;
    return 0;
}

std::string MeshFactory::SkinMeshName(int type) { return "SkinMesh_" + std::to_string(type); }

MeshData MeshFactory::For(engine::MeshKind kind, float roundness, std::string_view meshName) {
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
        case engine::MeshKind::Custom:
            switch (SkinMeshType(meshName)) {
                case 1: return JellyCube();
                case 2: return PuzzleCube();
                default: return RoundedCube(roundness);
            }
    }
    return RoundedCube(roundness);
}

bool MeshFactory::IsSolid(engine::MeshKind kind) {
    return kind != engine::MeshKind::Plane && kind != engine::MeshKind::Quad;
}

}  // namespace desktop
