/*
 * Logs each request first and then hands it to the shared schedule rules, so the log also holds
 * requests the schedule turns down, such as one for an unknown channel.
 */
#include "engine/services/RecordingNotifications.h"

namespace engine {

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    // A registration has no notification id, so 0 fills the field.
    requests.push_back({Request::Kind::RegisterChannel, 0, channel.id, {}});
    schedule_.RegisterChannel(channel);
}

void RecordingNotifications::Schedule(const LocalNotification& notification, std::string_view channelId, int id) {
    requests.push_back({Request::Kind::Schedule, id, std::string(channelId), notification});
    schedule_.Schedule(notification, channelId, id);
}

void RecordingNotifications::Cancel(int id) {
    requests.push_back({Request::Kind::Cancel, id, {}, {}});
    schedule_.Cancel(id);
}

void RecordingNotifications::CancelAll() {
    requests.push_back({Request::Kind::CancelAll, 0, {}, {}});
    schedule_.CancelAll();
}

}  // namespace engine
