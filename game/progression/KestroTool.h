#pragma once
// Class-wide game state shared by several screens: the wallet and the power-up stock (both kept by
// Wallet, in the persistent store), the first-launch stock, the two reward toggles, the automatic-play timer and
// the per-game flags that show each new cube value from 32 to 2048 once per game.
//
// Every write to the store made here is saved at once (inside a Prefs::Transaction, together with the
// rest of the transaction). Nothing is validated: callers check the
// balance or the stock before they spend. Main thread only.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>

#include "game/host/TimerTool.h"

class KestroTool {
public:
    // [SECTION] run-time state, start values when the application starts, never persisted
    static inline std::int32_t TotalCoins = 0;  // coins earned in the game in progress
    static inline bool IsSign = false;          // the sign-in panel has opened in this run
    static inline std::int32_t RewardIndex = 0;  // reward picture and power-up of the reward dialog
    // The SDK manager's clocks and play-time check, kept in TimerTool below it.
    static inline bool& IsOpenHealthSystem = TimerTool::IsOpenHealthSystem;
    static inline std::int32_t& GameTime = TimerTool::GameTime;
    static inline std::int32_t& ADTime = TimerTool::ADTime;
    static constexpr const char* Verified = TimerTool::Verified;
    static constexpr const char* NonAge = TimerTool::NonAge;

    // Stored integer keys of this class.
    static constexpr const char* FIRST_IN = "FirstIn";
    static constexpr const char* TOGGLE_SIGN = "ToggleSign";
    static constexpr const char* TOGGLE_COIN = "ToggleCoin";

    // [SECTION] wallet
    // Adds `amount` (negative to spend), dispatches RefreshStock and RefeshCoin. The new balance.
    static int GetCoins(int amount);
    static int Coins();

    // [SECTION] power-up stock
    // Each change dispatches RefreshStock; the spawner's labels listen.
    static void AddBomb(int amount);
    static void AddHearth(int amount);
    static void AddTornado(int amount);
    static int GetBomb();
    static int GetHearth();
    static int GetTornado();

    // 3 bombs, 3 hearts, 2 tornadoes and minus 9000 coins (the wallet's default), once per installation,
    // in one write with the "FirstIn" flag; a wallet credited before it is reduced to 0 at the least.
    static void FirstIn();
    // Whether the doubling toggle of the sign-in panel / the game-over panel starts switched on.
    static bool CanToggleSign();  // false the first time ever, then true
    static bool CanToggleCoin();  // false the first two times, then true

    // [SECTION] automatic play
    // Seconds left, at most 3600; a larger stored value is clamped by the read.
    static int AUTOTIMER() { return TimerTool::AUTOTIMER(); }
    static void SetAUTOTIMER(int seconds) { TimerTool::SetAUTOTIMER(seconds); }
    // Ten more minutes, and StartAutoAttack.
    static void SetAutoTimer();

    // [SECTION] per-game new-value flags: "Achievement_<value>", 1000 once shown in this game
    static constexpr const char* Achievement_32 = "Achievement_32";
    static constexpr const char* Achievement_64 = "Achievement_64";
    static constexpr const char* Achievement_128 = "Achievement_128";
    static constexpr const char* Achievement_256 = "Achievement_256";
    static constexpr const char* Achievement_512 = "Achievement_512";
    static constexpr const char* Achievement_1024 = "Achievement_1024";
    static constexpr const char* Achievement_2048 = "Achievement_2048";

    static bool IsUnlockAchievement32();
    static bool IsUnlockAchievement64();
    static bool IsUnlockAchievement128();
    static bool IsUnlockAchievement256();
    static bool IsUnlockAchievement512();
    static bool IsUnlockAchievement1024();
    static bool IsUnlockAchievement2048();
    static void UnLockAchievement32();
    static void UnLockAchievement64();
    // Also unlocks the cheese skin for good.
    static void UnLockAchievement128();
    static void UnLockAchievement256();
    static void UnLockAchievement512();
    static void UnLockAchievement1024();
    static void UnLockAchievement2048();
    // All seven flags back to 0; at the start of every game.
    static void ResetAchievement();

    // The flag key of a cube value, or nullptr for values without one (anything but 32 … 2048).
    static const char* AchievementKey(int value);

private:
    static bool IsUnlock(const char* key);
    static void UnLock(const char* key);
};
