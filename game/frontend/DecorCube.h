#pragma once
// A cube of the start scene's decorative rain: it falls through the picture and is removed once it
// has fallen below `outOfViewY`, so an open start scene holds only the cubes still in view.
#include "engine/core/Behaviour.h"

class DecorCube : public engine::Behaviour {
public:
    float outOfViewY = -16.0f;

    // Each frame: gone once below the view.
    void Update() override;
};
