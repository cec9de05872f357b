#pragma once
// The player's wallet: the coin balance and the stock of each power-up. They live in the
// persistent store under their keys, and this is the one object that reads and writes them; the
// game's class-wide calls (KestroTool, GameConstants' coin counter) are its faces.
//
// A change is clamped to the 32-bit range rather than wrapped, saved at once (together with the
// rest of an open Prefs::Transaction), logged, and published: RefreshStock after every change,
// RefeshCoin after a change of coins. Nothing is validated: callers check before they spend.
// Main thread only.
#include <cstdint>

class Wallet {
public:
    enum class Item : std::int32_t { BOMB = 0, HEART = 1, TORNADO = 2 };

    static Wallet& Instance();

    int Coins() const;
    // Adds `amount` (negative to spend); the new balance.
    int AddCoins(int amount);
    // The balance set as it is, saved, and published to nobody: for a caller that publishes itself.
    void SetCoins(int value);

    int Stock(Item item) const;
    void AddStock(Item item, int amount);

    // For a caller that writes several of these as one save (a purchase): set, not saved, not
    // published.
    void WriteCoins(int value);
    void WriteStock(Item item, int count);

    static const char* Key(Item item);

    // `count + amount` held within the 32-bit range.
    static int Plus(int count, long long amount);
};
