#pragma once
// Test double of the games service: records every call; the test chooses whether the user is
// signed in and what the completions report.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/GamesService.h"

namespace engine {

class RecordingGamesService : public GamesService {
public:
    struct Progress {
        std::string id;
        double percent;
        bool operator==(const Progress&) const = default;
    };
    struct Score {
        std::int64_t score;
        std::string leaderboard;
        bool operator==(const Score&) const = default;
    };

    void Authenticate(Completion done) override;
    bool isAuthenticated() const override { return authenticated; }
    void ReportProgress(std::string_view achievementId, double percent, Completion done) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) override;
    void ShowAchievementsUI() override { ++achievementsShown; }
    void ShowLeaderboardUI() override { ++leaderboardShown; }

    std::vector<Progress> progress;
    std::vector<Score> scores;
    int authenticateCalls = 0;
    int achievementsShown = 0;
    int leaderboardShown = 0;

    bool authenticated = false;
    bool authenticateSucceeds = true;  // Authenticate then sets `authenticated`
    bool reportsSucceed = true;
};

}  // namespace engine
