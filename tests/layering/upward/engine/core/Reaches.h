#pragma once
// An engine header that reaches up into the game: the layer check must refuse this tree.
#include <vector>

#include "engine/core/Fine.h"
#include "game/foundation/GameTags.h"
