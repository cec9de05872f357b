#include "game/presentation/SkinLooks.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace {

struct Look {
    const char* key;
    engine::Color color;
    engine::MaterialPattern pattern;
    float smoothness;
};

// Cheese with holes; salmon's fat veins; chocolate chips on dough; bright bands; glossy jelly;
// a chequer of puzzle pieces.
const Look LOOKS[] = {
    {"cheese", engine::Color::Hex(0xF2C230), engine::MaterialPattern::Cheese, 0.3f},
    {"sushi", engine::Color::Hex(0xF47B52), engine::MaterialPattern::Marble, 0.6f},
    {"cookie", engine::Color::Hex(0xC08A4E), engine::MaterialPattern::Dots, 0.15f},
    {"color", engine::Color::Hex(0x9B5CF0), engine::MaterialPattern::Stripes, 0.5f},
    {"jelly", engine::Color::Hex(0xFF5FA8), engine::MaterialPattern::None, 0.95f},
    {"puzzle", engine::Color::Hex(0x3FA7D6), engine::MaterialPattern::Checker, 0.4f},
};

}  // namespace

void SkinLooks::RegisterAll() {
    for (const Look& look : LOOKS) {
        const std::string name = std::string(PREFIX) + look.key;
        auto material = engine::Material::Create(name, look.color, look.pattern);
        material->smoothness = look.smoothness;
        if (look.pattern == engine::MaterialPattern::None) material->emission = engine::Color{look.color.r * 0.15f, look.color.g * 0.15f, look.color.b * 0.15f, 1.0f};
        engine::MaterialLibrary::Register(name, material);
    }
}

std::vector<std::string> SkinLooks::Keys() {
    std::vector<std::string> keys;
    for (const Look& look : LOOKS) keys.emplace_back(look.key);
    return keys;
}

engine::MaterialPtr SkinLooks::AlternativeMaterial(int /*type*/) { return nullptr; }
