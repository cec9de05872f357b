#pragma once
// One opening arrangement of numbered cubes; inactive unless the pattern manager chooses it. Its
// cubes drop in one after another, in `points` order, while the game goes on.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/play/PatternPoint.h"

class Patterns : public engine::Behaviour {
public:
    engine::Ease easeType = engine::Ease::InSine;
    std::vector<PatternPoint> points;
    float time = 0.2f;  // length of each cube's drop, and the pause between two cubes

    // Lays this arrangement (a routine on this behaviour; the object must be active).
    void Init();
    // The laying sequence itself.
    engine::Routine Spawn();

    void Describe(nlohmann::json& out) const override;

    // How high above its resting point a pattern cube appears.
    static constexpr float DROP_HEIGHT = 7.0f;
};
