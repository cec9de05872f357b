#pragma once
// Every canvas of a runtime, so finding the layers to draw and hit-test walks the canvases rather
// than every object of the scene (a launch's hit test ran over the whole field). A canvas joins as
// it is made and leaves as it is freed. Internal to engine/ui.
#include <algorithm>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {
class Canvas;
}

namespace engine::ui_detail {

class CanvasLayers : public Subsystem {
public:
    void Add(Canvas* canvas) { canvases_.push_back(canvas); }
    void Remove(Canvas* canvas) { std::erase(canvases_, canvas); }
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace engine::ui_detail
