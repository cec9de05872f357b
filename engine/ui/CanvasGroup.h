#pragma once
// Opacity and input switches for a whole UI subtree. Groups multiply down the hierarchy: an
// element's alpha is the product of the alphas of the enabled groups on it and its parents, and it
// is interactable (blocks raycasts) only while every such group is. ignoreParentGroups stops the
// walk at this group.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
