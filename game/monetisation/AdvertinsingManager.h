#pragma once
// The gameplay scene's reward flow. Only the surface the cube play reads exists yet; the reward
// panel, the reward window and the loading overlay come with the monetisation work.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class AdvertinsingManager : public engine::Behaviour {
public:
    // The scene's manager; null until a scene places one.
    static AdvertinsingManager* instance;

    engine::GameObject* rewardUI = nullptr;  // the new-cube reward panel

    // Whether `rewardUI` is shown.
    bool GetRewardUIActive() const;

    // When created: becomes the instance.
    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;
};
