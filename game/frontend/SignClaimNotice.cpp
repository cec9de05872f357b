#include "game/frontend/SignClaimNotice.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/foundation/EventManager.h"
#include "game/progression/KestroTool.h"
#include "game/progression/SignManager.h"
#include "game/ui/UiTexts.h"

std::string SignClaimNotice::Describe(int coins, int bombs, int hearts, int tornadoes) {
    std::string items;
    auto add = [&items](const char* id, int n) {
        if (!items.empty()) items += UiTexts::Get("claim.separator");
        items += UiTexts::Get(id, {{"n", std::to_string(n)}});
    };
    if (coins > 0) add("claim.coins", coins);
    if (bombs > 0 && bombs == hearts && hearts == tornadoes) {
        add("claim.each", bombs);
    } else {
        if (bombs > 0) add("claim.bombs", bombs);
        if (hearts > 0) add("claim.hearts", hearts);
        if (tornadoes > 0) add("claim.tornadoes", tornadoes);
    }
    return items.empty() ? items : UiTexts::Get("claim.notice", {{"items", items}});
}

SignClaimNotice::Balances SignClaimNotice::Now() {
    return {KestroTool::Coins(), KestroTool::GetBomb(), KestroTool::GetHearth(), KestroTool::GetTornado()};
}

void SignClaimNotice::Start() {
    before = last = Now();
    if (claimButton)
        claimButton->onClick.AddListener([this] {
            watching = true;
            // A doubled claim arrives in two parts, the plain row at once and the rest when its video
            // has been watched: the tip waits for the second and tells the whole.
            const SignManager* sign = SignManager::Instance();
            partsLeft = sign && sign->isSelected() ? 2 : 1;
            watchUntil = engine::Time::realtimeSinceStartup() + WATCH_SECONDS;
        });
}

void SignClaimNotice::Update() {
    const Balances now = Now();
    const bool expired = watching && engine::Time::realtimeSinceStartup() > watchUntil;
    if (watching && now != last) {
        last = now;
        --partsLeft;
    }
    // Told when everything has arrived, or at the end of the watch with what did (a video left
    // unwatched still leaves the plain row paid).
    if (watching && (partsLeft <= 0 || (expired && now != before))) {
        watching = false;
        const std::string text = Describe(now[0] - before[0], now[1] - before[1], now[2] - before[2], now[3] - before[3]);
        if (!text.empty())
            Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowTip, {text});
    } else if (expired) {
        watching = false;
    }
    if (!watching) before = last = now;
}
