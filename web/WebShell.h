#pragma once
// The page around the game loop, as DesktopShell is the window around it: the WebGL 2 context on
// the page's canvas, sized to the viewport at the device's pixel ratio; touches (every finger) and
// the mouse into the engine through the desktop's pointer mapping; the 3D pass and the UI pass;
// the page going out of sight (web/pre.js tells it) as the app sent to the background.
#include <map>
#include <memory>
#include <string>

#include "desktop/gfx/Screenshot.h"
#include "desktop/window/SdlInput.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace desktop {
class FontSet;
class SceneRenderer;
class UiRenderer;
}  // namespace desktop

namespace vextor::web {

class WebShell {
public:
    static constexpr const char* CANVAS = "#canvas";

    WebShell();
    ~WebShell();
    WebShell(const WebShell&) = delete;
    WebShell& operator=(const WebShell&) = delete;

    // False (logged) when the page has no WebGL 2 or the renderer cannot start. Without
    // `feedInput` (the driver's page) touches, the mouse and hiding the page do not reach the game,
    // as a driven window takes only the driver's input.
    bool Open(bool feedInput);
    // Follows the viewport: a new CSS size or pixel ratio resizes the canvas and the screen. True
    // when it changed.
    bool FollowViewport();
    // Queues the frame's held fingers (call once per frame, before it runs).
    void EndEvents() { input_.EndEvents(); }
    void Draw();
    desktop::FramePixels ReadFrame();

    // Visibility of the page: hidden pauses the game (which saves), shown resumes it.
    void SetHidden(bool hidden);

    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }

    // The events as the page delivers them (public for the C callbacks).
    bool OnTouch(int type, const EmscriptenTouchEvent& e);
    bool OnMouse(int type, const EmscriptenMouseEvent& e);
    // A drag that leaves the page with the button held must not leave finger 0 down for ever.
    void CancelMouse();

private:
    engine::Vector2 ToScreen(double cssX, double cssY) const;
    int FingerFor(long identifier, bool create);

    int context_ = 0;
    std::shared_ptr<desktop::FontSet> fonts_;
    std::unique_ptr<desktop::SceneRenderer> scene_;
    std::unique_ptr<desktop::UiRenderer> ui_;
    desktop::SdlInput input_;
    std::map<long, int> fingers_;  // the page's touch identifiers → finger ids from 1 (0 is the mouse)
    engine::Vector2 lastMouse_{0.0f};
    double cssW_ = 0, cssH_ = 0, ratio_ = 0;
    int drawableW_ = 0, drawableH_ = 0;
    bool hidden_ = false;
    bool feedInput_ = true;
};

}  // namespace vextor::web
