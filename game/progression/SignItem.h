#pragma once
// One day tile of the sign-in panel: lit ("Get" shown) for the days already claimed in this cycle
// and for the day a claim is open for now.
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class SignItem : public engine::Behaviour {
public:
    int Index = 1;  // day of the cycle, 1 to 7

    bool isLit() const;

    // When the tile is created: finds its button and its child "Get".
    void Awake() override;
    // Each time it is shown: lit or not, from the stored claim count.
    void OnEnable() override;

private:
    void ShowSign();
    void HidenSign();
    engine::Button* btn = nullptr;
    engine::GameObject* objGet = nullptr;
};
