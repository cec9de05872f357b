#include "game/frontend/SkinCube.h"
