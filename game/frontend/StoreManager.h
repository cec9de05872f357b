#pragma once
// The power-up store of the gameplay screen: sells bombs, hearts and tornadoes for coins, alone or
// all three at once. The wallet and the stock are the stored counters; a purchase writes the new
// balance and the new stock and saves them in one store write, so a crash keeps both or neither.
// After a purchase every coin label shows the new balance (RefeshCoin, and the gameplay screen's
// coin counter), and the gameplay screen's stock badges the new stock.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "game/foundation/IClientEventListener.h"
#include "game/foundation/Wallet.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ItemPurchase;

class StoreManager : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    // What the space key adds when the developer aid is on.
    static constexpr std::int32_t DEVELOPER_COINS = 5000;

    engine::Text* coinText = nullptr;
    engine::Text* bombText = nullptr;
    engine::Text* heartText = nullptr;
    engine::Text* tornadoText = nullptr;
    engine::GameObject* dialogueText = nullptr;  // the not-enough-coins message
    engine::GameObject* ObjContent = nullptr;
    // The space key's free coins; only for a developer's run (--developer).
    bool developerCoins = false;

    // True when the offer was paid and credited; too few coins (or an unknown item) change nothing.
    bool BuyItem(const ItemPurchase& itemPurchase);
    // Adds coins (saved at once) and refreshes the labels.
    void BuyCoins(int amount);
    // One stock credit: pays the offer's price unless `activeAll`, adds its amount to the counter
    // under `gamePref`. Changes the store in memory only; BuyItem saves the whole purchase.
    void SetPurchase(Wallet::Item item, const ItemPurchase& itemPurchase, bool activeAll);
    void SetPowerUpsUI();
    void SetCoinsUI();

    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;
    void Start() override;
    void OnDestroy() override;
    // Each opening: fresh stock labels, the content shown, the message hidden, the banner asked for.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool registered_ = false;
};
