#include "game/play/SkinCube.h"
