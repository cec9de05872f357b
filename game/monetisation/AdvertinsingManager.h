#pragma once
// The in-game reward flow's surface used by the cube play. Filled in by the monetisation work.
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class AdvertinsingManager : public engine::Behaviour {
public:
    // Null until a scene places the manager.
    static AdvertinsingManager* instance;

    engine::GameObject* rewardUI = nullptr;  // the new-cube reward panel

    // Whether `rewardUI` is shown.
    bool GetRewardUIActive() const;
};
