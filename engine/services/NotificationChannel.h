#pragma once
// A channel of local notifications: the group under which the device lists and configures them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 0 none, 2 low, 3 default, 4 high
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 0;  // -1 secret, 0 private, 1 public

    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace engine
