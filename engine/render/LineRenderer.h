#pragma once
// A flat line through a list of points, facing the camera; the aim guide of a waiting cube.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;  // in the object's local space unless useWorldSpace
    bool useWorldSpace = false;
    float width = 0.1f;              // world units
    Color color = Color::White();
    bool fadeOut = false;            // alpha falls to 0 towards the last point
    bool dashed = false;

    // The points in world space, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
