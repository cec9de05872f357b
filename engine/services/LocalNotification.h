#pragma once
// One local notification as the game asks for it; settings not listed keep the service's defaults.
#include <string>

#include "engine/core/Clock.h"

namespace engine {

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;  // local clock

    bool operator==(const LocalNotification&) const = default;
};

}  // namespace engine
