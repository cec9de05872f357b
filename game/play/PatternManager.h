#pragma once
// Decides, when the gameplay scene starts, whether the field comes from the snapshot or from an
// opening pattern, and picks and lays the pattern.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

class Patterns;

class PatternManager : public engine::Behaviour {
public:
    bool hardcode = false;      // always use patterns[iterator]
    std::int32_t iterator = 0;
    // The pattern manager of the current gameplay scene; set when the object starts.
    static PatternManager* instance;
    std::vector<Patterns*> patterns;

    // Deactivates every arrangement, activates the chosen one and starts laying it.
    void InitPattern();
    // The arrangement laid last; null before the first.
    Patterns* ChosenPattern() const { return chosen_; }

    // When the scene starts: the first gameplay scene of an installation lays a pattern, later
    // ones restore the snapshot.
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    Patterns* chosen_ = nullptr;
};
