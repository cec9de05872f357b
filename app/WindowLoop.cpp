#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/Driver.h"
#include "app/DriverError.h"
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

WindowLoop::~WindowLoop() { loop_.afterFrame = nullptr; }

bool WindowLoop::Open(bool forDriver) {
    desktop::DesktopShell::Options options;
    // The driver's frames are not real time: waiting for the display would only slow it down.
    options.vsync = !forDriver;
    // The headless screen's size, so one seed and one request script play the same game in both.
    options.referenceSize = forDriver;
    return shell_->Open(options);
}

void WindowLoop::Play(const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    engine::Runtime& runtime = loop_.runtime();
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(loop_.frameSeconds()));
    auto last = Clock::now();
    auto next = last;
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
        shell_->Present();
        next += frame;
        const auto after = Clock::now();
        if (next < after - frame * 4) next = after;
        std::this_thread::sleep_until(next);
    }
}

void WindowLoop::Drive(Driver& driver, std::istream& in, std::ostream& out) {
    engine::Runtime& runtime = loop_.runtime();
    loop_.afterFrame = [this, &runtime] {
        if (!shell_->PumpEvents(false)) runtime.RequestQuit();
        // The driver's keys reach the game, not the window's event queue; F11 is the window's.
        if (engine::Input::GetKeyDown(engine::KeyCode::F11)) shell_->window().ToggleFullscreen();
        shell_->Draw();
        shell_->Present();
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
        shell_->Present();
        return {{"width", window.windowWidth()},
                {"height", window.windowHeight()},
                {"drawableWidth", window.drawableWidth()},
                {"drawableHeight", window.drawableHeight()}};
    });
    // The scene as loaded, before any request.
    shell_->PumpEvents(false);
    shell_->Draw();
    shell_->Present();
    driver.Run(in, out);
    loop_.afterFrame = nullptr;
}

}  // namespace vextor
