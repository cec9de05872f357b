#pragma once
// A play header that reaches up into the scenes: the order inside game/ must refuse it.
#include "engine/core/Fine.h"
#include "game/scenes/Level.h"
