#pragma once
// A touch that began on a cube and has not ended: the finger and the cube it holds.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct TouchLocation {
    int touchId = 0;
    engine::Ref<engine::GameObject> selectable;  // reads empty once the cube is destroyed

    TouchLocation(int touchId, engine::GameObject* selectable) : touchId(touchId), selectable(selectable) {}
};
