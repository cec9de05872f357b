#pragma once
// The scenes the executable knows: the game's own, and two of the app's: "Empty" (a main camera and a
// canvas, for driving the engine alone) and "RenderCheck" (a still field with every look drawn).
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
