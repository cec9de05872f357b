/*
 * Reports the number of points and the time to the description output.
 */
#include "game/presentation/Patterns.h"

#include <nlohmann/json.hpp>

void Patterns::Init() {}

engine::Routine Patterns::Spawn() { co_return; }

void Patterns::Describe(nlohmann::json& out) const {
    out["points"] = points.size();
    out["time"] = time;
}
