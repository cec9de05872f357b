/*
 * Translates SDL mouse, touch and key events into the engine's input queues. HandleEvent converts
 * positions to screen pixels and calls Press, Move or Release, which track the held fingers and
 * pass the change to Queue. Queue appends to the current Runtime's touch list, so a Runtime must
 * exist by then. SetSizes has to follow each change of window size, and EndEvents must come after
 * the frame's events, as it decides from them which fingers were still.
 */
#include "desktop/window/SdlInput.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Runtime.h"

namespace desktop {

void SdlInput::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
    // Sizes are raised to at least 1 so the scales never divide by zero.
    windowH_ = std::max(1, windowH);
    drawableW_ = std::max(1, drawableW);
    drawableH_ = std::max(1, drawableH);
    scaleX_ = static_cast<float>(drawableW_) / static_cast<float>(std::max(1, windowW));
    scaleY_ = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
}

engine::Vector2 SdlInput::ToScreen(float windowX, float windowY) const {
    // Window y runs down and screen y up. With a 720 x 1280 window and a 1440 x 2560 drawable,
    // (10, 0) becomes (20, 2560).
    return {windowX * scaleX_, (static_cast<float>(windowH_) - windowY) * scaleY_};
}

engine::Vector2 SdlInput::NormalizedToScreen(float x, float y) const {
    // Touch positions come as fractions from the top left, so the window size plays no part: (0.5,
    // 0.25) on 1440 x 2560 is (720, 1920).
    return {x * static_cast<float>(drawableW_), (1.0f - y) * static_cast<float>(drawableH_)};
}

void SdlInput::Queue(int finger, engine::TouchPhase phase, engine::Vector2 position) {
    auto& queue = engine::Runtime::Current().input.queuedTouches;
    if (phase == engine::TouchPhase::Moved) {
        // A move not yet taken by a frame is replaced rather than followed by another.
        for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
            if (it->fingerId != finger) continue;
            if (it->phase == engine::TouchPhase::Moved) {
                it->position = position;
                return;
            }
            // The finger's newest entry is not a move, so the search ends and the move is
            // appended. Going further back could change a move from before a release and mix up
            // two presses.
            break;
        }
    }
    queue.push_back({finger, position, phase});
}

void SdlInput::Press(int finger, engine::Vector2 screen) {
    // A second press without a release first cancels the old one where it last was, so each Began
    // is closed before the next. The position is passed by value, which matters because Release
    // erases the entry.
    if (isDown(finger)) Release(finger, fingers_[finger].position, true);
    fingers_[finger] = Finger{screen, true};
    Queue(finger, engine::TouchPhase::Began, screen);
}

void SdlInput::Move(int finger, engine::Vector2 screen) {
    auto it = fingers_.find(finger);
    // Mouse motion with no button held ends here, as finger 0 is then not in the map.
    if (it == fingers_.end()) return;
    it->second.position = screen;
    it->second.reported = true;
    Queue(finger, engine::TouchPhase::Moved, screen);
}

void SdlInput::Release(int finger, engine::Vector2 screen, bool canceled) {
    auto it = fingers_.find(finger);
    // An unknown finger is ignored, so the button-up that follows a press cancelled by focus loss
    // queues nothing.
    if (it == fingers_.end()) return;
    fingers_.erase(it);
    Queue(finger, canceled ? engine::TouchPhase::Canceled : engine::TouchPhase::Ended, screen);
}

void SdlInput::Key(engine::KeyCode key) { engine::Input::QueueKey(key); }

void SdlInput::EndEvents() {
    auto& queue = engine::Runtime::Current().input.queuedTouches;
    for (auto& [fingerId, finger] : fingers_) {
        // clang 14 cannot capture a structured binding yet; a plain copy it can.
        const int id = fingerId;
        // Looks at the queue as well as the flag: a touch left from an earlier round that no frame
        // has taken already speaks for this finger, and a Stationary would be a second entry.
        bool pending = std::any_of(queue.begin(), queue.end(), [id](const engine::Touch& t) { return t.fingerId == id; });
        if (!finger.reported && !pending) queue.push_back({id, finger.position, engine::TouchPhase::Stationary});
        finger.reported = false;
    }
}

int SdlInput::FingerFor(std::int64_t sdlFinger, bool create) {
    auto it = sdlFingers_.find(sdlFinger);
    if (it != sdlFingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not in use, from 1: finger 0 is the mouse.
    int id = 1;
    while (std::any_of(sdlFingers_.begin(), sdlFingers_.end(), [id](const auto& p) { return p.second == id; })) ++id;
    // With ids 1 and 3 taken, a new finger gets 2. FINGERUP frees the id again.
    sdlFingers_[sdlFinger] = id;
    return id;
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also send a touch as mouse events marked SDL_TOUCH_MOUSEID; letting them
            // through would report one touch twice, as finger 0 and as its own finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Press(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Move(0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Release(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_FINGERDOWN:
            Press(FingerFor(e.tfinger.fingerId, true), NormalizedToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION: {
            int id = FingerFor(e.tfinger.fingerId, false);
            if (id >= 0) Move(id, NormalizedToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            int id = FingerFor(e.tfinger.fingerId, false);
            if (id >= 0) Release(id, NormalizedToScreen(e.tfinger.x, e.tfinger.y));
            // Erased only after Release has used the id.
            sdlFingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_WINDOWEVENT:
            // A window that loses the pointer mid-drag would leave finger 0 held for ever.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && isDown(0)) Release(0, fingers_[0].position, true);
            return false;
        case SDL_KEYDOWN: {
            // Holding a key queues it once; repeats count as handled, even for keys not listed
            // below.
            if (e.key.repeat) return true;
            std::optional<engine::KeyCode> key;
            switch (e.key.keysym.sym) {
                case SDLK_a: key = engine::KeyCode::A; break;
                case SDLK_s: key = engine::KeyCode::S; break;
                case SDLK_d: key = engine::KeyCode::D; break;
                case SDLK_p: key = engine::KeyCode::P; break;
                case SDLK_SPACE: key = engine::KeyCode::Space; break;
                case SDLK_ESCAPE: key = engine::KeyCode::Escape; break;
                case SDLK_HOME: key = engine::KeyCode::Home; break;
                case SDLK_AC_BACK: key = engine::KeyCode::Escape; break;
                // Leaves before Key is reached, so the optional is always set when it is read.
                default: return false;
            }
            Key(*key);
            return true;
        }
        default: return false;
    }
}

}  // namespace desktop
