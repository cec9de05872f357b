/*
 * Decides whether a control can be used now, worked out afresh on each call from the control, its
 * object and its canvas groups.
 */
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

// The control's own switch, which can be true while IsInteractable is false.
void Selectable::Describe(nlohmann::json& out) const { out["interactable"] = interactable; }

}  // namespace engine
