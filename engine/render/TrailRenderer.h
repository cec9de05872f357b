#pragma once
// A fading ribbon behind a moving object. The trail writes down its object's world position at the
// end of each frame while emitting and forgets points older than `time` seconds of game time; the
// shell draws the ribbon through them. Enabling the trail starts it afresh, so a reused object
// does not draw a streak from where it was last time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct TrailPoint {
    Vector3 position{0.0f};
    double time = 0.0;  // game time it was written down
};

class TrailRenderer : public Component {
public:
    float time = 0.4f;               // seconds a point lives
    float width = 0.5f;              // at the head; the ribbon narrows to 0 at the tail
    Color color = Color::White();    // at the head; alpha fades to 0 at the tail
    float minVertexDistance = 0.1f;  // a new point only after moving this far
    bool emitting = true;

    const std::vector<TrailPoint>& points() const { return points_; }
    void Clear() { points_.clear(); }

    void OnEnable() override;
    void LateUpdate() override;
    void Describe(nlohmann::json& out) const override;

private:
    std::vector<TrailPoint> points_;
};

}  // namespace engine
