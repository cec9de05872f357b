/*
 * Translates patterns to names and back through one table, and creates and copies materials. Both
 * lookups scan that table, whose order and completeness are checked at compile time. Copies share
 * nothing with their source and are marked by a name suffix.
 */
#include "engine/render/Material.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Sized by LAST_MATERIAL_PATTERN: Jigsaw is 17, so there are 18 rows. Appending a pattern means
// moving that constant as well as adding a row.
constexpr std::array<std::pair<MaterialPattern, const char*>, static_cast<std::size_t>(LAST_MATERIAL_PATTERN) + 1>
    PATTERN_NAMES{{
    {MaterialPattern::None, "none"},
    {MaterialPattern::Wood, "wood"},
    {MaterialPattern::Iron, "iron"},
    {MaterialPattern::Rock, "rock"},
    {MaterialPattern::Cheese, "cheese"},
    {MaterialPattern::Marble, "marble"},
    {MaterialPattern::Stripes, "stripes"},
    {MaterialPattern::Dots, "dots"},
    {MaterialPattern::Checker, "checker"},
    {MaterialPattern::Gold, "gold"},
    {MaterialPattern::Bomb, "bomb"},
    {MaterialPattern::Heart, "heart"},
    {MaterialPattern::Tornado, "tornado"},
    {MaterialPattern::Sushi, "sushi"},
    {MaterialPattern::Cookie, "cookie"},
    {MaterialPattern::Rainbow, "rainbow"},
    {MaterialPattern::Jelly, "jelly"},
    {MaterialPattern::Jigsaw, "jigsaw"},
}};

// A pattern added to the enum without a name here stops the build instead of reporting as "none".
constexpr bool EveryPatternNamedInOrder() {
    // A forgotten row leaves a value-initialised {None, nullptr} at the end; at index 17, None
    // casts to 0 and the check fails.
    for (std::size_t i = 0; i < PATTERN_NAMES.size(); ++i)
        if (static_cast<std::size_t>(PATTERN_NAMES[i].first) != i || PATTERN_NAMES[i].second == nullptr) return false;
    return true;
}
static_assert(EveryPatternNamedInOrder(), "PATTERN_NAMES lists every MaterialPattern once, in enum order");

constexpr std::string_view INSTANCE_SUFFIX = " (Instance)";

}  // namespace

const char* MaterialPatternName(MaterialPattern pattern) {
    for (const auto& [p, name] : PATTERN_NAMES)
        if (p == pattern) return name;
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "none";
}

std::optional<MaterialPattern> MaterialPatternFromName(std::string_view name) {
    for (const auto& [p, n] : PATTERN_NAMES)
        if (name == n) return p;
    // Distinct from a match on "none", which returns MaterialPattern::None.
    return std::nullopt;
}

Material::Material(std::string name, Color color, MaterialPattern pattern)
    : name(std::move(name)), color(color), pattern(pattern) {}

std::shared_ptr<Material> Material::Create(std::string name, Color color, MaterialPattern pattern) {
    return std::make_shared<Material>(std::move(name), color, pattern);
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // "Wood" becomes "Wood (Instance)", and cloning that copy leaves the name unchanged.
    if (!copy->name.ends_with(INSTANCE_SUFFIX)) copy->name += INSTANCE_SUFFIX;
    return copy;
}

}  // namespace engine
