#include "app/WindowLoop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/Driver.h"
#include "app/DriverError.h"
#include "app/FramePacer.h"
#include "app/HeadlessLoop.h"
#include "desktop/DesktopShell.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace vextor {
namespace {

// Larger than any display, small enough that a typo cannot ask for a framebuffer of gigabytes.
constexpr int MAX_WINDOW_SIDE = 8192;

}  // namespace

WindowLoop::WindowLoop(HeadlessLoop& loop) : loop_(loop), shell_(std::make_unique<desktop::DesktopShell>()) {}

WindowLoop::~WindowLoop() {
    loop_.afterFrame = nullptr;
    if (!frameLogFile_.empty()) WriteFrameLog();
}

void WindowLoop::LogFramesTo(std::filesystem::path file) {
    frameLogFile_ = std::move(file);
    // Two hours at 60 Hz without growing in a frame.
    presents_.reserve(432000);
}

void WindowLoop::PresentFrame() {
    shell_->Present();
    const auto now = std::chrono::steady_clock::now();
    if (!firstShown_) {
        firstShown_ = true;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - opened_).count();
        engine::Log::Info("window: first frame shown " + std::to_string(ms) + " ms after the window began to open");
    }
    if (!frameLogFile_.empty()) presents_.push_back(now);
}

void WindowLoop::WriteFrameLog() const {
    std::FILE* out = std::fopen(frameLogFile_.c_str(), "w");
    if (!out) {
        engine::Log::Warn("vextor: cannot write the frame log " + frameLogFile_.string() + " (" + std::strerror(errno) + ")");
        return;
    }
    using Ms = std::chrono::duration<double, std::milli>;
    std::fputs("frame,ms,interval_ms\n", out);
    for (std::size_t i = 0; i < presents_.size(); ++i) {
        const double at = Ms(presents_[i] - opened_).count();
        const double interval = Ms(presents_[i] - (i ? presents_[i - 1] : opened_)).count();
        std::fprintf(out, "%zu,%.3f,%.3f\n", i, at, interval);
    }
    if (std::fclose(out) != 0) engine::Log::Warn("vextor: the frame log " + frameLogFile_.string() + " was not fully written");
}

bool WindowLoop::Open(bool forDriver, std::function<void()> windowOpened) {
    desktop::DesktopShell::Options options;
    options.windowOpened = std::move(windowOpened);
    // The driver's frames are not real time: waiting for the display would only slow it down.
    options.vsync = !forDriver;
    // The headless screen's size, so one seed and one request script play the same game in both.
    options.referenceSize = forDriver;
    opened_ = std::chrono::steady_clock::now();
    return shell_->Open(options);
}

void WindowLoop::Play(const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    engine::Runtime& runtime = loop_.runtime();
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(loop_.frameSeconds()));
    auto last = Clock::now();
    FramePacer pacer(frame, last);
    while (!stop.load() && !runtime.quitRequested()) {
        if (!shell_->PumpEvents(true)) {
            runtime.RequestQuit();
            break;
        }
        const auto now = Clock::now();
        // A stall (a dragged window, a breakpoint) must not come back as one huge step; the cap is
        // the runtime's own game-time cap, so there is one such number.
        const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0,
                                     static_cast<double>(runtime.time.maximumDeltaTime));
        last = now;
        runtime.Frame(dt);
        shell_->Draw();
        std::this_thread::sleep_until(pacer.ShowAt(Clock::now()));
        PresentFrame();
    }
}

void WindowLoop::Drive(Driver& driver, std::istream& in, std::ostream& out) {
    engine::Runtime& runtime = loop_.runtime();
    loop_.afterFrame = [this, &runtime] {
        if (!shell_->PumpEvents(false)) runtime.RequestQuit();
        // The driver's keys reach the game, not the window's event queue; F11 is the window's.
        if (engine::Input::GetKeyDown(engine::KeyCode::F11)) shell_->window().ToggleFullscreen();
        shell_->Draw();
        PresentFrame();
    };
    driver.Add("screenshot", [this](Driver&, const DriverRequest& r) -> nlohmann::json {
        const std::string file = r.String("file");
        if (file.empty()) throw DriverError("field \"file\" must not be empty");
        std::string error;
        if (!shell_->SaveScreenshot(file, error)) throw DriverError(error);
        return nullptr;
    });
    driver.Add("window", [this](Driver&, const DriverRequest& r) -> nlohmann::json {
        const int width = static_cast<int>(r.Integer("width", desktop::Window::MIN_WIDTH, MAX_WINDOW_SIDE));
        const int height = static_cast<int>(r.Integer("height", desktop::Window::MIN_HEIGHT, MAX_WINDOW_SIDE));
        desktop::Window& window = shell_->window();
        window.Resize(width, height);
        // The window system answers a resize with events; the frame drawn after them has the new size.
        shell_->PumpEvents(false);
        shell_->Draw();
        PresentFrame();
        return {{"width", window.windowWidth()},
                {"height", window.windowHeight()},
                {"drawableWidth", window.drawableWidth()},
                {"drawableHeight", window.drawableHeight()}};
    });
    // The scene as loaded, before any request.
    shell_->PumpEvents(false);
    shell_->Draw();
    PresentFrame();
    driver.Run(in, out);
    loop_.afterFrame = nullptr;
}

}  // namespace vextor
