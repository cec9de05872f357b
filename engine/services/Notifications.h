#pragma once
// The device's local-notification service. Reached through Services::notifications().
//
// As on the phones, a request under an identifier that is already pending replaces the pending
// one, and a notification for a channel that was never registered is dropped (with a log line).
#include <string_view>
#include <vector>

#include "engine/services/LocalNotification.h"
#include "engine/services/NotificationChannel.h"
#include "engine/services/ScheduledNotification.h"

namespace engine {

class Notifications {
public:
    virtual ~Notifications() = default;

    // Registering a channel id again replaces its settings.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // A fire time in the past is kept as it is; the device shows such a notification at once.
    virtual void Schedule(const LocalNotification& notification, std::string_view channelId, int id) = 0;
    // An identifier with nothing pending is ignored.
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;

    // In the order of their requests.
    virtual std::vector<ScheduledNotification> Pending() const = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;
};

}  // namespace engine
