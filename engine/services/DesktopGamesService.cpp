/*
 * Stands in for a games service by keeping a bounded record of the reports and answering each
 * completion with false before the call returns.
 */
#include "engine/services/DesktopGamesService.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void DesktopGamesService::Authenticate(Completion done) {
    // Calling an empty std::function throws, hence the test.
    if (done) done(false);
}

void DesktopGamesService::ReportProgress(std::string_view achievementId, double percent, Completion done) {
    Log::Info("Games service (desktop, not sent): achievement " + std::string(achievementId) + " " +
              std::to_string(percent) + "%");
    // Stored before the callback runs, so a callback that looks at reports() finds this one.
    Keep({Report::Kind::Progress, std::string(achievementId), percent, 0});
    if (done) done(false);
}

void DesktopGamesService::ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) {
    Log::Info("Games service (desktop, not sent): score " + std::to_string(score) + " on " +
              std::string(leaderboardId));
    Keep({Report::Kind::Score, std::string(leaderboardId), 0.0, score});
    if (done) done(false);
}

void DesktopGamesService::ShowAchievementsUI() { Log::Info("Games service (desktop): no achievements screen"); }

void DesktopGamesService::ShowLeaderboardUI() { Log::Info("Games service (desktop): no leaderboard screen"); }

void DesktopGamesService::Keep(Report report) {
    // Makes room first, so the size stays within the limit: with 256 kept, the next report pushes
    // out the oldest.
    if (reports_.size() >= REPORT_LIMIT) reports_.erase(reports_.begin());
    reports_.push_back(std::move(report));
}

}  // namespace engine
