#pragma once
// Materials by resource name ("Skins/cheese"), registered by the game at start-up and loaded by
// name where a scene would load a material resource. Process-wide, like the resources.
#include <string>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class MaterialLibrary {
public:
    // Replaces a material registered under the same name; a null material removes the name.
    static void Register(const std::string& name, MaterialPtr material);
    // The material registered under `name`, or null (logged once per missing name).
    static MaterialPtr Load(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();  // sorted
    static void Clear();
};

}  // namespace engine
