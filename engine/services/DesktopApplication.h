#pragma once
// The desktop program as an application: addresses go to the desktop's opener program (xdg-open,
// or open on macOS) started directly with the address as its only argument.
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/services/Application.h"

namespace engine {

class DesktopApplication : public Application {
public:
    // `opener`: the program that opens addresses, looked up on PATH.
    explicit DesktopApplication(std::string opener = DefaultOpener());
    ~DesktopApplication() override;

    RuntimePlatform platform() const override;
    bool OpenURL(std::string_view url) override;
    void Quit() override;
    int targetFrameRate() const override { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int sleepTimeout() const override { return sleepTimeout_; }
    void SetSleepTimeout(int seconds) override { sleepTimeout_ = seconds; }
    // Reachable when some network interface other than loopback is up.
    NetworkReachability internetReachability() const override;

    static std::string DefaultOpener();

private:
    void ReapOpeners();

    std::string opener_;
    std::vector<pid_t> openers_;  // started and not yet reaped
    int targetFrameRate_ = DEFAULT_FRAME_RATE;
    int sleepTimeout_ = SYSTEM_SETTING;
};

}  // namespace engine
