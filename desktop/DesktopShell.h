#pragma once
// The desktop program around the game loop: the window and its GL context, SDL input into the
// engine, the 3D pass and the UI pass over it, the audio output and screenshots. The app's loops
// (playing, or the driver in a window) call it once per frame.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "desktop/gfx/SceneRenderer.h"
#include "desktop/gfx/Screenshot.h"
#include "desktop/window/SdlInput.h"
#include "desktop/window/Window.h"

namespace desktop {

class DeferredAudioOutput;
class DeveloperPanel;
class FontSet;
class UiRenderer;

class DesktopShell {
public:
    struct Options {
        bool vsync = true;
        bool hidden = false;  // no window on screen (benchmarks)
        bool audio = true;
        bool referenceSize = false;  // see Window::Options
        // Called once the window and its context exist, before the renderer is made: work that
        // may run beside it starts here (nothing forks after this point).
        std::function<void()> windowOpened;
    };

    DesktopShell();
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // False (logged) when there is no display or no OpenGL 3.3; audio failing only silences. The
    // audio device opens beside the frames after the first one is shown.
    bool Open(const Options& options);

    // Handles the pending window events; with `feedInput` mouse, touch and keys reach the game,
    // and minimising the window pauses it as an app sent to the background. False once the
    // window was closed.
    bool PumpEvents(bool feedInput);
    // Draws the current state of the scene, 3D then UI, into the back buffer.
    void Draw();
    void Present();
    // Draws the frame and writes it as a PNG; false with `error` when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    FramePixels ReadFrame();

    Window& window() { return window_; }
    const SceneRenderer::Stats& stats() const { return scene_->stats(); }

private:
    Window window_;
    SdlInput input_;
    std::shared_ptr<FontSet> fonts_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<DeveloperPanel> panel_;
    std::shared_ptr<DeferredAudioOutput> audio_;  // the game's output once installed
    bool paused_ = false;  // minimised: the game was told it is in the background
};

}  // namespace desktop
