#include "game/presentation/SkinLooks.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace {

struct Look {
    const char* key;
    engine::Color color;
    engine::MaterialPattern pattern;
    float smoothness;
};

// Cheese with holes; salmon on rice; chocolate chips on dough; a rainbow (its hues are the
// pattern's own: the colour shows in the seams and names the skin's swatch); glossy jelly; puzzle
// pieces.
const Look LOOKS[] = {
    {"cheese", engine::Color::Hex(0xF2C230), engine::MaterialPattern::Cheese, 0.3f},
    {"sushi", engine::Color::Hex(0xEE6A43), engine::MaterialPattern::Sushi, 0.6f},
    {"cookie", engine::Color::Hex(0xC08A4E), engine::MaterialPattern::Cookie, 0.15f},
    {"color", engine::Color::Hex(0x9B5CF0), engine::MaterialPattern::Rainbow, 0.5f},
    {"jelly", engine::Color::Hex(0xF2487F), engine::MaterialPattern::Jelly, 0.95f},
    {"puzzle", engine::Color::Hex(0x3FA7D6), engine::MaterialPattern::Jigsaw, 0.4f},
};

// The alternative meshes and the look each wears: the jelly's soft cube, the puzzle piece.
struct MeshLook {
    int type;
    const char* key;
};
const MeshLook MESH_LOOKS[] = {{1, "jelly"}, {2, "puzzle"}};

engine::MaterialPtr Make(const Look& look, std::string name) {
    auto material = engine::Material::Create(std::move(name), look.color, look.pattern);
    material->smoothness = look.smoothness;
    // Jelly glows a little from within, as light through it would.
    if (look.pattern == engine::MaterialPattern::Jelly)
        material->emission = engine::Color{look.color.r * 0.15f, look.color.g * 0.15f, look.color.b * 0.15f, 1.0f};
    return material;
}

const Look* Find(std::string_view key) {
    for (const Look& look : LOOKS)
        if (key == look.key) return &look;
    return nullptr;
}

}  // namespace

void SkinLooks::RegisterAll() {
    for (const Look& look : LOOKS) {
        const std::string name = std::string(PREFIX) + look.key;
        engine::MaterialLibrary::Register(name, Make(look, name));
    }
}

std::vector<std::string> SkinLooks::Keys() {
    std::vector<std::string> keys;
    for (const Look& look : LOOKS) keys.emplace_back(look.key);
    return keys;
}

engine::MaterialPtr SkinLooks::AlternativeMaterial(int type) {
    for (const MeshLook& mesh : MESH_LOOKS)
        if (mesh.type == type)
            if (const Look* look = Find(mesh.key)) return Make(*look, MeshName(type));
    return nullptr;
}

std::string SkinLooks::MeshName(int type) { return "SkinMesh_" + std::to_string(type); }

int SkinLooks::AlternativeMeshes() { return static_cast<int>(std::size(MESH_LOOKS)); }
