#include "game/play/ElementSkin.h"
