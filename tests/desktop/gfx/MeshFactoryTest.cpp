// Generated meshes: solids are closed and consistently wound, normals are unit length and agree
// with the winding, and the shapes have the sizes the scene relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "desktop/gfx/MeshFactory.h"

namespace desktop {
namespace {

using Key = std::tuple<long, long, long>;

Key Quantise(const glm::vec3& p) {
    auto q = [](float v) { return std::lround(static_cast<double>(v) * 1e5); };
    return {q(p.x), q(p.y), q(p.z)};
}

struct Case {
    const char* name;
    MeshData mesh;
    bool solid;
};

std::vector<Case> AllMeshes() {
    std::vector<Case> cases;
    for (engine::MeshKind kind : {engine::MeshKind::RoundedCube, engine::MeshKind::Box, engine::MeshKind::Plane, engine::MeshKind::Quad,
                                  engine::MeshKind::Sphere, engine::MeshKind::Cylinder, engine::MeshKind::Coin, engine::MeshKind::CoinPile})
        cases.push_back({engine::MeshKindName(kind), MeshFactory::For(kind, 0.12f), MeshFactory::IsSolid(kind)});
    cases.push_back({"RoundedCube r=0.5", MeshFactory::RoundedCube(0.5f), true});
    cases.push_back({"RoundedCube r=0.02 one segment", MeshFactory::RoundedCube(0.02f, 1), true});
    cases.push_back({"RoundedCube r=0 (a box)", MeshFactory::RoundedCube(0.0f), true});
    cases.push_back({"SkinMesh_1", MeshFactory::For(engine::MeshKind::Custom, 0.12f, "SkinMesh_1"), true});
    cases.push_back({"SkinMesh_2", MeshFactory::For(engine::MeshKind::Custom, 0.12f, "SkinMesh_2"), true});
    return cases;
}

TEST(MeshFactory, SolidsAreClosedAndEveryEdgeIsWalkedOnceEachWay) {
    for (const Case& c : AllMeshes()) {
        if (!c.solid) continue;
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.mesh.triangleCount(), 0u);
        // Directed edges between positions (vertices at a seam are duplicated for their normals).
        std::map<std::pair<Key, Key>, int> edges;
        for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& a = c.mesh.vertices[c.mesh.indices[t + k]].position;
                const glm::vec3& b = c.mesh.vertices[c.mesh.indices[t + (k + 1) % 3]].position;
                ++edges[{Quantise(a), Quantise(b)}];
            }
        int open = 0, doubled = 0;
        for (const auto& [edge, count] : edges) {
            if (count > 1) ++doubled;
            if (!edges.count({edge.second, edge.first})) ++open;
        }
        EXPECT_EQ(open, 0) << "edges with no twin walked the other way: a hole or a flipped triangle";
        EXPECT_EQ(doubled, 0) << "edges walked twice the same way: a flipped or repeated triangle";
    }
}

