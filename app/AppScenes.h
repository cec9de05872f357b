#pragma once
// The scenes the executable knows. Until the game layer registers its own scenes this is a small
// built-in "Empty" scene (a main camera and a canvas), so the driver always has something to run.
#include <string>

namespace engine {
class Runtime;
}

namespace vextor {

class AppScenes {
public:
    static constexpr const char* EMPTY = "Empty";

    // Registers every scene with `runtime` and answers the name of the scene play starts in.
    static std::string RegisterAll(engine::Runtime& runtime);
    // The "Empty" scene: "Main Camera" (tagged MainCamera) and "Canvas".
    static void BuildEmpty();
};

}  // namespace vextor
