#pragma once
// Test double of the notification service: the same schedule rules as the device, and a log of
// every request in the order made.
#include <string>
#include <vector>

#include "engine/services/NotificationSchedule.h"
#include "engine/services/Notifications.h"

namespace engine {

class RecordingNotifications : public Notifications {
public:
    struct Request {
        enum class Kind { RegisterChannel, Schedule, Cancel, CancelAll };
        Kind kind;
        int id = 0;                      // Schedule, Cancel
        std::string channel;             // RegisterChannel, Schedule
        LocalNotification notification;  // Schedule
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification, std::string_view channelId, int id) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Pending() const override { return schedule_.pending(); }
    std::vector<NotificationChannel> Channels() const override { return schedule_.channels(); }

    std::vector<Request> requests;

private:
    NotificationSchedule schedule_;
};

}  // namespace engine
