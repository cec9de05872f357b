#pragma once
// The game in a window. Playing, frames follow the wall clock (capped at --fps, vsync where the
// display has it) and the mouse, touches and keys are the player's. Driven, the frames are the
// driver's fixed-length frames as headless, each one drawn and presented, and only the driver's
// input reaches the game; `screenshot` writes the current frame as a PNG, `window` resizes the
// window, and the driver's F11 toggles full screen as the player's does.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

namespace desktop {
class DesktopShell;
}

namespace vextor {

class Driver;
class HeadlessLoop;

class WindowLoop {
public:
    explicit WindowLoop(HeadlessLoop& loop);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Opens the window; false (logged) when there is no display or no OpenGL 3.3. `windowOpened`
    // runs once the window and its context exist, before the renderer is made.
    bool Open(bool forDriver, std::function<void()> windowOpened = {});
    void Play(const std::atomic<bool>& stop);
    // Adds the window's commands to `driver` and runs it on `in`/`out`.
    void Drive(Driver& driver, std::istream& in, std::ostream& out);

    desktop::DesktopShell& shell() { return *shell_; }

    // Keeps the time of every presented frame and writes them to `file` when the loop goes: one
    // CSV row per frame, milliseconds since the window began to open and since the previous present.
    void LogFramesTo(std::filesystem::path file);

private:
    void PresentFrame();
    void WriteFrameLog() const;

    HeadlessLoop& loop_;
    std::unique_ptr<desktop::DesktopShell> shell_;
    std::filesystem::path frameLogFile_;
    std::chrono::steady_clock::time_point opened_;
    std::vector<std::chrono::steady_clock::time_point> presents_;
    bool firstShown_ = false;
};

}  // namespace vextor
