#pragma once
// How a surface looks: a base colour, an optional generated pattern or named texture, and an
// emission. Materials are shared by pointer: changing one changes every renderer that uses it
// (MeshRenderer::material() makes a renderer its own copy).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Looks the desktop renderer generates procedurally, tinted by the material's colour.
enum class MaterialPattern {
    None,     // flat colour
    Wood,     // planks and grain
    Iron,     // riveted brushed metal
    Rock,     // cracked grey stone
    Cheese,   // yellow with holes
    Marble,   // veined
    Stripes,
    Dots,
    Checker,
    Gold,     // shiny metal, for coins
    Bomb,     // power-up faces
    Heart,
    Tornado,
    // Skin looks: drawn to read as their skin at a glance. Some carry their own hues where the
    // skin needs more than one (salmon's fat, the chocolate, a rainbow), the rest take the tint.
    Sushi,    // salmon with fat stripes over a band of rice
    Cookie,   // dough with chocolate chips
    Rainbow,  // bright bands of many hues
    Jelly,    // glossy, with a highlight and bubbles
    Jigsaw,   // puzzle pieces with knobs, outlined
};
// The last pattern: the names, the renderer's warm-up and the render check walk up to it.
inline constexpr MaterialPattern LAST_MATERIAL_PATTERN = MaterialPattern::Jigsaw;

// Lower-case names as the driver reports them ("wood"); "none" for None.
const char* MaterialPatternName(MaterialPattern pattern);
// The pattern named (case-sensitive, as MaterialPatternName writes it), or nothing.
std::optional<MaterialPattern> MaterialPatternFromName(std::string_view name);

class Material {
public:
    Material() = default;
    Material(std::string name, Color color, MaterialPattern pattern = MaterialPattern::None);

    std::string name;
    Color color = Color::White();
    MaterialPattern pattern = MaterialPattern::None;
    std::string texture;                  // a generated texture the shell knows by name; empty for none
    Color emission = Color::Black();      // added light; black for none
    float smoothness = 0.5f;              // 0 matte … 1 glossy

    static std::shared_ptr<Material> Create(std::string name, Color color,
                                            MaterialPattern pattern = MaterialPattern::None);
    // An independent copy with the same values (its name gets " (Instance)" appended once).
    std::shared_ptr<Material> Clone() const;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
