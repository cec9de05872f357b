#pragma once
// What the gameplay scene "Main" is built from, read from assets/scenes/Main.json: the field's
// geometry, the camera, the drop points, the opening patterns, the value colours, the background
// cycle and the tuning values. Every value has a built-in default, so a missing or broken file (or
// a bad entry in it) is logged and the scene still builds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "game/foundation/GameConstants.h"

class MainSceneData {
public:
    static constexpr const char* RESOURCE = "scenes/Main.json";

    struct Field {
        float halfWidth = 5.0f;  // inner face of each side wall
        float nearZ = -12.0f;    // where the floor starts
        float farZ = 0.0f;       // inner face of the far wall
        float floorThickness = 1.0f;
        float wallHeight = 3.0f;
        float wallThickness = 1.0f;
        float barrierHeight = 16.0f;  // unseen wall above the seen ones, up to where no jump reaches
        float laneHalfWidth = 4.0f;   // how far either side of the middle the waiting cube may be dragged
        engine::Vector3 spawnPoint{0.0f, 0.5f, -9.0f};
        float lineZ = -7.5f;
        float lineHeight = 2.0f;
        float lineDepth = 0.5f;
        engine::Color floorColor = engine::Color::Hex(0xE9ECF2);
        engine::Color wallColor = engine::Color::Hex(0xC7CEDB);
        engine::Color laneColor = engine::Color::White();
        engine::Color lineColor = engine::Color::Hex(0xFF5050);
        engine::Vector3 slideFrom{0.0f, 0.0f, 45.0f};  // where a new field appears before it slides in
        float slideOutTo = -37.0f;
        float slideSeconds = 0.8f;
        engine::Ease slideEase = engine::Ease::OutCubic;
    };
    struct CameraView {
        engine::Vector3 position{0.0f, 14.0f, -20.5f};
        engine::Vector3 rotation{42.0f, 0.0f, 0.0f};  // Euler degrees
        float fieldOfView = 60.0f;
    };
    struct PatternCube {
        std::int32_t value = 2;
        float x = 0.0f;
        float z = 0.0f;
    };
    struct Pattern {
        std::string name;
        float time = 0.2f;
        engine::Ease ease = engine::Ease::InSine;
        std::vector<PatternCube> points;
    };
    struct Background {
        engine::Color day = engine::Color::Hex(0x7EB6E8);
        engine::Color afternoon = engine::Color::Hex(0xE8A37E);
        engine::Color morning = engine::Color::Hex(0x9ED8CF);
        engine::Color night = engine::Color::Hex(0x2C3366);
        float blendSeconds = 6.0f;
        float pauseSeconds = 40.0f;
        bool cycle = true;
    };
    // The cube physics of the run (GameConstants' four tuned values and the numbered cube's mass)
    // and of every cube; these defaults are GameConstants' starting values as well.
    struct Tuning {
        float launchSpeed = GameConstants::START_FORWARD_FORCE_STRENGTH_FOR_CUBE;
        float jumpSpeed = GameConstants::START_UP_FORCE_STRENGTH_FOR_CUBE;
        float pushSpeed = GameConstants::START_PUSH_FORCE_STRENGTH_FOR_CUBE;
        float pushDelay = GameConstants::START_TIME_TO_PUSH;
        float cubeMass = 1.0f;
        float cubeDrag = 0.0f;
        float cubeAngularDrag = 0.05f;
        float cubeFriction = 0.4f;
        float cubeBounciness = 0.0f;
        float powerUpCooldown = 60.0f;
        // The numbered cube's alternative meshes, the ones a skin's type picks (1 … this).
        int cubeSkinMeshes = 2;
        static constexpr int MAX_SKIN_MESHES = 8;
    };
    // One offer of the power-up store. `item` is 0 bomb, 1 heart, 2 tornado, 3 all three.
    struct StoreOffer {
        std::int32_t item = 0;
        std::int32_t amount = 1;
        std::int32_t price = 100;
    };

    Field field;
    CameraView camera;
    std::vector<engine::Vector3> dropPoints;
    std::vector<Pattern> patterns;
    // Colour i is the colour of the value 2^(i+1).
    std::vector<engine::Color> valueColors;
    Background background;
    Tuning tuning;
    std::vector<StoreOffer> storeOffers;

    // The scene's data from the assets folder; defaults (logged) where it is missing or wrong.
    static MainSceneData Load();
    // The same from a text; `source` names it in log lines.
    static MainSceneData Parse(std::string_view text, std::string_view source);
    // The built-in data: what the scene uses when its file cannot be read.
    static MainSceneData Defaults();

    // Patterns need at least this many cubes, and no more than MAX_PATTERN_CUBES.
    static constexpr std::size_t MIN_PATTERN_CUBES = 1;
    static constexpr std::size_t MAX_PATTERN_CUBES = 40;
    // One colour per power of two from 2 to 2^30.
    static constexpr std::size_t VALUE_COLORS = 30;

    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool ParseColor(std::string_view text, engine::Color& out);
};
