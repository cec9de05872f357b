#include "game/frontend/LegalTextDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/frontend/PrivacyPolicyTool.h"

void LegalTextDialog::Awake() {
    Zephyn::EventManager::Instance().RegisterClientEventListener(kind_, this);
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
    gameObject().SetActive(false);
}

void LegalTextDialog::OnDestroy() { Zephyn::EventManager::Instance().UnRegisterClientEventListener(kind_, this); }

void LegalTextDialog::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    if (type != kind_ || isShown()) return;
    gameObject().SetActive(true);
    show();
}

bool LegalTextDialog::isShown() const { return gameObject().activeSelf(); }

void LegalTextDialog::show() {
    engine::Log::Info("show");
    PrivacyPolicyTool::LoadUserAgreement();
    if (engine::GameObject* label = engine::GameObject::Find(contentName_)) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            text->text = Content();
            text->alignment = engine::TextAnchor::UpperLeft;
        }
        const float height = static_cast<float>(Height());
        engine::RectTransform& rect = engine::RectTransform::Of(*label);
        rect.sizeDelta = {PrivacyPolicyTool::TEXT_WIDTH, height};
        if (engine::Transform* parent = label->transform().parent()) {
            engine::RectTransform& content = engine::RectTransform::Of(parent->gameObject());
            content.sizeDelta = {0.0f, height};
        }
    } else {
        engine::Log::Warn("LegalTextDialog: 找不到 " + contentName_ + " / no text label");
    }
    if (closeBound_) return;
    if (engine::GameObject* close = engine::GameObject::Find(closeName_)) {
        if (auto* button = close->GetComponent<engine::Button>()) {
            button->onClick.AddListener([this] { OnClickClose(); });
            closeBound_ = true;
        }
    }
}

void LegalTextDialog::OnClickClose() { gameObject().SetActive(false); }

void LegalTextDialog::Describe(nlohmann::json& out) const { out["height"] = Height(); }
