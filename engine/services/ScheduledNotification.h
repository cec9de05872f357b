#pragma once
// A notification waiting in the service under its identifier and channel.
#include <string>

#include "engine/services/LocalNotification.h"

namespace engine {

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    LocalNotification notification;

    bool operator==(const ScheduledNotification&) const = default;
};

}  // namespace engine