TEST(MeshFactory, NormalsAreUnitAndOnTheFrontOfTheirTriangles) {
    for (const Case& c : AllMeshes()) {
        SCOPED_TRACE(c.name);
        for (const MeshVertex& v : c.mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
            const MeshVertex& a = c.mesh.vertices[c.mesh.indices[t]];
            const MeshVertex& b = c.mesh.vertices[c.mesh.indices[t + 1]];
            const MeshVertex& d = c.mesh.vertices[c.mesh.indices[t + 2]];
            glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3;
            ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
    }
}

TEST(MeshFactory, ShapesHaveTheSizesTheSceneAssumes) {
    struct Extent {
        const char* name;
        MeshData mesh;
        glm::vec3 min, max;
    } table[] = {
        {"RoundedCube", MeshFactory::RoundedCube(0.12f), glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"Box", MeshFactory::Box(), glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"Plane", MeshFactory::Plane(), {-5, 0, -5}, {5, 0, 5}},
        {"Quad", MeshFactory::Quad(), {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {"Sphere", MeshFactory::Sphere(), glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"Cylinder", MeshFactory::Cylinder(), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Coin", MeshFactory::Coin(), {-0.5f, -0.05f, -0.5f}, {0.5f, 0.05f, 0.5f}},
    };
    for (const Extent& e : table) {
        SCOPED_TRACE(e.name);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : e.mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], e.min[axis], 1e-3f);
            EXPECT_NEAR(hi[axis], e.max[axis], 1e-3f);
        }
    }
    for (const MeshVertex& v : MeshFactory::Sphere().vertices) ASSERT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
}

TEST(MeshFactory, RoundedCornersFollowTheirRadius) {
    // A corner of radius r sits on a sphere of radius r around the inner corner, its normal pointing
    // away from it: light on the rounding is smooth, not faceted by face normals.
    const float r = 0.2f;
    const glm::vec3 inner(0.5f - r);
    int onCorner = 0;
    for (const MeshVertex& v : MeshFactory::RoundedCube(r).vertices) {
        if (v.position.x <= inner.x || v.position.y <= inner.y || v.position.z <= inner.z) continue;
        ++onCorner;
        EXPECT_NEAR(glm::length(v.position - inner), r, 1e-5f);
        EXPECT_GT(glm::dot(glm::normalize(v.position - inner), v.normal), 0.9999f);
    }
    EXPECT_GT(onCorner, 4);
}

// A skin mesh stands on the floor as the cube does and keeps the middle of its faces, where the
// face labels lie just outside (0.51 out), inside the unit cube. The puzzle piece's knobs stand out
// of its left and right faces, over those two labels: the top and the face towards the player,
// the ones read in play, stay clear.
TEST(MeshFactory, SkinMeshesKeepTheFacesWhereTheLabelsLie) {
    struct Case {
        const char* name;
        glm::vec3 outside;  // how far it may reach past the unit cube, per axis
        bool sidesClear;    // the middles of the left and right faces too
    } table[] = {
        {"SkinMesh_1", glm::vec3(0.0f), true},
        {"SkinMesh_2", glm::vec3(0.23f, 0, 0), false},
    };
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const MeshData mesh = MeshFactory::For(engine::MeshKind::Custom, 0.12f, c.name);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(hi[axis], 0.5f + c.outside[axis] + 1e-4f) << "axis " << axis;
            EXPECT_GE(lo[axis], -0.5f - c.outside[axis] - 1e-4f) << "axis " << axis;
        }
        EXPECT_NEAR(lo.y, -0.5f, 1e-3f) << "it stands on the floor";
        EXPECT_GT(hi.y, 0.45f) << "and is about a cube tall";
        // Nothing of it lies in front of a label's middle: the points over the middle third of each
        // face are inside 0.5.
        for (const glm::vec3& n : normals) {
            if (n.x != 0.0f && !c.sidesClear) continue;
            float reach = -1.0f;
            for (const MeshVertex& v : mesh.vertices) {
                const glm::vec3 across = v.position - n * glm::dot(v.position, n);
                if (glm::length(across) < 0.2f) reach = std::max(reach, glm::dot(v.position, n));
            }
            EXPECT_LE(reach, 0.5f + 1e-4f) << "face " << n.x << "," << n.y << "," << n.z;
            EXPECT_GT(reach, 0.25f) << "face " << n.x << "," << n.y << "," << n.z << " is there";
        }
    }
}

TEST(MeshFactory, CustomMeshesAreTheSkinMeshesByNameAndARoundedCubeOtherwise) {
    const std::size_t rounded = MeshFactory::RoundedCube(0.12f).vertices.size();
    EXPECT_EQ(MeshFactory::For(engine::MeshKind::Custom, 0.12f, "").vertices.size(), rounded);
    EXPECT_EQ(MeshFactory::For(engine::MeshKind::Custom, 0.12f, "SkinMesh_9").vertices.size(), rounded);
    EXPECT_EQ(MeshFactory::SkinMeshType("SkinMesh_9"), 0);
    EXPECT_EQ(MeshFactory::SkinMeshType("SkinMesh_1"), 1);
    EXPECT_EQ(MeshFactory::SkinMeshType("SkinMesh_2"), 2);
    EXPECT_NE(MeshFactory::For(engine::MeshKind::Custom, 0.12f, "SkinMesh_1").vertices.size(),
              MeshFactory::For(engine::MeshKind::Custom, 0.12f, "SkinMesh_2").vertices.size());
}

}  // namespace
}  // namespace desktop
