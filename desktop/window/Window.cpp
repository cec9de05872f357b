/*
 * Owns the SDL window and its OpenGL 3.3 core context, from choosing a size that suits the display
 * to swapping buffers. Open comes first; until it succeeds the other calls that act on the window
 * do nothing. RefreshSize keeps both the window size and the drawable size in pixels, which differ
 * on high-density displays, and passes the pixels on to engine::Screen. Each path that changes the
 * size ends in it.
 */
#include "desktop/window/Window.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace desktop {

Window::~Window() {
    // The context goes before its window and the window before the video subsystem. Each step has
    // its own check, so an Open that stopped halfway is undone only as far as it got.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (initedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::FitPortrait(int displayW, int displayH, int& width, int& height) {
    const int W = engine::Screen::REFERENCE_WIDTH, H = engine::Screen::REFERENCE_HEIGHT;
    // Leave room for the title bar and the window's frame: the usable area excludes only panels.
    const int maxH = static_cast<int>(static_cast<float>(displayH) * 0.92f);
    const int maxW = static_cast<int>(static_cast<float>(displayW) * 0.92f);
    // Takes the smaller of the height that fits and the height the width allows. With a 720 x 1280
    // reference, a 1920 x 1080 area gives limits of 1766 x 993 and so 558 x 993. The minimums win
    // over the fit.
    height = std::max(MIN_HEIGHT, std::min(maxH, maxW * H / W));
    // Multiplies before dividing, as W / H in whole numbers would be 0 for a portrait shape.
    width = std::max(MIN_WIDTH, height * W / H);
}

bool Window::Open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error(std::string("window: no video device (") + SDL_GetError() + ")");
        return false;
    }
    initedVideo_ = true;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int width = engine::Screen::REFERENCE_WIDTH, height = engine::Screen::REFERENCE_HEIGHT;
    SDL_Rect usable;
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const bool fits = known && usable.w >= width && usable.h >= height;
    // The reference size stays when it was asked for and fits, or when the display's bounds cannot
    // be read.
    if (known && !(options.referenceSize && fits)) FitPortrait(usable.w, usable.h, width, height);
    if (options.referenceSize && known && !fits)
        engine::Log::Warn("window: the display has no room for " + std::to_string(width) + "x" + std::to_string(height) +
                          "; the window is smaller, so screen pixels differ from a headless run's");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        engine::Log::Error(std::string("window: cannot open a window (") + SDL_GetError() + ")");
        return false;
    }
    SDL_SetWindowMinimumSize(window_, MIN_WIDTH, MIN_HEIGHT);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Logged before the window is destroyed, since a later SDL call may replace the error
        // text.
        engine::Log::Error(std::string("window: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(window_);
        // Cleared so the destructor does not destroy it a second time.
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // Adaptive vsync where there is one, plain vsync else; the loop caps the rate either way.
    if (options.vsync) {
        // -1 asks for adaptive vsync and fails where the driver has none.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    RefreshSize();
    if (options.referenceSize && fits && (drawableW_ != width || drawableH_ != height)) {
        // A high-density display: the window in points so that its pixels are the reference ones.
        SDL_SetWindowSize(window_, std::max(MIN_WIDTH, width * windowW_ / std::max(1, drawableW_)),
                          std::max(MIN_HEIGHT, height * windowH_ / std::max(1, drawableH_)));
        RefreshSize();
    }
    engine::Log::Info(std::string("window: ") + std::to_string(windowW_) + "x" + std::to_string(windowH_) + ", drawable " +
                      std::to_string(drawableW_) + "x" + std::to_string(drawableH_) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Window::RefreshSize() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    // The screen size belongs to a Runtime, so it is set only when there is one; a window opened
    // earlier needs another refresh afterwards.
    if (engine::Runtime::HasCurrent()) engine::Screen::SetSize(drawableW_, drawableH_);
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        RefreshSize();
        return true;
    }
    // Repeats are left out, or holding F11 would flip the mode over and over.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        ToggleFullscreen();
        return true;
    }
    return false;
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    const bool leaving = fullscreen_;
    // Saved before the switch, because the RefreshSize at the end overwrites the current size with
    // the fullscreen one.
    if (!leaving) {
        windowedW_ = windowW_;
        windowedH_ = windowH_;
    }
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::Warn(std::string("window: fullscreen toggle failed (") + SDL_GetError() + ")");
        // The flag was flipped ahead of the call, so a failure flips it back to match the window's
        // real state.
        fullscreen_ = !fullscreen_;
    } else if (leaving && windowedW_ > 0) {
        // Without a window manager nothing gives the window its old size back.
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
    }
    RefreshSize();
}

void Window::Resize(int width, int height) {
    if (!window_) return;
    // Leaves fullscreen first so the new size goes to a normal window; it is in window units, not
    // pixels.
    if (fullscreen_) ToggleFullscreen();
    SDL_SetWindowSize(window_, std::max(width, MIN_WIDTH), std::max(height, MIN_HEIGHT));
    RefreshSize();
}

void Window::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace desktop
