#pragma once
// The game-over panel's coin offer: collect the coins the finished game earned, or twice as many
// after a rewarded video, then restart. The coins are paid once per game: the collect button stops
// responding as soon as they are paid, and a second payment is refused however it is asked for.
// A doubled payment whose video result comes after the scene left is still paid to the wallet.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class SoundManager;

class PanelGameover : public engine::Behaviour {
public:
    engine::Text* TxtCoin = nullptr;
    engine::Button* btnClaim = nullptr;   // "CollectButton"
    engine::Button* btnToggle = nullptr;  // "DoubleButton": switches the double-with-video option
    engine::GameObject* mObjSign = nullptr;
    engine::GameObject* ObjNormal = nullptr;
    engine::GameObject* ObjDouble = nullptr;
    bool IsSelected = false;
    SoundManager* SoundManagerRef = nullptr;

    void ShowItem(bool isseclected);
    void OnClickToggleBtn();
    void OnClickClaimBtn();
    void OnClickRestart();
    bool IsPaid() const { return *paid_; }

    // When created: binds its buttons.
    void Awake() override;
    // Each time the game-over screen shows it.
    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

private:
    // Credits `amount` once for the game of `paid`; false when that game is paid already.
    static bool Pay(const std::shared_ptr<bool>& paid, int amount, const char* logLine);
    // One flag per finished game, shared with a video still playing for it, so a late result cannot
    // pay a game that was paid meanwhile, even after the panel has gone.
    std::shared_ptr<bool> paid_ = std::make_shared<bool>(false);
};
