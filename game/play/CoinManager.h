#pragma once
// One coin pickup on the field: spins, lands on the floor or a cube, then flies to the coin
// counter ("PositionStore") while shrinking away. A coin outside the field (dropped beside it, or
// thrown off it) has nothing to land on and flies at once. What happens after the flight (usually
// removing the coin) is the template's PostTweenEvent.
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Transform;
struct Collision;
}  // namespace engine

class CoinManager : public engine::Behaviour {
public:
    static constexpr const char* STORE_OBJECT_NAME = "PositionStore";

    engine::Transform* posStore = nullptr;  // looked up when the flight starts
    float delay = 0.0f;                     // before each tween starts
    float duration = 1.0f;                  // of the flight and of the shrink
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = 1;
    // Run when each of the two tweens completes.
    std::vector<std::function<void()>> PostTweenEvent;
    float delayTimeToMove = 1.0f;  // from a landing to the flight

    // Each activation: the coin's own audio source, muted unless sound is on.
    void OnEnable() override;
    // Each frame: a slow spin about the coin's own vertical axis; outside the field, the flight.
    void Update() override;
    // Every landing on the floor or a cube starts a flight; a coin that bounces may fly twice.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Describe(nlohmann::json& out) const override;

    void MoveToStore();

private:
    engine::Routine MoveAfterLanding();
    engine::AudioSource* mAudio = nullptr;
};
