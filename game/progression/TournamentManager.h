#pragma once
// The weekly tournament's surface used by the gameplay scene. Filled in by the tournament work.
#include "engine/core/Behaviour.h"

class TournamentManager : public engine::Behaviour {
public:
    // Null until a scene places the manager; set when it starts.
    static inline TournamentManager* instance = nullptr;

    // A cube of POINTS_WIN_TOURNAMENT was made while a tournament runs.
    void Win();

    void Start() override;
    void OnDestroy() override;
};
