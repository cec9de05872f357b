/*
 * Defines the adjustable cube physics values and connects the other properties to where they are
 * kept. Coins go through Wallet, while the tournament flags and the game mode are integers in
 * engine::Prefs under GamePrefs keys. No copy of these is held here, so a getter asks the wallet
 * or the store again on every call.
 */
#include "game/foundation/GameConstants.h"

#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Wallet.h"

// The scene data's defaults, so that these numbers stand in one place in the code (constinit: the
// start scene may read them before anything else runs).
constinit float GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE = START_FORWARD_FORCE_STRENGTH_FOR_CUBE;
constinit float GameConstants::UP_FORCE_STRENGTH_FOR_CUBE = START_UP_FORCE_STRENGTH_FOR_CUBE;
constinit float GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE = START_PUSH_FORCE_STRENGTH_FOR_CUBE;
constinit float GameConstants::TIME_TO_PUSH = START_TIME_TO_PUSH;

int GameConstants::COIN_COUNTER() { return Wallet::Instance().Coins(); }

void GameConstants::SetCOIN_COUNTER(int value) { Wallet::Instance().SetCoins(value); }

bool GameConstants::ACTIVE_TOURNAMENT() { return engine::Prefs::GetInt(GamePrefs::TOURNAMENT_START, 0) != 0; }

void GameConstants::SetACTIVE_TOURNAMENT(bool value) {
    engine::Prefs::SetInt(GamePrefs::TOURNAMENT_START, value ? 1 : 0);
}

bool GameConstants::FINISH_TOURNAMENT() { return engine::Prefs::GetInt(GamePrefs::TOURNAMENT_FINISH, 0) != 0; }

void GameConstants::SetFINISH_TOURNAMENT(bool value) {
    engine::Prefs::SetInt(GamePrefs::TOURNAMENT_FINISH, value ? 1 : 0);
}

GameConstants::GAME_MODE GameConstants::gameMode() {
    // The stored integer is cast without a range check, so a value such as 7 comes back equal to
    // none of the three enumerators.
    return static_cast<GAME_MODE>(engine::Prefs::GetInt(GamePrefs::GAME_MODE, static_cast<int>(GAME_MODE::NORMAL)));
}

void GameConstants::SetgameMode(GAME_MODE value) {
    engine::Prefs::SetInt(GamePrefs::GAME_MODE, static_cast<int>(value));
}

float GameConstants::TIME_TO_LOADING_ADVERTINSING() { return engine::Random::Range(0.5f, 1.0f); }

// The integer arguments matter: they draw whole numbers with 300 excluded, whereas float
// arguments, as in the loading time above, draw fractions and include the upper bound.
float GameConstants::PUSH_FORCE_TORQUE_FOR_CUBE_TORNADO() { return static_cast<float>(engine::Random::Range(200, 300)); }
