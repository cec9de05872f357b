#pragma once
// The bookkeeping shared by every notification service: registered channels and pending requests,
// with the replace-by-identifier rule, and their JSON form.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/NotificationChannel.h"
#include "engine/services/ScheduledNotification.h"

namespace engine {

class NotificationSchedule {
public:
    // Far more than the game ever schedules (a handful of reminders on one channel); a saved
    // schedule beyond these is no schedule of ours and is refused before anything is built.
    static constexpr std::size_t MAX_TEXT_BYTES = 1 << 20;
    static constexpr std::size_t MAX_CHANNELS = 64;
    static constexpr std::size_t MAX_PENDING = 1024;

    void RegisterChannel(const NotificationChannel& channel);
    // False (logged) when the channel is unknown and nothing was scheduled.
    bool Schedule(const LocalNotification& notification, std::string_view channelId, int id);
    // True when something was pending under `id`.
    bool Cancel(int id);
    // True when anything was pending.
    bool CancelAll();

    const std::vector<ScheduledNotification>& pending() const { return pending_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    // {"channels":[...],"pending":[...]}
    std::string ToJson() const;
    // Nothing (logged with `origin`) when the text is not a schedule of this shape; a schedule is
    // taken whole or not at all.
    static std::optional<NotificationSchedule> FromJson(std::string_view text, std::string_view origin);

private:
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> pending_;
};

}  // namespace engine
