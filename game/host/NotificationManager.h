#pragma once
// The game's local reminders: a series inviting the player to beat the last best score, renewed
// whenever that score is known, and a reminder for the weekly tournament.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/services/NotificationChannel.h"

class NotificationManager : public engine::Behaviour {
public:
    // The manager created last.
    static inline NotificationManager* instance = nullptr;

    // The score reminders are 1000, 1100, ... 2300: one identifier each, because a request under a
    // pending identifier replaces it and a shared one would leave only the last reminder.
    static constexpr int SCORE_NOTIFICATION_ID = 1000;
    static constexpr int SCORE_NOTIFICATION_STEP = 100;
    static constexpr int TOURNAMENT_NOTIFICATION_ID = 1001;
    static constexpr const char* CHANNEL_ID = "default_channel";
    static constexpr const char* SMALL_ICON = "icon_0";
    static constexpr const char* LARGE_ICON = "icon_1";

    engine::NotificationChannel defaultNotificationChannel;

    // Replaces the score reminders: one every HOURS_TO_SEND_NOTIFICATION hours over
    // DAY_LIMIT_TO_SEND_NOTIFICATION days, quoting `score`.
    void SendNotification(const std::string& score);
    // The tournament reminder at `fireTime`, past or not.
    void SendTournament(const engine::DateTime& fireTime);

    // Identifier of the score reminder `index` (0 fires first).
    static constexpr int ScoreNotificationId(int index) { return SCORE_NOTIFICATION_ID + index * SCORE_NOTIFICATION_STEP; }
    static int ScoreNotificationCount();

    // When created: becomes the instance and registers the channel.
    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;
};
