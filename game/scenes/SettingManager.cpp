#include "game/scenes/SettingManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameConstants.h"
#include "game/play/CubeTemplate.h"
#include "game/scenes/SettingBlock.h"
#include "game/ui/GenericButtonTween.h"

SettingManager* SettingManager::instance = nullptr;

void SettingManager::Awake() { instance = this; }

void SettingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SettingManager::Start() {
    if (developBtn) developBtn->SetActive(developer);
    if (!developer) return;
    if (!mainCamera) mainCamera = engine::Camera::main();
    const engine::Transform* cam = mainCamera ? &mainCamera->gameObject().transform() : nullptr;
    const auto bind = [](SettingBlock* block, std::function<void()> left, std::function<void()> right, float value) {
        if (block) block->SetMethod(std::move(left), std::move(right), value);
    };
    bind(cameraY, [this] { MoveCamera({0.0f, -1.0f, 0.0f}); }, [this] { MoveCamera({0.0f, 1.0f, 0.0f}); },
         cam ? cam->position().y : 0.0f);
    bind(cameraZ, [this] { MoveCamera({0.0f, 0.0f, -1.0f}); }, [this] { MoveCamera({0.0f, 0.0f, 1.0f}); },
         cam ? cam->position().z : 0.0f);
    bind(cameraRot, [this] { RotCamera({-1.0f, 0.0f, 0.0f}); }, [this] { RotCamera({1.0f, 0.0f, 0.0f}); },
         cam ? cam->rotation().x : 0.0f);
    bind(cubeForce, [this] { VelocityCube(-1.0f); }, [this] { VelocityCube(1.0f); },
         GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE);
    bind(cubeGravity, [this] { GravityCube(-1.0f); }, [this] { GravityCube(1.0f); },
         cubeTemplate ? cubeTemplate->mass : 0.0f);
    bind(cubeUpForce, [this] { ForceCube(-1.0f); }, [this] { ForceCube(1.0f); }, GameConstants::UP_FORCE_STRENGTH_FOR_CUBE);
    bind(cubePush, [this] { PushForce(-1.0f); }, [this] { PushForce(1.0f); }, GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE);
    bind(cubeTimePush, [this] { TimePush(-0.1f); }, [this] { TimePush(0.1f); }, GameConstants::TIME_TO_PUSH);
}

void SettingManager::MoveCamera(const engine::Vector3& move) {
    if (!mainCamera) return;
    engine::Transform& t = mainCamera->gameObject().transform();
    t.SetPosition(t.position() + t.rotation() * move);
}

void SettingManager::RotCamera(const engine::Vector3& move) {
    if (!mainCamera) return;
    engine::Transform& t = mainCamera->gameObject().transform();
    t.SetRotation(t.rotation() * engine::Euler(move));
}

void SettingManager::VelocityCube(float velocity) { GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE += velocity; }
void SettingManager::ForceCube(float force) { GameConstants::UP_FORCE_STRENGTH_FOR_CUBE += force; }
void SettingManager::PushForce(float push) { GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE += push; }
void SettingManager::TimePush(float push) { GameConstants::TIME_TO_PUSH += push; }

void SettingManager::GravityCube(float gravity) {
    if (!cubeTemplate) return;
    cubeTemplate->mass = std::max(MIN_CUBE_MASS, cubeTemplate->mass + gravity);
}

void SettingManager::ChangeSprite(engine::Image& spriteRenderer) {
    if (cloudSprites.empty()) return;
    spriteRenderer.sprite = cloudSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cloudSprites.size())))];
}

void SettingManager::ChangeTime(GenericButtonTween& tween) { tween.duration = static_cast<float>(engine::Random::Range(30, 70)); }

std::array<std::pair<const char*, SettingBlock*>, 8> SettingManager::Blocks() const {
    return {{{"cameraY", cameraY},
             {"cameraZ", cameraZ},
             {"cameraRot", cameraRot},
             {"cubeForce", cubeForce},
             {"cubeGravity", cubeGravity},
             {"cubeUpForce", cubeUpForce},
             {"cubePush", cubePush},
             {"cubeTimePush", cubeTimePush}}};
}

