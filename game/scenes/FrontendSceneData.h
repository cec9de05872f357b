#pragma once
// What the front-end scenes are built from: assets/scenes/Splash.json, Start.json, Skins.json and Home.json.
// Every value has a built-in default, so a missing or broken file (or a bad entry) is logged and the
// scene still builds.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class FrontendSceneData {
public:
    struct Splash {
        float time = 1.5f;  // seconds on screen before the fade to "Start"
        engine::Color background = engine::Color::Hex(0x2C3366);
    };
    struct Start {
        engine::Color background = engine::Color::Hex(0x7EB6E8);
        std::vector<engine::Vector3> spawnPoints;  // where the decorative cubes appear
        std::vector<engine::Color> cubeColors;     // colour i dresses the value 2^(i+1)
        float cubeSize = 1.4f;
        float outOfViewY = -16.0f;  // below this a decorative cube has left the screen
        float promptDelay = 1.0f;   // seconds before the sign-in panel opens by itself
    };
    struct Skins {
        engine::Color background = engine::Color::Hex(0x5B8FD6);
        float rowHeight = 170.0f;  // reference pixels per row of the list
        float lerpTime = 3.0f;     // seconds the balance counts down after a purchase
        engine::Color previewBackground = engine::Color::Hex(0xE6EEF9);  // behind each preview cube
        float previewTexture = 256.0f;  // pixels a side of each preview's texture
        float previewTurnSpeed = 40.0f;  // degrees per second the preview cubes turn
    };
    struct Home {
        engine::Color background = engine::Color::Hex(0x26304A);
    };

    static Splash LoadSplash();
    static Start LoadStart();
    static Home LoadHome();
    static Skins LoadSkins();
    // The same from a text; `source` names it in log lines.
    static Splash ParseSplash(std::string_view text, std::string_view source);
    static Start ParseStart(std::string_view text, std::string_view source);
    static Home ParseHome(std::string_view text, std::string_view source);
    static Skins ParseSkins(std::string_view text, std::string_view source);
    static Start DefaultStart();
};
