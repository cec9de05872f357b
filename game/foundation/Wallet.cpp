/*
 * Keeps coins and stocks in Prefs with no cached copy, so each read goes to the store. An addition
 * reads the current value, clamps the sum through Plus, writes it, saves, and then dispatches
 * events. The Write methods stop before the save, which lets a caller group several of them.
 */
#include "game/foundation/Wallet.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"

using engine::Prefs;

namespace {

void Publish(Zephyn::ClientEventType type) { Zephyn::EventManager::Instance().DispatchClientEvent(type); }

// The log line of a stock change starts with the item's name, as the game has always written it.
const char* LogPrefix(Wallet::Item item) {
    switch (item) {
        case Wallet::Item::BOMB: return "炸弹数量：";
        case Wallet::Item::HEART: return "爱心数量：";
        case Wallet::Item::TORNADO: return "龙卷风数量：";
    }
    return "";
}

}  // namespace

Wallet& Wallet::Instance() {
    static Wallet wallet;
    return wallet;
}

int Wallet::Plus(int count, long long amount) {
    // The sum is formed in 64 bits, so 2147483647 + 1 becomes 2147483648 and is clamped back to
    // 2147483647 instead of overflowing int.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + amount, INT32_MIN, INT32_MAX));
}

// With no stored balance the default is returned, so a new player's first AddCoins builds on
// DEFAULT_COINS.
int Wallet::Coins() const { return Prefs::GetInt(GamePrefs::COINS, GameConstants::DEFAULT_COINS); }

void Wallet::WriteCoins(int value) { Prefs::SetInt(GamePrefs::COINS, value); }

void Wallet::WriteStock(Item item, int count) { Prefs::SetInt(Key(item), count); }

void Wallet::SetCoins(int value) {
    WriteCoins(value);
    // Coins are the one thing a crash must not take back.
    Prefs::Save();
}

int Wallet::AddCoins(int amount) {
    engine::Log::Info("增加金币：" + std::to_string(amount));
    SetCoins(Plus(Coins(), amount));
    // Published after the write, so a listener that reads the wallet finds the new balance.
    Publish(Zephyn::ClientEventType::RefreshStock);
    Publish(Zephyn::ClientEventType::RefeshCoin);
    // Read back from the store, so a balance changed by a listener during dispatch shows in the
    // result.
    return Coins();
}

const char* Wallet::Key(Item item) {
    switch (item) {
        case Item::BOMB: return GamePrefs::COUNTER_BOMB;
        case Item::HEART: return GamePrefs::COUNTER_HEARTH;
        case Item::TORNADO: return GamePrefs::COUNTER_TORNADO;
    }
    return GamePrefs::COUNTER_BOMB;
}

int Wallet::Stock(Item item) const { return Prefs::GetInt(Key(item), 0); }

void Wallet::AddStock(Item item, int amount) {
    const int count = Plus(Stock(item), amount);
    engine::Log::Info(std::string(LogPrefix(item)) + std::to_string(count) + " (" + std::to_string(amount) + ")");
    WriteStock(item, count);
    Prefs::Save();
    Publish(Zephyn::ClientEventType::RefreshStock);
}
