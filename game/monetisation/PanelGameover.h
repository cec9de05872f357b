#pragma once
// The game-over panel's coin offer: collect the coins the finished game earned, or twice as many
// after a rewarded video, then restart. Leaving the card by its other buttons (restart, home, a
// new field) pays them plainly. The coins are paid once per game: the collect button stops
// responding as soon as they are paid, and a second payment is refused however it is asked for.
// A doubled payment whose video result comes after the scene left is still paid to the wallet.
// The figure on the card follows the game's tally while it is unpaid, and what is paid is that
// figure.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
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
    // The card is left without Collect: the game's coins, plainly, unless they are paid already.
    void PayOnLeave();
    bool IsPaid() const { return *paid_; }

    // When created: binds its buttons.
    void Awake() override;
    // Each time the game-over screen shows it.
    void OnEnable() override;
    void OnDisable() override;
    // Each frame after the game's own steps: the figure shows the tally as it is now.
    void LateUpdate() override;
    void Describe(nlohmann::json& out) const override;

private:
    // The one place a finished game's coins reach the wallet: credits `amount` once for the game
    // of `paid`; false when that game is paid already.
    static bool Pay(const std::shared_ptr<bool>& paid, int amount, const char* logLine);
    // Pays the tally plainly and empties it, so a new field starts its game from none.
    bool PayPlain();
    void ShowFigure();
    // A game has ended since the scene started: there is something to pay.
    bool opened_ = false;
    // One flag per finished game, shared with a video still playing for it, so a late result cannot
    // pay a game that was paid meanwhile, even after the panel has gone.
    std::shared_ptr<bool> paid_ = std::make_shared<bool>(false);
};
