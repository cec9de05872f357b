/*
 * Checks the games service used where no player can sign in: it answers each completion with
 * failure but records the reports it was given. The tests read those records back through
 * reports(), oldest first, and check that old ones make way once the limit is reached.
 */
#include "engine/services/DesktopGamesService.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::DesktopGamesService;
using Kind = DesktopGamesService::Report::Kind;

TEST(DesktopGamesService, NobodySignsInAndEveryReportCompletesAsFailed) {
    DesktopGamesService service;
    int calls = 0, successes = 0;
    auto done = [&](bool ok) {
        ++calls;
        successes += ok;
    };
    service.Authenticate(done);
    service.ReportProgress("achievement_cube_512", 100.0, done);
    service.ReportScore(4096, "leaderboard_high_score", done);
    service.ReportProgress("achievement_killer", 100.0, nullptr);  // an empty completion is allowed
    EXPECT_FALSE(service.isAuthenticated());
    // Authenticate and the first two reports were given the callback; the last report had none to
    // call.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(successes, 0);

    // Also three, but counted differently: the report without a completion is recorded, and
    // signing in is not a report.
    ASSERT_EQ(service.reports().size(), 3u);
    EXPECT_EQ(service.reports()[0].kind, Kind::Progress);
    EXPECT_EQ(service.reports()[0].id, "achievement_cube_512");
    EXPECT_EQ(service.reports()[0].percent, 100.0);
    EXPECT_EQ(service.reports()[1].kind, Kind::Score);
    EXPECT_EQ(service.reports()[1].score, 4096);
    EXPECT_TRUE(engine::Log::Contains("leaderboard_high_score"));
}

TEST(DesktopGamesService, KeepsOnlyTheMostRecentReports) {
    DesktopGamesService service;
    for (int i = 0; i < 300; ++i) service.ReportScore(i, "board", nullptr);
    ASSERT_EQ(service.reports().size(), DesktopGamesService::REPORT_LIMIT);
    // The oldest are dropped first. With a limit of 100, for example, scores 200 to 299 would
    // remain.
    EXPECT_EQ(service.reports().front().score, 300 - static_cast<int>(DesktopGamesService::REPORT_LIMIT));
    EXPECT_EQ(service.reports().back().score, 299);
}

}  // namespace
