/*
 * Combines the canvas groups on an object and its ancestors into one alpha and two flags. The
 * three Effective queries share one upward walk and differ only in how they fold in each group;
 * with no enabled group they return 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Calls fn on each enabled group from the object up, until one ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group's ignoreParentGroups has no effect either.
            if (!g->enabled()) continue;
            fn(*g);
            // Stopping waits until the other groups on this object have been counted.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Alphas multiply: 0.5 under 0.5 gives 0.25. NaN would pass through clamp, so non-finite
        // values become 0.
        alpha *= std::isfinite(g.alpha) ? std::clamp(g.alpha, 0.0f, 1.0f) : 0.0f;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.interactable; });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts; });
    return result;
}

void CanvasGroup::Describe(nlohmann::json& out) const {
    // The group's own raw values, unclamped and without its parents.
    out["alpha"] = alpha;
    out["interactable"] = interactable;
    out["blocksRaycasts"] = blocksRaycasts;
}

}  // namespace engine
