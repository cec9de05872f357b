#include "game/progression/TournamentManager.h"

#include "engine/core/Log.h"

void TournamentManager::Start() { instance = this; }

void TournamentManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The payout and the result panel belong to the tournament work; until then a win is only logged.
void TournamentManager::Win() { engine::Log::Info("比赛胜利 / tournament won"); }
