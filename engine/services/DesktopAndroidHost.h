#pragma once
// No Android activity on the desktop: every call fails, so the bridge logs and drops it.
#include "engine/services/AndroidHost.h"

namespace engine {

class DesktopAndroidHost : public AndroidHost {
public:
    bool isPresent() const override { return false; }
    bool Call(std::string_view, int, std::string_view) override { return false; }
    std::optional<bool> CallBool(std::string_view) override { return std::nullopt; }
};

}  // namespace engine
