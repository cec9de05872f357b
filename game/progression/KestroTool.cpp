#include "game/progression/KestroTool.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Wallet.h"

// Sections: wallet, power-up stock, first launch and toggles, automatic play, new-value flags.

using engine::Prefs;

// [SECTION] wallet

int KestroTool::GetCoins(int amount) { return Wallet::Instance().AddCoins(amount); }
int KestroTool::Coins() { return Wallet::Instance().Coins(); }

// [SECTION] power-up stock

void KestroTool::AddBomb(int amount) { Wallet::Instance().AddStock(Wallet::Item::BOMB, amount); }
void KestroTool::AddHearth(int amount) { Wallet::Instance().AddStock(Wallet::Item::HEART, amount); }
void KestroTool::AddTornado(int amount) { Wallet::Instance().AddStock(Wallet::Item::TORNADO, amount); }
int KestroTool::GetBomb() { return Wallet::Instance().Stock(Wallet::Item::BOMB); }
int KestroTool::GetHearth() { return Wallet::Instance().Stock(Wallet::Item::HEART); }
int KestroTool::GetTornado() { return Wallet::Instance().Stock(Wallet::Item::TORNADO); }

// [SECTION] first launch and toggles

void KestroTool::FirstIn() {
    if (Prefs::GetInt(FIRST_IN, 0) != 0) return;
    // The stock, the wallet and the flag reach the disk in one write: a kill between them would
    // grant everything again at the next start.
    Prefs::Transaction grant;
    AddBomb(3);
    AddHearth(3);
    AddTornado(2);
    // The wallet reads 9000 while absent, so a fresh installation ends at 0; coins credited before
    // this runs are reduced by the same 9000, but never below 0.
    GetCoins(-std::min(GameConstants::DEFAULT_COINS, std::max(0, Coins())));
    Prefs::SetInt(FIRST_IN, 100);
    grant.Commit();
}

// Asking changes the answer: the first call stores the key, so call this once per opening of the
// panel and keep the result.
bool KestroTool::CanToggleSign() {
    if (Prefs::GetInt(TOGGLE_SIGN, 0) != 0) return true;
    Prefs::SetInt(TOGGLE_SIGN, 100);
    Prefs::Save();
    return false;
}

bool KestroTool::CanToggleCoin() {
    // The stored count goes 0, 1, 2: calls that find 0 or 1 raise it and return false, and from 2
    // on it is no longer written.
    int seen = Prefs::GetInt(TOGGLE_COIN, 0);
    if (seen > 1) return true;
    Prefs::SetInt(TOGGLE_COIN, seen + 1);
    Prefs::Save();
    return false;
}

// [SECTION] automatic play

void KestroTool::SetAutoTimer() {
    TimerTool::SetAUTOTIMER(TimerTool::AUTOTIMER() + 600);
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::StartAutoAttack);
}

// [SECTION] per-game new-value flags

bool KestroTool::IsUnlock(const char* key) { return Prefs::GetInt(key, 0) != 0; }

// Saved to the store, so the flag outlives a restart and holds until ResetAchievement writes 0.
void KestroTool::UnLock(const char* key) {
    Prefs::SetInt(key, 1000);
    Prefs::Save();
}

bool KestroTool::IsUnlockAchievement32() { return IsUnlock(Achievement_32); }
bool KestroTool::IsUnlockAchievement64() { return IsUnlock(Achievement_64); }
bool KestroTool::IsUnlockAchievement128() { return IsUnlock(Achievement_128); }
bool KestroTool::IsUnlockAchievement256() { return IsUnlock(Achievement_256); }
bool KestroTool::IsUnlockAchievement512() { return IsUnlock(Achievement_512); }
bool KestroTool::IsUnlockAchievement1024() { return IsUnlock(Achievement_1024); }
bool KestroTool::IsUnlockAchievement2048() { return IsUnlock(Achievement_2048); }

void KestroTool::UnLockAchievement32() { UnLock(Achievement_32); }
void KestroTool::UnLockAchievement64() { UnLock(Achievement_64); }
void KestroTool::UnLockAchievement128() {
    // The cheese skin stays unlocked for good: ResetAchievement leaves this key alone.
    GamePrefs::SetBool(GamePrefs::CHEESE_SKIN, true);
    UnLock(Achievement_128);
}
void KestroTool::UnLockAchievement256() { UnLock(Achievement_256); }
void KestroTool::UnLockAchievement512() { UnLock(Achievement_512); }
void KestroTool::UnLockAchievement1024() { UnLock(Achievement_1024); }
void KestroTool::UnLockAchievement2048() { UnLock(Achievement_2048); }

void KestroTool::ResetAchievement() {
    // Writing 0 equals removing the key, because IsUnlock reads an absent key as 0. One Save
    // covers all seven writes.
    for (const char* key : {Achievement_32, Achievement_64, Achievement_128, Achievement_256, Achievement_512,
                            Achievement_1024, Achievement_2048})
        Prefs::SetInt(key, 0);
    Prefs::Save();
}

// 64 gives "Achievement_64", while 4096 or 33 gives nullptr, so test the result before using it as
// a key. The text is a constant that the caller must not free.
const char* KestroTool::AchievementKey(int value) {
    switch (value) {
        case 32: return Achievement_32;
        case 64: return Achievement_64;
        case 128: return Achievement_128;
        case 256: return Achievement_256;
        case 512: return Achievement_512;
        case 1024: return Achievement_1024;
        case 2048: return Achievement_2048;
        default: return nullptr;
    }
}
