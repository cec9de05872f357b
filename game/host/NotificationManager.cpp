/*
 * Schedules the game's local reminders through the engine's notification service. Awake()
 * registers the channel under whose identifier both kinds of reminder are scheduled, so it belongs
 * before either Send call. Each new score cancels the whole earlier series and schedules a fresh
 * one counted from the present moment, while the tournament reminder keeps its own identifier
 * outside that series.
 */
#include "game/host/NotificationManager.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/services/LocalNotification.h"
#include "engine/services/Services.h"
#include "game/foundation/GameConstants.h"
#include "game/ui/UiTexts.h"

namespace {

engine::LocalNotification Reminder(std::string text, const engine::DateTime& fireTime) {
    return {UiTexts::Get("notify.title"), std::move(text), NotificationManager::SMALL_ICON, NotificationManager::LARGE_ICON, fireTime};
}

}  // namespace

// Two per day of the limit, so the series spans exactly those days while
// HOURS_TO_SEND_NOTIFICATION is 12.
int NotificationManager::ScoreNotificationCount() { return 2 * GameConstants::DAY_LIMIT_TO_SEND_NOTIFICATION; }

void NotificationManager::Awake() {
    instance = this;
    defaultNotificationChannel = engine::NotificationChannel{};
    defaultNotificationChannel.id = CHANNEL_ID;
    defaultNotificationChannel.name = "Default Channel";
    defaultNotificationChannel.description = "2048";
    defaultNotificationChannel.importance = 3;
    defaultNotificationChannel.lockScreenVisibility = 0;
    engine::Services::notifications().RegisterChannel(defaultNotificationChannel);
}

void NotificationManager::OnDestroy() {
    // A newer manager may already have taken the pointer, and then it must stay.
    if (instance == this) instance = nullptr;
}

void NotificationManager::SendNotification(const std::string& score) {
    engine::Notifications& service = engine::Services::notifications();
    for (int i = 0; i < ScoreNotificationCount(); ++i) service.Cancel(ScoreNotificationId(i));
    const engine::DateTime now = engine::Clock::Now();
    for (int i = 1; i <= ScoreNotificationCount(); ++i) {
        // Reminder i fires i intervals from now under index i - 1: the first waits one interval
        // and gets 1000, the second waits two and gets 1100.
        std::int64_t hours = std::int64_t{i} * GameConstants::HOURS_TO_SEND_NOTIFICATION;
        service.Schedule(Reminder(UiTexts::Get("notify.score", {{"score", score}}), now.AddSeconds(hours * 3600)), CHANNEL_ID,
                         ScoreNotificationId(i - 1));
    }
}

void NotificationManager::SendTournament(const engine::DateTime& fireTime) {
    engine::Services::notifications().Schedule(Reminder(UiTexts::Get("notify.tournament"), fireTime), CHANNEL_ID,
                                               TOURNAMENT_NOTIFICATION_ID);
}

void NotificationManager::Describe(nlohmann::json& out) const {
    out["channel"] = defaultNotificationChannel.id;
    out["pending"] = engine::Services::notifications().Pending().size();
}
