#pragma once
// A scene header that includes from a lower game/ folder, as it may.
#include "game/foundation/GameTags.h"
