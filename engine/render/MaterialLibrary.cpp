/*
 * Holds one process-wide table of shared materials and a set of the missing names already warned
 * about. Load hands out the registered pointer itself, so its callers share one material.
 */
#include "engine/render/MaterialLibrary.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on first use, so it is ready even when called during static initialisation. The ordered
// map is what sorts Names().
std::map<std::string, MaterialPtr>& Materials() {
    static std::map<std::string, MaterialPtr> materials;
    return materials;
}

// A scene asking every frame for a missing skin must not flood the log.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

void MaterialLibrary::Register(const std::string& name, MaterialPtr material) {
    if (material)
        Materials()[name] = std::move(material);
    else
        Materials().erase(name);
}

MaterialPtr MaterialLibrary::Load(const std::string& name) {
    auto it = Materials().find(name);
    if (it != Materials().end()) return it->second;
    // insert() reports true only for a new name, so later misses stay silent until Clear.
    if (Reported().insert(name).second) Log::Warn("no material named '" + name + "'");
    return nullptr;
}

bool MaterialLibrary::Has(const std::string& name) { return Materials().count(name) != 0; }

std::vector<std::string> MaterialLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, material] : Materials()) names.push_back(name);
    return names;
}

void MaterialLibrary::Clear() {
    Materials().clear();
    Reported().clear();
}

}  // namespace engine
