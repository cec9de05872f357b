/*
 * Runs the game's canvas in a browser page: it makes the WebGL context and the renderers, turns
 * touch and mouse events into presses on the game's screen, and draws the frames. Open must
 * succeed before anything can be drawn; it also registers the callbacks, which get the shell back
 * through their user pointer. Input and drawing share the sizes that FollowViewport keeps, so a
 * pointer position and the picture agree after a resize. With input feeding off, events and page
 * visibility leave the game alone.
 */
#include "web/WebShell.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "desktop/gfx/Gl.h"
#include "desktop/gfx/SceneRenderer.h"
#include "desktop/text/FontSet.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace vextor::web {
namespace {

// Larger than any phone's screen; a desktop browser on a huge monitor draws no more than this.
constexpr int MAX_SIDE = 4096;

// `shell` is the `this` that Open registered. The result tells the browser whether the event was
// consumed, which suppresses its default action.
EM_BOOL TouchCallback(int type, const EmscriptenTouchEvent* e, void* shell) {
    return static_cast<WebShell*>(shell)->OnTouch(type, *e);
}

EM_BOOL MouseCallback(int type, const EmscriptenMouseEvent* e, void* shell) {
    return static_cast<WebShell*>(shell)->OnMouse(type, *e);
}

// A window that loses focus may never see the button come up, so a held press is ended here.
EM_BOOL BlurCallback(int, const EmscriptenFocusEvent*, void* shell) {
    static_cast<WebShell*>(shell)->CancelMouse();
    return EM_FALSE;
}

}  // namespace

WebShell::WebShell() = default;

// The renderers go while their context still exists, and the UI goes first because its texture
// source points into the scene renderer.
WebShell::~WebShell() {
    ui_.reset();
    scene_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebShell::Open(bool feedInput) {
    feedInput_ = feedInput;
    // index.html has made the canvas's context with these attributes already, when it checked for
    // WebGL 2; keep the two alike.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    // The renderer draws with WebGL 2's core alone; turning on every extension the browser offers
    // costs the start tens of milliseconds.
    attributes.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(CANVAS, &attributes);
    // Failure comes back as zero or a negative number; storing 0 keeps the destructor from
    // destroying a context that was never made.
    if (context_ <= 0) {
        context_ = 0;
        engine::Log::Error("page: no WebGL 2 context on the canvas");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    // Sets the drawable size that WarmUp is given below.
    FollowViewport();
    // How long each part took, for the start's budget (logged below).
    const double t0 = emscripten_get_now();
    fonts_ = desktop::FontSet::Default();
    const double t1 = emscripten_get_now();
    scene_ = std::make_unique<desktop::SceneRenderer>(fonts_ ? fonts_->font() : nullptr);
    if (!scene_->Init()) return false;
    const double t2 = emscripten_get_now();
    ui_ = std::make_unique<desktop::UiRenderer>(fonts_);
    // The lambda holds a plain pointer, so `scene_` has to outlive `ui_`.
    ui_->SetTextureSource([scene = scene_.get()](std::uint64_t id) { return scene->TargetTexture(id); });
    ui_->WarmUp(drawableW_, drawableH_);
    const double t3 = emscripten_get_now();

    emscripten_set_touchstart_callback(CANVAS, this, EM_TRUE, TouchCallback);
    emscripten_set_touchmove_callback(CANVAS, this, EM_TRUE, TouchCallback);
    emscripten_set_touchend_callback(CANVAS, this, EM_TRUE, TouchCallback);
    emscripten_set_touchcancel_callback(CANVAS, this, EM_TRUE, TouchCallback);
    emscripten_set_mousedown_callback(CANVAS, this, EM_TRUE, MouseCallback);
    // Moves and the release are followed outside the canvas too, as a window keeps a drag.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, MouseCallback);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, MouseCallback);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, BlurCallback);
    const auto ms = [](double from, double to) { return std::to_string(std::lround(to - from)) + " ms"; };
    engine::Log::Info("page: " + std::to_string(drawableW_) + "x" + std::to_string(drawableH_) + " pixels at ratio " +
                      std::to_string(ratio_) + ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "; font " +
                      ms(t0, t1) + ", renderer " + ms(t1, t2) + ", UI " + ms(t2, t3));
    return true;
}

// Brings the canvas, the input and the game's screen to the page's present size and pixel ratio.
// Returns true when something changed, which tells a driven page to draw again.
bool WebShell::FollowViewport() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(CANVAS, &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    if (w == cssW_ && h == cssH_ && ratio == ratio_) return false;
    cssW_ = std::max(1.0, w);
    cssH_ = std::max(1.0, h);
    ratio_ = ratio > 0 ? ratio : 1.0;
    double scale = ratio_;
    // A huge viewport keeps its shape at fewer pixels.
    const double longest = std::max(cssW_, cssH_) * scale;
    // For example, 3000x2000 at ratio 2 would be 6000 pixels wide; the scale drops to about 1.365
    // and the canvas becomes 4096x2731.
    if (longest > MAX_SIDE) scale *= MAX_SIDE / longest;
    drawableW_ = std::max(1, static_cast<int>(std::lround(cssW_ * scale)));
    drawableH_ = std::max(1, static_cast<int>(std::lround(cssH_ * scale)));
    emscripten_set_canvas_element_size(CANVAS, drawableW_, drawableH_);
    input_.SetSizes(static_cast<int>(std::lround(cssW_)), static_cast<int>(std::lround(cssH_)), drawableW_, drawableH_);
    if (engine::Runtime::HasCurrent()) engine::Screen::SetSize(drawableW_, drawableH_);
    return true;
}

// Turns CSS pixels, with y down from the top, into drawable pixels with y up from the bottom. On a
// 400x300 canvas drawn at 800x600, (100, 50) becomes (200, 500).
engine::Vector2 WebShell::ToScreen(double cssX, double cssY) const {
    const double sx = drawableW_ / cssW_, sy = drawableH_ / cssH_;
    return {static_cast<float>(cssX * sx), static_cast<float>((cssH_ - cssY) * sy)};
}

// Gives each browser touch identifier a small finger number, the lowest one free from 1 up, as 0
// is the mouse. With fingers 1 and 2 down, lifting 1 makes the next touch 1 again. An unknown
// touch gives -1 unless `create` is set.
int WebShell::FingerFor(long identifier, bool create) {
    if (auto it = fingers_.find(identifier); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& p) { return p.second == id; })) ++id;
    fingers_[identifier] = id;
    return id;
}

