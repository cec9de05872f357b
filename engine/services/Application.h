#pragma once
// What the device offers the game as an application: which platform it runs on, opening an
// address in the system's browser or store, quitting, the frame-rate and screen-sleep settings and
// whether the network can be reached. Reached through Services::application().
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // Values of SetSleepTimeout besides a number of seconds.
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;
    // Let the device choose (the shell then runs at the display's rate).
    static constexpr int DEFAULT_FRAME_RATE = -1;

    virtual ~Application() = default;

    virtual RuntimePlatform platform() const = 0;
    bool isAndroid() const { return platform() == RuntimePlatform::Android; }

    // Hands `url` to the system's browser or store application, never through a shell. Only
    // well-formed http, https and mailto addresses are passed on; anything else is refused with a
    // log line. True when the address was handed over.
    virtual bool OpenURL(std::string_view url) = 0;
    // Ends the program after the current frame.
    virtual void Quit() = 0;

    virtual int targetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int sleepTimeout() const = 0;
    virtual void SetSleepTimeout(int seconds) = 0;

    virtual NetworkReachability internetReachability() const = 0;

    // The check OpenURL applies: scheme http, https or mailto, something after it, no blanks or
    // control characters, at most 2048 bytes.
    static bool IsOpenableUrl(std::string_view url);
};

}  // namespace engine
