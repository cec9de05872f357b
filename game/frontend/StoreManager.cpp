/*
 * Turns an offer into changed wallet counters, one save and fresh labels. BuyItem checks the
 * balance, calls SetPurchase once for each item credited, and saves only after the last credit.
 * SetCoinsUI redraws the coin labels and the gameplay badges, while SetPowerUpsUI redraws the
 * store's own stock labels, so a purchase needs both. Opening the store swaps the big native ad
 * for a banner, and closing it sends ShowBanner over the event bus, where this class is also a
 * listener.
 */
#include "game/frontend/StoreManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/frontend/ItemPurchase.h"
#include "game/host/SDKManager.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"
#include "game/play/ScoreManager.h"

using engine::Prefs;

namespace {

using Item = Wallet::Item;

// A counter edited to the edge of the range must not wrap around.
int Plus(int count, long long amount) { return Wallet::Plus(count, amount); }

void Write(engine::Text* label, int value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace

bool StoreManager::BuyItem(const ItemPurchase& itemPurchase) {
    // Held as long long so that the subtraction below cannot overflow an int. The test allows
    // spending the last coin: 100 coins buy an offer at 100 (0 left), but not one at 101 (-1).
    const long long balance = Wallet::Instance().Coins();
    if (balance - itemPurchase.price < 0) {
        if (dialogueText) dialogueText->SetActive(true);
        engine::Log::Info("商店 / not enough coins: " + std::to_string(balance) + " for " +
                          std::to_string(itemPurchase.price));
        return false;
    }
    switch (itemPurchase.item) {
        case ItemPurchase::Item::BOMB: SetPurchase(Item::BOMB, itemPurchase, false); break;
        case ItemPurchase::Item::HEART: SetPurchase(Item::HEART, itemPurchase, false); break;
        case ItemPurchase::Item::TORNADO: SetPurchase(Item::TORNADO, itemPurchase, false); break;
        case ItemPurchase::Item::ALL:
            // The bundle's price is paid once, with the first credit; the other two pass true and
            // only add stock. At a price of 300 and an amount of 2, the wallet loses 300 coins and
            // gains 2 of each item.
            SetPurchase(Item::BOMB, itemPurchase, false);
            SetPurchase(Item::HEART, itemPurchase, true);
            SetPurchase(Item::TORNADO, itemPurchase, true);
            break;
        default:
            engine::Log::Warn("商店 / an offer of an unknown item is ignored");
            // Leaves before any counter is written, so there is nothing to save and no label to
            // refresh.
            return false;
    }
    // The coins and the stock reach the disk together or not at all.
    Prefs::Save();
    engine::Log::Info("商店 / bought " + std::string(ItemPurchase::Name(itemPurchase.item)) + " x" +
                      std::to_string(itemPurchase.amount) + " for " + std::to_string(itemPurchase.price));
    if (dialogueText) dialogueText->SetActive(false);
    // SetPurchase has already redrawn the coin labels and gameplay badges, but not the store's own
    // stock labels.
    SetPowerUpsUI();
    // Coin labels elsewhere on screen would otherwise show the old balance.
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::RefeshCoin);
    return true;
}

void StoreManager::SetPurchase(Wallet::Item item, const ItemPurchase& itemPurchase, bool activeAll) {
    Wallet& wallet = Wallet::Instance();
    // The price goes through Plus as a negative amount: 1000 coins and a price of 300 leave 700.
    // Affordability is not tested here; BuyItem must have done it.
    if (!activeAll) wallet.WriteCoins(Plus(wallet.Coins(), -itemPurchase.price));
    wallet.WriteStock(item, Plus(wallet.Stock(item), itemPurchase.amount));
    SetCoinsUI();
}

void StoreManager::BuyCoins(int amount) {
    // Uses SetCoins, not the WriteCoins of a purchase, because no separate save follows here.
    Wallet::Instance().SetCoins(Plus(Wallet::Instance().Coins(), amount));
    SetCoinsUI();
    // Sent after the wallet has changed, so listeners that read the balance get the new one.
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::RefeshCoin);
}

void StoreManager::SetCoinsUI() {
    Write(coinText, Wallet::Instance().Coins());
    if (ScoreManager::instance) ScoreManager::instance->SetUICoin();
    // The stock badges belong to the gameplay screen; without its manager only the coin labels are
    // refreshed.
    if (GameplayManager::instance == nullptr) return;
    if (CubeSpawnController* spawner = CubeSpawnController::instance) {
        Write(spawner->counterTextBomb, Wallet::Instance().Stock(Item::BOMB));
        Write(spawner->counterTextHearth, Wallet::Instance().Stock(Item::HEART));
        Write(spawner->counterTextTornado, Wallet::Instance().Stock(Item::TORNADO));
    }
}

void StoreManager::SetPowerUpsUI() {
    Write(bombText, Wallet::Instance().Stock(Item::BOMB));
    Write(heartText, Wallet::Instance().Stock(Item::HEART));
    Write(tornadoText, Wallet::Instance().Stock(Item::TORNADO));
}

void StoreManager::Start() {
    // Registered from Start until OnDestroy, not per opening, so the listener stays on the bus
    // while the store is closed.
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::ShowBanner, this);
    registered_ = true;
}

void StoreManager::OnDestroy() {
    // The flag covers an object destroyed before its Start ran, and HasInstance covers a bus that
    // has gone first during teardown.
    if (registered_ && Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::ShowBanner, this);
    registered_ = false;
}

void StoreManager::OnEnable() {
    SetPowerUpsUI();
    // The balance may have changed in play since the store was last open.
    Write(coinText, Wallet::Instance().Coins());
    if (ObjContent) ObjContent->SetActive(true);
    if (dialogueText) dialogueText->SetActive(false);
    SDKManager* sdk = SDKManager::Instance();
    // The big native ad is hidden before the banner and the interstitial are requested.
    sdk->HidenBigNative();
    sdk->ShowBanner("0");
    sdk->ShowInters();
}

void StoreManager::OnDisable() {
    // A scene being torn down asks for no banner: the SDK objects may be going too.
    if (gameObject().isDestroyed()) return;
    if (Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowBanner);
}

void StoreManager::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    // Other event types are ignored, so registering for more needs a branch here.
    if (type == Zephyn::ClientEventType::ShowBanner) SDKManager::Instance()->ShowBanner("0");
}

void StoreManager::Update() {
    // The flag is tested first, so in a normal run the space key has no effect here.
    if (developerCoins && engine::Input::GetKeyDown(engine::KeyCode::Space)) BuyCoins(DEVELOPER_COINS);
}
