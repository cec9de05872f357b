#pragma once
// The materials of the skins, registered as "Skins/<key>" for the skin table's keys: generated
// patterns in colours that read as the skin's name, under the cube's own number labels.
#include <string>
#include <vector>

#include "engine/render/Material.h"

class SkinLooks {
public:
    static constexpr const char* PREFIX = "Skins/";
    // Registers every skin material (again, if already there: a fresh copy of each).
    static void RegisterAll();
    // The keys with a material of their own.
    static std::vector<std::string> Keys();
    // The material of the alternative mesh a skin's `type` selects (the shell draws that mesh as
    // "SkinMesh_<type>"); a new one each call, null for a type without one.
    static engine::MaterialPtr AlternativeMaterial(int type);
    // "SkinMesh_<type>": the name the shell draws the alternative mesh of `type` by.
    static std::string MeshName(int type);
    // How many alternative meshes there are (types 1 … this).
    static int AlternativeMeshes();
};
