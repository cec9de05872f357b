#pragma once
// An engine header that reaches up into the game and pulls in the whole JSON library: the layer
// check must refuse this tree on both counts.
#include <nlohmann/json.hpp>

#include "engine/core/Fine.h"
#include "game/foundation/GameTags.h"
