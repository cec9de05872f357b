#pragma once
// The still render scene is a scene builder like the others and lives in game/scenes/; this name
// stays for includes written before it moved.
#include "game/scenes/RenderCheckScene.h"
