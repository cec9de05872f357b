#pragma once
// Touches into the UI, once per frame as the frame takes them (Subsystem::TouchesTaken), for every
// source alike: the window's mouse and fingers, the driver's touches, tests. A finger that goes
// down on an active UI element (UI::RaycastTop) belongs to the interface until it lifts: each of its
// touches is marked overUI, so the scene behind never sees it. The first finger down while no
// other is held is the pointer: its touches press, drag and release as UI::Press, Drag and Release.
// Internal to engine/ui; made by the first canvas.
#include <set>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine::ui_detail {

class TouchRouting : public Subsystem {
public:
    void TouchesTaken(std::vector<Touch>& touches) override;
    void SceneUnloaded() override;

private:
    std::set<int> onUI_;  // fingers that went down on the interface and have not lifted
    int pointer_ = -1;    // the finger the press routing follows
};

}  // namespace engine::ui_detail
