/*
 * Checks how reminders are scheduled, with a fixed clock and a recording service in place of the
 * device's. A best score becomes a series of fourteen reminders, and a tournament date becomes a
 * single one under an identifier of its own. Both kinds go through the same service and channel,
 * so the tests also check that replacing one kind leaves the other alone. The clock and the
 * service have to be in place before the manager is made, because it registers its channel on
 * creation.
 */
#include "game/host/NotificationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/RecordingNotifications.h"
#include "engine/services/Services.h"

namespace {

using engine::DateTime;
using engine::Services;
using Request = engine::RecordingNotifications::Request;

// Fire times are computed from the current time, so the expected dates below hold only for this
// fixed start.
const DateTime NOW{2026, 12, 22, 20, 0, 0};

class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::Set(NOW);
        // Services takes ownership; the raw pointer is for looking at the recorded requests and is
        // not used after Reset in TearDown.
        service = &Services::Use(std::make_unique<engine::RecordingNotifications>());
        manager = &engine::GameObject::Create("NotificationManager").AddComponent<NotificationManager>();
    }
    void TearDown() override {
        Services::Reset();
        engine::Clock::UseSystemTime();
    }

    // Leaves out the tournament reminder by its identifier, so the series can be counted while
    // both kinds are pending.
    std::vector<engine::ScheduledNotification> ScoreReminders() const {
        std::vector<engine::ScheduledNotification> out;
        for (const auto& p : service->Pending())
            if (p.id != NotificationManager::TOURNAMENT_NOTIFICATION_ID) out.push_back(p);
        return out;
    }

    engine::Runtime rt;
    engine::RecordingNotifications* service = nullptr;
    NotificationManager* manager = nullptr;
};

TEST_F(Reminders, TheManagerRegistersTheDefaultChannelWhenCreated) {
    EXPECT_EQ(NotificationManager::instance, manager);
    engine::NotificationChannel expected;
    expected.id = "default_channel";
    expected.name = "Default Channel";
    expected.description = "2048";
    expected.importance = 3;
    expected.lockScreenVisibility = 0;
    EXPECT_EQ(service->Channels(), std::vector<engine::NotificationChannel>{expected});
    EXPECT_EQ(manager->defaultNotificationChannel, expected);
}

TEST_F(Reminders, ABestScoreSchedulesAReminderEveryTwelveHoursForAWeek) {
    manager->SendNotification("4096");
    auto pending = ScoreReminders();
    ASSERT_EQ(pending.size(), 14u) << "each reminder has an identifier of its own, so none replaces another";
    std::set<int> ids;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const auto& p = pending[i];
        ids.insert(p.id);
        EXPECT_EQ(p.channel, "default_channel");
        EXPECT_EQ(p.notification.title, "嘿，你！");
        EXPECT_EQ(p.notification.text, "尝试击败你的最后一个分数 : 4096");
        EXPECT_EQ(p.notification.smallIcon, "icon_0");
        EXPECT_EQ(p.notification.largeIcon, "icon_1");
        // Reminder i fires (i + 1) * 12 hours from now: the first after 12 hours, the fourteenth
        // after 168, which is 29 December at 20:00.
        EXPECT_EQ(p.notification.fireTime, NOW.AddSeconds(std::int64_t(i + 1) * 12 * 3600)) << i;
    }
    EXPECT_EQ(ids.size(), 14u);
    EXPECT_FALSE(ids.count(NotificationManager::TOURNAMENT_NOTIFICATION_ID));
    EXPECT_EQ(pending.front().id, NotificationManager::SCORE_NOTIFICATION_ID);
    EXPECT_EQ(pending.back().notification.fireTime, (DateTime{2026, 12, 29, 20, 0, 0}));
}

TEST_F(Reminders, ANewBestReplacesTheWholeSeries) {
    manager->SendNotification("100");
    manager->SendTournament({2026, 12, 25, 12, 0, 0});
    // Drops the record of the earlier requests, so the search below sees only what the second
    // score sends.
    service->requests.clear();
    engine::Clock::Set({2026, 12, 23, 8, 0, 0});
    manager->SendNotification("250");

    // Every reminder of the first series is cancelled before the first of the new one is asked for.
    std::size_t firstSchedule = 0;
    while (firstSchedule < service->requests.size() && service->requests[firstSchedule].kind != Request::Kind::Schedule)
        ++firstSchedule;
    std::set<int> cancelled;
    for (std::size_t i = 0; i < firstSchedule; ++i) cancelled.insert(service->requests[i].id);
    // Each identifier pending now must be among those cancelled before the first Schedule;
    // cancelling later would remove new reminders instead of old ones.
    for (const auto& p : ScoreReminders()) EXPECT_TRUE(cancelled.count(p.id)) << p.id;

    auto pending = ScoreReminders();
    ASSERT_EQ(pending.size(), 14u);
    for (const auto& p : pending) EXPECT_EQ(p.notification.text, "尝试击败你的最后一个分数 : 250");
    // 08:00 plus 12 hours: the new series counts from the new time, not from the first score.
    EXPECT_EQ(pending.front().notification.fireTime, (DateTime{2026, 12, 23, 20, 0, 0}));
    EXPECT_EQ(service->Pending().size(), 15u) << "the tournament reminder stays";
}

// 18 December lies four days before the fixed clock, yet the date is passed on unchanged. Both
// calls use identifier 1001, so one reminder remains.
TEST_F(Reminders, TheTournamentReminderKeepsItsTimeEvenInThePastAndReplacesTheLastOne) {
    manager->SendTournament({2026, 12, 25, 12, 0, 0});
    const DateTime past{2026, 12, 18, 12, 0, 0};
    manager->SendTournament(past);
    auto pending = service->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 1001);
    EXPECT_EQ(pending[0].channel, "default_channel");
    EXPECT_EQ(pending[0].notification.fireTime, past);
    EXPECT_EQ(pending[0].notification.title, "嘿，你！");
    EXPECT_EQ(pending[0].notification.text, "准备好开启Vextor之旅了吗？");
    EXPECT_EQ(pending[0].notification.smallIcon, "icon_0");
    EXPECT_EQ(pending[0].notification.largeIcon, "icon_1");
}

}  // namespace
