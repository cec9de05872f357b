#pragma once
// The desktop has no games service: nobody signs in, every report is logged and kept in memory
// (the developer panel and the driver can show them) and completes as failed.
#include <string>
#include <vector>

#include "engine/services/GamesService.h"

namespace engine {

class DesktopGamesService : public GamesService {
public:
    struct Report {
        enum class Kind { Progress, Score };
        Kind kind;
        std::string id;  // achievement or leaderboard
        double percent = 0.0;
        std::int64_t score = 0;
    };

    void Authenticate(Completion done) override;
    bool isAuthenticated() const override { return false; }
    void ReportProgress(std::string_view achievementId, double percent, Completion done) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    // The most recent reports, oldest first (at most REPORT_LIMIT).
    const std::vector<Report>& reports() const { return reports_; }
    static constexpr std::size_t REPORT_LIMIT = 256;

private:
    void Keep(Report report);
    std::vector<Report> reports_;
};

}  // namespace engine
