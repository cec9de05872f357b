#pragma once
// The game header the engine must not see.
#include "engine/core/Fine.h"
