#include "engine/ui/detail/TouchRouting.h"

#include "engine/ui/UI.h"

namespace engine::ui_detail {

void TouchRouting::TouchesTaken(std::vector<Touch>& touches) {
    for (Touch& touch : touches) {
        const int finger = touch.fingerId;
        switch (touch.phase) {
            case TouchPhase::Began:
                // A finger id is unique among live touches: one that begins again never lifted.
                if (finger == pointer_) UI::CancelPress();
                if (UI::PointerOverUI(touch.position))
                    onUI_.insert(finger);
                else
                    onUI_.erase(finger);
                if (pointer_ < 0 || finger == pointer_) {
                    pointer_ = finger;
                    UI::Press(touch.position);
                }
                break;
            case TouchPhase::Moved:
                if (finger == pointer_) UI::Drag(touch.position);
                break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (finger == pointer_) {
                    pointer_ = -1;
                    if (touch.phase == TouchPhase::Ended)
                        UI::Release(touch.position);
                    else
                        UI::CancelPress();
                }
                break;
        }
        touch.overUI = onUI_.count(finger) != 0;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) onUI_.erase(finger);
    }
}

void TouchRouting::SceneUnloaded() {
    // The press was on a control of the scene that went; the fingers themselves are still down.
    UI::CancelPress();
}

}  // namespace engine::ui_detail
