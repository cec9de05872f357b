/*
 * Holds the shared part of the legal text dialogs: BindButtons connects the close button and
 * OnShow fills and sizes the text. Both find their objects by name, through closeName_ and
 * contentName_, and a missing one costs a warning and the rest of that step. Content() and
 * Height() supply the text and its length on screen.
 */
#include "game/frontend/LegalTextDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/PrivacyPolicyTool.h"

void LegalTextDialog::BindButtons() {
    engine::GameObject* close = engine::GameObject::Find(closeName_);
    // An object without a Button component is treated like a missing object.
    engine::Button* button = close ? close->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Warn(ToString() + ": 找不到 / no close button " + closeName_);
        return;
    }
    button->onClick.AddListener([this] { OnClickClose(); });
}

void LegalTextDialog::OnShow() {
    // Loading comes before Content() and Height() are asked, and is requested on every show.
    PrivacyPolicyTool::LoadUserAgreement();
    engine::GameObject* label = engine::GameObject::Find(contentName_);
    if (!label) {
        engine::Log::Warn(ToString() + ": 找不到 / no text label " + contentName_);
        return;
    }
    if (auto* text = label->GetComponent<engine::Text>()) text->text = Content();
    // One height serves both the label and its parent, so the scroll range matches the text.
    const float height = static_cast<float>(Height());
    engine::RectTransform::Of(*label).sizeDelta = {PrivacyPolicyTool::TEXT_WIDTH, height};
    // The scrolled content spans the whole text, at its parent's width.
    if (engine::Transform* parent = label->transform().parent())
        engine::RectTransform::Of(parent->gameObject()).sizeDelta = {0.0f, height};
}
