/*
 * Turns clicks on the panel's buttons into immediate changes of the camera, the launch constants
 * and the cube template's mass. Create builds the rows and fills in the manager's pointers, and
 * Start later binds each row to a pair of small lambdas, so the pointers must be set before Start
 * runs. A click goes from the button through its lambda to one of the change methods and never
 * back to the label. Describe therefore reports two sets of numbers: what the blocks show and what
 * the game uses now.
 */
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
#include "game/ui/UiLayout.h"

SettingManager* SettingManager::instance = nullptr;

void SettingManager::Awake() { instance = this; }

void SettingManager::OnDestroy() {
    // A newer panel may have become the instance before this one is destroyed; the check keeps the
    // old one from clearing it.
    if (instance == this) instance = nullptr;
}

void SettingManager::Start() {
    if (developBtn) developBtn->SetActive(developer);
    if (!developer) return;
    // The fallback has to come before `cam` is taken, because the three camera rows read their
    // starting values through it.
    if (!mainCamera) mainCamera = engine::Camera::main();
    const engine::Transform* cam = mainCamera ? &mainCamera->gameObject().transform() : nullptr;
    const auto bind = [](SettingBlock* block, std::function<void()> left, std::function<void()> right, float value) {
        if (block) block->SetMethod(std::move(left), std::move(right), value);
    };
    bind(cameraY, [this] { MoveCamera({0.0f, -1.0f, 0.0f}); }, [this] { MoveCamera({0.0f, 1.0f, 0.0f}); },
         cam ? cam->position().y : 0.0f);
    bind(cameraZ, [this] { MoveCamera({0.0f, 0.0f, -1.0f}); }, [this] { MoveCamera({0.0f, 0.0f, 1.0f}); },
         cam ? cam->position().z : 0.0f);
    // rotation() is a quaternion, so this is its x component and not an angle: a pure pitch of 60
    // degrees reads 0.5, the sine of 30. The steps themselves are in degrees.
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
    // The rotation turns the step from camera space into world space. With the camera pitched by
    // 30 degrees, one step of (0, 1, 0) changes the world position by about 0.87 in y and 0.5 in
    // z, so a cameraY click can alter z as well.
    t.SetPosition(t.position() + t.rotation() * move);
}

void SettingManager::RotCamera(const engine::Vector3& move) {
    if (!mainCamera) return;
    engine::Transform& t = mainCamera->gameObject().transform();
    // The new turn is multiplied on the right, which applies it in the camera's own frame; on the
    // left it would turn about the world axes.
    t.SetRotation(t.rotation() * engine::Euler(move));
}

// These four write shared constants and not members, so a change outlives this object.
void SettingManager::VelocityCube(float velocity) { GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE += velocity; }
void SettingManager::ForceCube(float force) { GameConstants::UP_FORCE_STRENGTH_FOR_CUBE += force; }
void SettingManager::PushForce(float push) { GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE += push; }
void SettingManager::TimePush(float push) { GameConstants::TIME_TO_PUSH += push; }

void SettingManager::GravityCube(float gravity) {
    if (!cubeTemplate) return;
    // The floor makes steps irreversible near zero: from a mass of 1, a step of -1 gives 0.01, and
    // the following +1 gives 1.01.
    cubeTemplate->mass = std::max(MIN_CUBE_MASS, cubeTemplate->mass + gravity);
}

void SettingManager::ChangeSprite(engine::Image& spriteRenderer) {
    // With no names there is no valid index to draw, so the image keeps its sprite.
    if (cloudSprites.empty()) return;
    // The upper bound is exclusive: three names give an index of 0, 1 or 2.
    spriteRenderer.sprite = cloudSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cloudSprites.size())))];
}

void SettingManager::ChangeTime(GenericButtonTween& tween) { tween.duration = static_cast<float>(engine::Random::Range(30, 70)); }

// The order here is a contract: CurrentValues and the slots in Create are matched to it by index.
// The names also serve as row keys in the layout and as keys in Describe.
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

// A missing camera or template reads as 0. Without `developer`, Start returns before it looks for
// a camera, so a null one stays null here.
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

SettingManager& SettingManager::Create(engine::Transform& canvas, bool developer, engine::Camera* camera,
                                       std::shared_ptr<CubeTemplateSettings> cubeTemplate) {
    const UiLayout layout = UiLayout::Load("Main");
    engine::GameObject& root = layout.Build("Tuning", canvas.gameObject());
    // A small button in the top-left corner, under the safe area of the score.
    engine::Button& open = layout.Need<engine::Button>(root, "DevelopButton");
    engine::GameObject& panel = layout.NeedObject(root, "SettingPanel");
    auto& group = layout.Need<engine::CanvasGroup>(panel, "");
    group.alpha = 0.0f;
    group.blocksRaycasts = false;

    SettingManager& manager = root.AddComponent<SettingManager>();
    manager.developer = developer;
    manager.developBtn = &open.gameObject();
    manager.mainCamera = camera;
    manager.cubeTemplate = std::move(cubeTemplate);
    // The click only flips the flag; the panel's objects stay as they are. The captured reference
    // is good for as long as the button, since both belong to the same root.
    open.onClick.AddListener([&manager] { manager.panelOpen = !manager.panelOpen; });

    // Pointers to members let the loop below store each new block in its own field. A new block
    // needs an entry at the same position here, in Blocks and in CurrentValues.
    SettingBlock* SettingManager::*slots[] = {&SettingManager::cameraY,     &SettingManager::cameraZ,
                                             &SettingManager::cameraRot,   &SettingManager::cubeForce,
                                             &SettingManager::cubeGravity, &SettingManager::cubeUpForce,
                                             &SettingManager::cubePush,    &SettingManager::cubeTimePush};
    // Taken while the block fields are still null, so only the names in this copy are of use.
    const auto names = manager.Blocks();
    const float top = layout.Number("TuningRow", "top", -300.0f);
    const float step = layout.Number("TuningRow", "step", 72.0f);
    for (std::size_t i = 0; i < names.size(); ++i) {
        engine::GameObject& row = layout.Build("TuningRow", panel, {{"row", names[i].first}});
        // Rows go downwards from `top`: with the fallback numbers row 0 sits at -300 and row 7 at
        // -300 - 7 * 72 = -804.
        engine::RectTransform::Of(row).anchoredPosition.y = top - step * static_cast<float>(i);
        SettingBlock& block = row.AddComponent<SettingBlock>();
        block.btnLeft = &layout.Need<engine::Button>(row, "Left");
        block.btnRight = &layout.Need<engine::Button>(row, "Right");
        block.valueTex = &layout.Need<engine::Text>(row, "Value");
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
        // A null block is left out of "blocks", while "current" gets all eight names. Without
        // `developer` the blocks are never bound and report their initial 0.
        if (named[i].second) blocks[named[i].first] = named[i].second->value;
        current[named[i].first] = now[i];
    }
    out["blocks"] = blocks;
    out["current"] = current;
}
