#pragma once
// Lasting achievements and the normal-mode best score, reported to the platform's games service.
// Reports are made on Android only and are never remembered: a condition that holds again is
// reported again. Results of the service are ignored.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "game/progression/Archivment.h"
#include "game/progression/ArchivmentUI.h"

class ArchivmentManager : public engine::Behaviour {
public:
    // The current gameplay scene's manager; set when it starts.
    static inline ArchivmentManager* instance = nullptr;

    // Games-service identifiers of this build.
    static constexpr const char* CUBE_512 = "achievement_cube_512";
    static constexpr const char* CUBE_1024 = "achievement_cube_1024";
    static constexpr const char* CUBE_2048 = "achievement_cube_2048";
    static constexpr const char* CUBE_4096 = "achievement_cube_4096";
    static constexpr const char* CUBE_8192 = "achievement_cube_8192";
    static constexpr const char* CUBE_16934 = "achievement_cube_16384";
    static constexpr const char* BOMBERMAN = "achievement_bomberman";
    static constexpr const char* KILLER = "achievement_killer";
    static constexpr const char* WIZARD = "achievement_wizard";
    static constexpr const char* SECOND_CHANCE = "achievement_second_chance";
    static constexpr const char* BROKEN_HEART = "achievement_broken_heart";
    static constexpr const char* WAVE_MASTER = "achievement_wave_master";
    static constexpr const char* ALL_TEXTURES = "achievement_all_textures";
    static constexpr const char* CARPENTER = "achievement_carpenter";
    static constexpr const char* HIGH_SCORE = "leaderboard_high_score";

    // Persisted event counters, never reset, and the counts past which they report.
    static constexpr const char* BOMBERMAN_COUNTER = "bomberman_counter";
    static constexpr int BOMBERMAN_COUNTER_LIMIT = 20;
    // The trailing blank is part of the stored key; installations already hold it under this name.
    static constexpr const char* BROKEN_COUNTER = "broken_heart_counter ";
    static constexpr int BROKEN_COUNTER_LIMIT = 20;
    static constexpr const char* CARPENTER_COUNTER = "carpenter_counter";
    static constexpr int CARPENTER_LIMIT = 20;
    static constexpr int KILLER_LIMIT = 3;
    static constexpr int WIZARD_LIMIT = 3;

    // The cube-value achievement of a merged value (512 … 16384), if there is one.
    void CubeCheckValue(int value);
    // Counts one event under `counter`; reports `ID` on every event past `limit`.
    void Counters(const std::string& ID, const std::string& counter, int limit);
    void DisplayAchivment(const std::string& ID);
    // The HIGH_SCORE leaderboard.
    void SetHighScore(int score);
    // DisplayAchivment for a signed-in player only.
    void UnlockAchievement(const std::string& ID);
    void ShowAchievementsUI();
    void ShowLeaderboardUI();

    void Start() override;
    // Each frame: the P key reports CUBE_2048 (a developer shortcut).
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    // The identifier CubeCheckValue reports for `value`, or nullptr.
    static const char* CubeAchievement(int value);

private:
    std::vector<Archivment> archivments;
    ArchivmentUI archivmentUI;
};
