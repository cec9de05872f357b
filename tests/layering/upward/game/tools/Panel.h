#pragma once
// A game/ folder that the order does not place.
#include "engine/core/Fine.h"
