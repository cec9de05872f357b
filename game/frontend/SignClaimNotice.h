#pragma once
// Tells the player what a sign-in claim paid, as a tip: "获得 500 金币", "获得 炸弹、爱心、龙卷风 各 1 个".
// It reads the payment from the wallet and the power-up stock rather than from the reward table,
// so what it says is what arrived: at once for a plain claim; for a doubled one, whose plain row is
// paid with the claim and the rest when the video ends, the whole once the video has paid. It keeps
// the balances of the frame before a claim and watches for their change for up to WATCH_SECONDS of
// real time (a video that is not watched to its end leaves the plain row, told when the watch ends).
#include <array>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

class SignClaimNotice : public engine::Behaviour {
public:
    static constexpr double WATCH_SECONDS = 120.0;

    engine::Button* claimButton = nullptr;

    // The tip's text for what a claim added: coins, then power-ups; empty when nothing was added.
    static std::string Describe(int coins, int bombs, int hearts, int tornadoes);

    // When its scene starts: listens to the claim button.
    void Start() override;
    // Each frame: keeps the balances, or, after a claim, tells what they gained.
    void Update() override;

private:
    using Balances = std::array<int, 4>;  // coins, bombs, hearts, tornadoes
    static Balances Now();
    Balances before{};
    Balances last{};     // the balances after the latest change seen while watching
    int partsLeft = 0;   // changes still to come before the tip
    bool watching = false;
    double watchUntil = 0.0;
};
