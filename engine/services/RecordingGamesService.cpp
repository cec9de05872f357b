/*
 * Completions run synchronously, inside the call that receives them and after it is recorded, so a
 * callback already sees the new state. An empty completion is skipped.
 */
#include "engine/services/RecordingGamesService.h"

namespace engine {

void RecordingGamesService::Authenticate(Completion done) {
    ++authenticateCalls;
    // A failed attempt leaves an earlier sign-in standing.
    if (authenticateSucceeds) authenticated = true;
    if (done) done(authenticateSucceeds);
}

void RecordingGamesService::ReportProgress(std::string_view achievementId, double percent, Completion done) {
    progress.push_back({std::string(achievementId), percent});
    if (done) done(reportsSucceed);
}

void RecordingGamesService::ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) {
    scores.push_back({score, std::string(leaderboardId)});
    if (done) done(reportsSucceed);
}

}  // namespace engine
