#pragma once
// The platform's games service: achievement progress, leaderboard scores, its own screens and the
// local user's sign-in. Reached through Services::gamesService(). Completion callbacks run on the
// main thread, possibly before the call returns.
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class GamesService {
public:
    using Completion = std::function<void(bool success)>;

    virtual ~GamesService() = default;

    virtual void Authenticate(Completion done) = 0;
    virtual bool isAuthenticated() const = 0;

    // `percent` 100.0 completes the achievement. An empty `done` is allowed.
    virtual void ReportProgress(std::string_view achievementId, double percent, Completion done) = 0;
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) = 0;

    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

}  // namespace engine
