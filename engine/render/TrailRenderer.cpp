/*
 * Keeps a trail's points oldest first: each LateUpdate drops the aged ones, then adds a new head
 * or refreshes the old one.
 */
#include "engine/render/TrailRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    // Done before the emitting check, so a trail that stops emitting still fades away.
    std::erase_if(points_, [&](const TrailPoint& p) { return now - p.time > static_cast<double>(time); });
    if (!emitting) return;
    const Vector3 here = transform().position();
    // Distance is measured from the last stored point, so slow movement adds up: at 0.04 a frame
    // and a minimum of 0.1, the third frame adds a point.
    if (points_.empty() || Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
    else
        points_.back().time = now;  // the head stays fresh while the object rests
}

void TrailRenderer::Describe(nlohmann::json& out) const {
    out["emitting"] = emitting;
    out["points"] = points_.size();
}

}  // namespace engine
