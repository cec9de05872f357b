#pragma once
// Scene names as the scene loader knows them, and the registration of the game's scenes.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").

namespace engine {
class Runtime;
}

class GameScenes {
public:
    static constexpr const char* GAMEPLAY_SCENE_MAIN = "Main";      // the gameplay scene of every mode
    static constexpr const char* MAIN_SCENE_START = "Start";        // mode choice
    static constexpr const char* SKINS = "Skins";                   // skin gallery
    static constexpr const char* SPLASH = "Splash";                 // the first scene of a start
    static constexpr const char* GAMEPLAY_SCENE_NAME = "lanefall";  // what the home screen's start button loads

    // Registers every scene the game has built so far with `runtime` (defined beside the scene
    // builders, in game/scenes/).
    static void RegisterAll(engine::Runtime& runtime);
};
