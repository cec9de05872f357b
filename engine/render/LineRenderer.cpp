/*
 * Converts the line's points to world space on request, caching nothing, so a moved object yields
 * new points on the next call.
 */
#include "engine/render/LineRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> world;
    world.reserve(positions.size());
    for (const Vector3& p : positions) world.push_back(transform().TransformPoint(p));
    return world;
}

void LineRenderer::Describe(nlohmann::json& out) const {
    // Starting from an explicit array makes a line without points report [] instead of null.
    nlohmann::json points = nlohmann::json::array();
    for (const Vector3& p : WorldPositions()) points.push_back({p.x, p.y, p.z});
    out["positions"] = std::move(points);
    out["width"] = width;
}

}  // namespace engine