std::array<float, 8> SettingManager::CurrentValues() const {
    const engine::Transform* cam = mainCamera ? &mainCamera->gameObject().transform() : nullptr;
    return {cam ? cam->position().y : 0.0f,
            cam ? cam->position().z : 0.0f,
            cam ? cam->rotation().x : 0.0f,
            GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE,
            cubeTemplate ? cubeTemplate->mass : 0.0f,
            GameConstants::UP_FORCE_STRENGTH_FOR_CUBE,
            GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE,
            GameConstants::TIME_TO_PUSH};
}

namespace {

engine::Button& MakeButton(const std::string& name, engine::Transform& parent, const std::string& label,
                           const engine::Vector2& position, const engine::Vector2& size) {
    engine::GameObject& obj = engine::UI::CreateRect(name, parent.gameObject().transform());
    auto& rt = *obj.GetComponent<engine::RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    obj.AddComponent<engine::Image>().color = engine::Color{0.15f, 0.15f, 0.2f, 0.85f};
    engine::GameObject& text = engine::UI::CreateRect("Text", obj.transform());
    text.GetComponent<engine::RectTransform>()->StretchToParent();
    auto& t = text.AddComponent<engine::Text>(label);
    t.fontSize = 28;
    return obj.AddComponent<engine::Button>();
}

}  // namespace

SettingManager& SettingManager::Create(engine::Transform& canvas, bool developer, engine::Camera* camera,
                                       std::shared_ptr<CubeTemplateSettings> cubeTemplate) {
    engine::GameObject& root = engine::UI::CreateRect("SettingManager", canvas);
    root.GetComponent<engine::RectTransform>()->StretchToParent();

    // A small button in the top-left corner, under the safe area of the score.
    engine::Button& open = MakeButton("DevelopButton", root.transform(), "调试", {0.0f, 0.0f}, {96.0f, 56.0f});
    auto& openRt = *open.gameObject().GetComponent<engine::RectTransform>();
    openRt.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    openRt.pivot = {0.0f, 1.0f};
    openRt.anchoredPosition = {16.0f, -200.0f};

    engine::GameObject& panel = engine::UI::CreateRect("SettingPanel", root.transform());
    panel.GetComponent<engine::RectTransform>()->StretchToParent();
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;

    SettingManager& manager = root.AddComponent<SettingManager>();
    manager.developer = developer;
    manager.developBtn = &open.gameObject();
    manager.mainCamera = camera;
    manager.cubeTemplate = std::move(cubeTemplate);
    open.onClick.AddListener([&manager] { manager.panelOpen = !manager.panelOpen; });

    SettingBlock* SettingManager::*slots[] = {&SettingManager::cameraY,     &SettingManager::cameraZ,
                                             &SettingManager::cameraRot,   &SettingManager::cubeForce,
                                             &SettingManager::cubeGravity, &SettingManager::cubeUpForce,
                                             &SettingManager::cubePush,    &SettingManager::cubeTimePush};
    const auto names = manager.Blocks();
    for (std::size_t i = 0; i < names.size(); ++i) {
        engine::GameObject& row = engine::UI::CreateRect(names[i].first, panel.transform());
        auto& rowRt = *row.GetComponent<engine::RectTransform>();
        rowRt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rowRt.sizeDelta = {420.0f, 64.0f};
        rowRt.anchoredPosition = {0.0f, -300.0f - 72.0f * static_cast<float>(i)};
        SettingBlock& block = row.AddComponent<SettingBlock>();
        block.btnLeft = &MakeButton("Left", row.transform(), "-", {-170.0f, 0.0f}, {80.0f, 60.0f});
        block.btnRight = &MakeButton("Right", row.transform(), "+", {170.0f, 0.0f}, {80.0f, 60.0f});
        engine::GameObject& value = engine::UI::CreateRect("Value", row.transform());
        value.GetComponent<engine::RectTransform>()->sizeDelta = {240.0f, 60.0f};
        block.valueTex = &value.AddComponent<engine::Text>();
        manager.*slots[i] = &block;
    }
    return manager;
}

void SettingManager::Describe(nlohmann::json& out) const {
    out["developer"] = developer;
    out["panelOpen"] = panelOpen;
    nlohmann::json blocks = nlohmann::json::object();
    nlohmann::json current = nlohmann::json::object();
    const auto now = CurrentValues();
    const auto named = Blocks();
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (named[i].second) blocks[named[i].first] = named[i].second->value;
        current[named[i].first] = now[i];
    }
    out["blocks"] = blocks;
    out["current"] = current;
}
