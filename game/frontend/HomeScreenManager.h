#pragma once
// The older home screen: the best normal score and a start button into the gameplay scene by its
// other name, "lanefall".
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class SoundManager;

class HomeScreenManager : public engine::Behaviour {
public:
    engine::Button* startButton = nullptr;
    engine::Text* highscore = nullptr;
    SoundManager* SoundManagerRef = nullptr;
    engine::Prefab admobPrefab;  // the advertisement host object, made when none exists yet

    void OnStart();

    // When created: the advertisement host object if there is none, the screen never dims and the
    // frame rate is 60.
    void Awake() override;
    // When the scene starts: the best score and the start button.
    void Start() override;
};
