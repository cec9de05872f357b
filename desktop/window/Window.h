#pragma once
// The game's one window and its OpenGL 3.3 core context. Portrait at the 720×1280 aspect, as large
// as fits the display, resizable, F11 toggles fullscreen. All
// drawing sizes come from the drawable size, which is larger than the window on high-DPI screens.
#include <string>

struct SDL_Window;
union SDL_Event;

namespace desktop {

class Window {
public:
    struct Options {
        std::string title = "Vextor";
        bool vsync = true;
        bool hidden = false;  // never shown (benchmarks)
        // The reference 720x1280 pixels exactly, as a headless run's screen, where the display
        // has room for them (the driver: a script's pixels then mean what they mean headless).
        bool referenceSize = false;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current; false (logged) when either cannot be had.
    bool Open(const Options& options);
    bool isOpen() const { return window_ != nullptr; }

    // Window events: resizes update the drawable size, F11 toggles fullscreen. True when it took
    // the event.
    bool HandleEvent(const SDL_Event& event);
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Leaves full screen and asks for a window of `width` × `height` (at least the minimum size);
    // the new size shows once the window system has answered (see RefreshSize).
    void Resize(int width, int height);
    static constexpr int MIN_WIDTH = 180, MIN_HEIGHT = 320;

    void Present();
    // Drawing-surface size in pixels (the viewport and Screen size).
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    // Window size in the units SDL reports mouse positions in.
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    void RefreshSize();

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    // The window size chosen for a display whose usable area is `displayW` × `displayH`.
    static void FitPortrait(int displayW, int displayH, int& width, int& height);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0;
    int windowedW_ = 0, windowedH_ = 0;  // the size before going full screen
    bool fullscreen_ = false;
    bool initedVideo_ = false;
};

}  // namespace desktop
