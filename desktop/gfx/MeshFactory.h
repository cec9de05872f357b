#pragma once
// The shapes the scene names (engine MeshKind), generated: nothing is loaded from files. Every
// solid comes out closed (each edge shared by exactly two triangles) with unit normals pointing
// outwards; Plane and Quad are single-sided sheets.
#include <string>
#include <string_view>

#include "desktop/gfx/MeshData.h"
#include "engine/render/MeshRenderer.h"

namespace desktop {

class MeshFactory {
public:
    // A unit cube (-0.5 … 0.5) whose edges and corners are rounded with a radius of
    // `roundness` × side (clamped to 0 … 0.5); `segments` rows of quads per rounded edge. Two rows
    // look round at phone size and keep the vertex work small: a software renderer does it on
    // one thread.
    static MeshData RoundedCube(float roundness, int segments = 2);
    static MeshData Box();
    static MeshData Plane();     // 10 × 10 in x–z at y = 0, facing +y
    static MeshData Quad();      // 1 × 1 in x–y at z = 0, facing -z
    static MeshData Sphere(int segments = 12);  // diameter 1
    static MeshData Cylinder(float height = 2.0f, int sides = 32);  // diameter 1 along y, centred
    static MeshData Coin();      // a disc of diameter 1, 0.1 thick, lying in x–z
    static MeshData CoinPile();  // three coins, stacked slightly askew

    // The skins' own meshes, each standing in the unit cube with its faces where the cube's are,
    // so the face labels sit on them: a soft jelly that narrows upwards, domed and rippled; a
    // jigsaw piece with a knob out of its left and right faces and a groove down its front and
    // back.
    static MeshData JellyCube();
    static MeshData PuzzleCube();

    // The skin meshes are "SkinMesh_1" … "SkinMesh_<SKIN_MESHES>".
    static constexpr int SKIN_MESHES = 2;
    // The type N of a skin mesh the shell generates by the name "SkinMesh_N"; 0 for any other name.
    static int SkinMeshType(std::string_view meshName);
    static std::string SkinMeshName(int type);

    // The mesh for a renderer's kind (a Custom mesh the shell does not know is a rounded cube).
    static MeshData For(engine::MeshKind kind, float roundness, std::string_view meshName = {});

    // Whether the kind's mesh is a closed solid.
    static bool IsSolid(engine::MeshKind kind);
};

}  // namespace desktop
