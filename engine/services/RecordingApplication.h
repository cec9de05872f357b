#pragma once
// Test double of the application: a platform and a reachability chosen by the test, and a record
// of every address opened and every quit.
#include <string>
#include <vector>

#include "engine/services/Application.h"

namespace engine {

class RecordingApplication : public Application {
public:
    explicit RecordingApplication(RuntimePlatform platform = RuntimePlatform::LinuxPlayer) : platform_(platform) {}

    RuntimePlatform platform() const override { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

    // Applies the same check as the real application; refused addresses are not recorded.
    bool OpenURL(std::string_view url) override;
    void Quit() override { ++quitCount; }
    int targetFrameRate() const override { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int sleepTimeout() const override { return sleepTimeout_; }
    void SetSleepTimeout(int seconds) override { sleepTimeout_ = seconds; }
    NetworkReachability internetReachability() const override { return reachability; }

    std::vector<std::string> openedUrls;
    int quitCount = 0;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;

private:
    RuntimePlatform platform_;
    int targetFrameRate_ = DEFAULT_FRAME_RATE;
    int sleepTimeout_ = SYSTEM_SETTING;
};

}  // namespace engine
