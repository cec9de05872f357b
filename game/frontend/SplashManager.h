#pragma once
// The splash scene: after `time` seconds of game time, a black fade to the start scene.
#include "engine/core/Behaviour.h"

class SplashManager : public engine::Behaviour {
public:
    float time = 1.5f;

    // When the scene starts: begins the wait.
    void Start() override;

private:
    engine::Routine Wait();
};