bool WebShell::OnTouch(int type, const EmscriptenTouchEvent& e) {
    if (!feedInput_ || !engine::Runtime::HasCurrent()) return true;
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        // The event also lists fingers that are down but did nothing this time.
        if (!t.isChanged) continue;
        const engine::Vector2 at = ToScreen(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            input_.Press(FingerFor(t.identifier, true), at);
        } else if (const int id = FingerFor(t.identifier, false); id >= 0) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input_.Move(id, at);
            } else {
                input_.Release(id, at, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
                // Frees the number for the next touch, so it must follow the release that uses it.
                fingers_.erase(t.identifier);
            }
        }
    }
    // Taken: no scrolling, zooming or emulated mouse events from a touch.
    return true;
}

bool WebShell::OnMouse(int type, const EmscriptenMouseEvent& e) {
    if (!feedInput_ || !engine::Runtime::HasCurrent()) return false;
    // Only the main button plays. Moves are let through whatever their button field says.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e.button != 0) return false;
    // Window events carry page coordinates; the canvas fills the page from its top left.
    const engine::Vector2 at = ToScreen(static_cast<double>(e.targetX), static_cast<double>(e.targetY));
    lastMouse_ = at;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: input_.Press(0, at); return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // A move without a press is mere hovering and is left to the page.
            if (!input_.isDown(0)) return false;
            input_.Move(0, at);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!input_.isDown(0)) return false;
            input_.Release(0, at);
            return true;
        default: return false;
    }
}

// A blur event has no position, so the press is released as cancelled at the last place the mouse
// was seen.
void WebShell::CancelMouse() {
    if (engine::Runtime::HasCurrent() && input_.isDown(0)) input_.Release(0, lastMouse_, true);
}

void WebShell::SetHidden(bool hidden) {
    // Repeated reports of the same state are dropped, so the runtime is told only of real changes.
    if (!feedInput_ || hidden == hidden_) return;
    hidden_ = hidden;
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().SetApplicationPaused(hidden);
}

void WebShell::Draw() {
    // Before Open has made the renderer there is nothing to draw.
    if (!scene_) return;
    FollowViewport();
    // The scene goes first: the UI is laid over it and may show textures the scene renderer holds.
    scene_->Render(drawableW_, drawableH_);
    ui_->Draw(drawableW_, drawableH_);
}

// Draws again just before reading, because the browser may clear the canvas's buffer once it has
// shown a frame.
desktop::FramePixels WebShell::ReadFrame() {
    Draw();
    return desktop::Screenshot::Read(drawableW_, drawableH_);
}

}  // namespace vextor::web
