/*
 * Plays a pop on the preview: it drops to 0.6 of its size and springs back to full over half a
 * second.
 */
#include "game/frontend/ElementDataSkin.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ElementDataSkin::BuySkin() {
    if (!preview) return;
    // Ends an earlier pop first, so two tweens never drive the same scale.
    engine::Tween::Kill(preview->transform(), true);
    preview->transform().SetLocalScale(engine::Vector3(0.6f));
    engine::Tween::Scale(preview->transform(), engine::Vector3(1.0f), 0.5f).SetEase(engine::Ease::OutBack);
}
