#include "game/play/Cube.h"

// [SECTION] helpers
// [SECTION] lifecycle
// [SECTION] value and look
// [SECTION] heavy cubes
// [SECTION] aiming and launch
// [SECTION] forward push
// [SECTION] tornado flight
// [SECTION] contacts and merges
// [SECTION] the merge jump and the new-value pop-up
// [SECTION] driver view

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "game/foundation/ClientEventType.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameTags.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"
#include "game/play/Pool_Manager.h"
#include "game/presentation/ColorFactory.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/ArchivmentManager.h"
#include "game/progression/KestroTool.h"
#include "game/play/ScoreManager.h"
#include "game/ui/UiTexts.h"

// [SECTION] helpers

namespace {

// The tornado's forward push once two thirds of the flight have passed.
constexpr float TORNADO_PUSH_FORCE = 20.0f;
// Room a cube in a tornado's flight keeps below the field's top: let go there, turning, its
// corners would still reach over the barriers.
constexpr float FLIGHT_HEADROOM = 1.0f;
// The fastest a cube in a tornado's flight turns, in radians per second: two turns a second.
constexpr float MAX_FLIGHT_SPIN = 4.0f * 3.14159265f;
// The largest value that can still double inside a 32-bit signed integer (2^30, the winning cube).
constexpr std::int32_t LARGEST_DOUBLING = std::numeric_limits<std::int32_t>::max() / 2;

void RemoveFromField(CubeSpawnController* spawner, const Cube* cube) {
    if (!spawner) return;
    std::erase_if(spawner->cubesSpawns, [cube](const engine::Ref<Cube>& c) { return c.get() == cube || !c; });
}

// Returns a cube to the pool; without a pool the cube at least leaves play.
void ReturnToPool(Cube& cube) {
    if (Pool_Manager::instance)
        Pool_Manager::instance->DesactiveCube(&cube.gameObject());
    else
        cube.gameObject().SetActive(false);
}

// A heavy cube shows the share of its hits taken so far as cracks; any other cube none.
void ShowWear(Cube& cube) {
    int full = 0;
    if (cube.type == Cube::Type::HEAVY) {
        switch (cube.heavyType) {
            case Cube::HEAVY_TYPE::WOOD: full = GameConstants::COUNT_TO_BROKEN_WOOD; break;
            case Cube::HEAVY_TYPE::IRON: full = GameConstants::COUNT_TO_BROKEN_IRON; break;
            case Cube::HEAVY_TYPE::ROCK: full = GameConstants::COUNT_TO_BROKEN_ROCK; break;
            case Cube::HEAVY_TYPE::NONE: break;
        }
    }
    const float wear =
        full > 0 ? std::clamp(1.0f - static_cast<float>(cube.countToBroken) / static_cast<float>(full), 0.0f, 1.0f) : 0.0f;
    for (engine::MeshRenderer* mesh : cube.meshRenderer)
        if (mesh) mesh->wear = wear;
}

void MakeInteractable(engine::Button* button) {
    if (button) button->interactable = true;
}

void CountAchievement(const char* id, const char* counter, int limit) {
    if (ArchivmentManager::instance) ArchivmentManager::instance->Counters(id, counter, limit);
}

engine::GameObject* GameOverLineObject() {
    return GameplayManager::instance ? GameplayManager::instance->lineGameOver.get() : nullptr;
}

// The new-value pop-up: one row per value that raises it.
struct AchievementRow {
    std::int32_t value;
    bool (*isUnlocked)();
    void (*unlock)();
    std::int32_t coins;
    std::int32_t rewardIndex;
};

constexpr std::array<AchievementRow, 7> ACHIEVEMENT_ROWS{{
    {32, &KestroTool::IsUnlockAchievement32, &KestroTool::UnLockAchievement32, 100, 0},
    {64, &KestroTool::IsUnlockAchievement64, &KestroTool::UnLockAchievement64, 200, 1},
    {128, &KestroTool::IsUnlockAchievement128, &KestroTool::UnLockAchievement128, 300, 2},
    {256, &KestroTool::IsUnlockAchievement256, &KestroTool::UnLockAchievement256, 500, 3},
    {512, &KestroTool::IsUnlockAchievement512, &KestroTool::UnLockAchievement512, 600, 4},
    {1024, &KestroTool::IsUnlockAchievement1024, &KestroTool::UnLockAchievement1024, 800, 5},
    {2048, &KestroTool::IsUnlockAchievement2048, &KestroTool::UnLockAchievement2048, 1000, 6},
}};

}  // namespace

engine::Rigidbody* Cube::Body() const { return GetComponent<engine::Rigidbody>(); }

std::string_view Cube::TypeText(Type type) {
    switch (type) {
        case Type::NORMAL: return "NORMAL";
        case Type::PLAYER: return "PLAYER";
        case Type::BOMB: return "BOMB";
        case Type::HEART: return "HEART";
        case Type::TORNADO: return "TORNADO";
        case Type::HEAVY: return "HEAVY";
    }
    return "UNKNOWN";
}

std::string_view Cube::HeavyTypeText(HEAVY_TYPE type) {
    switch (type) {
        case HEAVY_TYPE::NONE: return "NONE";
        case HEAVY_TYPE::WOOD: return "WOOD";
        case HEAVY_TYPE::IRON: return "IRON";
        case HEAVY_TYPE::ROCK: return "ROCK";
    }
    return "UNKNOWN";
}

// [SECTION] lifecycle

void Cube::Start() {
    // Start runs once per object, so a cube the pool hands out again stays quiet.
    PlaySound(SoundClip::Spawn);
}

namespace {
// Never destroyed: a cube torn down at exit may still leave it.
std::vector<Cube*>& EnabledCubes() {
    static auto* cubes = new std::vector<Cube*>();
    return *cubes;
}
void Forget(Cube* cube) { std::erase(EnabledCubes(), cube); }
}  // namespace

const std::vector<Cube*>& Cube::Enabled() { return EnabledCubes(); }

Cube::~Cube() { Forget(this); }

void Cube::OnEnable() {
    if (std::find(EnabledCubes().begin(), EnabledCubes().end(), this) == EnabledCubes().end()) EnabledCubes().push_back(this);
    crossCount = 0;
    isShooted = false;
    isCollided = false;
    isFalling = false;
    isFly = false;
    timingToFlyTornado = 0.0f;
}

void Cube::OnDisable() {
    Forget(this);
    // A flight cut short (the cube went back to the pool mid-air) would leave the line hidden for
    // the rest of the game; the line comes back with the end of the flight, whichever end it is.
    if (!isFly) return;
    isFly = false;
    timingToFlyTornado = 0.0f;
    if (engine::GameObject* line = GameOverLineObject()) line->SetActive(true);
}

void Cube::SetRef(CubeSpawnController* controller) { CubeSpawnControllerRef = controller; }

// [SECTION] value and look

void Cube::SetValue(int newValue) {
    value = newValue;
    UpdateValue();
}

void Cube::ShowOnLabels(int number, engine::LabelStyle style) {
    const std::string text = std::to_string(number);
    for (engine::TextMesh* label : valueText)
        if (label) {
            label->text = text;
            label->style = style;
        }
}

void Cube::UpdateValue() {
    engine::MeshRenderer* base = meshRenderer.empty() ? nullptr : meshRenderer[0];
    if (base && cubeMaterial) {
        // Each cube wears its own copy of the number material: recolouring the shared one would
        // repaint every cube of the template.
        if (!numberLook || numberLookOf != cubeMaterial) {
            numberLook = cubeMaterial->Clone();
            numberLookOf = cubeMaterial;
        }
        numberLook->color = ValueColor(value);
        base->sharedMaterial = numberLook;
    }

    ShowOnLabels(value, engine::LabelStyle::Text);
    ShowWear(*this);

    std::optional<ElementSkin> skin;
    if (CubeSpawnController* spawner = CubeSpawnControllerRef.get()) skin = spawner->GetSkin(value);

    for (engine::MeshRenderer* mesh : meshRenderer)
        if (mesh) mesh->gameObject().SetActive(false);
    if (base) base->gameObject().SetActive(true);

    if (!skin) return;
    if (skin->type != 0) {
        const auto index = static_cast<std::size_t>(skin->type);
        if (skin->type < 0 || index >= meshRenderer.size() || !meshRenderer[index]) {
            // A skin table row naming a mesh this template lacks keeps the numbered look.
            engine::Log::Warn("Cube: skin mesh " + std::to_string(skin->type) + " does not exist; keeping mesh 0");
            return;
        }
        if (base) base->gameObject().SetActive(false);
        meshRenderer[index]->gameObject().SetActive(true);
    } else if (base && skin->material) {
        base->sharedMaterial = skin->material;
    }
}

// [SECTION] heavy cubes

void Cube::SetSpecial(HEAVY_TYPE newType) {
    isFalling = true;
    type = Type::HEAVY;
    heavyType = newType;
    switch (newType) {
        case HEAVY_TYPE::WOOD:
            WearHeavyLook(wood);
            countToBroken = GameConstants::COUNT_TO_BROKEN_WOOD;
            break;
        case HEAVY_TYPE::ROCK:
            WearHeavyLook(rock);
            countToBroken = GameConstants::COUNT_TO_BROKEN_ROCK;
            break;
        case HEAVY_TYPE::IRON:
            WearHeavyLook(iron);
            countToBroken = GameConstants::COUNT_TO_BROKEN_IRON;
            break;
        case HEAVY_TYPE::NONE:
            return;
    }
    // The value stays as it was; the faces count the hits left instead, as dots, so that they never
    // read as a value.
    ShowOnLabels(countToBroken, engine::LabelStyle::Tally);
    ShowWear(*this);
}

void Cube::WearHeavyLook(const std::shared_ptr<engine::Material>& look) {
    if (meshRenderer.empty() || !meshRenderer[0]) return;
    meshRenderer[0]->sharedMaterial = look;
}

void Cube::TakeHit() {
    countToBroken -= 1;
    ShowOnLabels(countToBroken, engine::LabelStyle::Tally);
    ShowWear(*this);
}

// [SECTION] aiming and launch

bool Cube::IsWaiting() const {
    if (isShooted) return false;
    if (const CubeSpawnController* spawner = CubeSpawnControllerRef.get()) return spawner->tempCube.get() == this;
    // Placed by hand, without a spawner: only a cube placed as the player's counts as waiting.
    return type == Type::PLAYER || type == Type::BOMB || type == Type::HEART || type == Type::TORNADO;
}

void Cube::OnTouchDown(const engine::Vector3& position) {
    if (!IsWaiting()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 here = transform().position();
    mZCoord = camera->WorldToScreenPoint(here).z;
    mOffset = here - camera->ScreenToWorldPoint({position.x, position.y, mZCoord});
}

void Cube::OnTouchDrag(const engine::Vector3& position) {
    if (!IsWaiting()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 finger = camera->ScreenToWorldPoint({position.x, position.y, mZCoord}) + mOffset;
    const float x = std::clamp(finger.x, -laneHalfWidth, laneHalfWidth);
    const engine::Vector3 here = transform().position();
    transform().SetPosition({x, here.y, here.z});
}

void Cube::OnTouchUp(const engine::Vector3& /*position*/) {
    if (!IsWaiting()) return;
    if (auto* trail = gameObject().GetComponentInChildren<engine::TrailRenderer>(true)) trail->SetEnabled(true);

    isShooted = true;
    if (aimLine) aimLine->SetActive(false);

    if (engine::Rigidbody* body = Body())
        body->SetVelocity(engine::Vec3::forward * GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE);

    CubeSpawnController* spawner = CubeSpawnControllerRef.get();
    if (spawner) spawner->chainMergeCubes = 0;
    PlaySound(SoundClip::Throw);
    if (spawner) spawner->InvokeSpawnCube();

    if (type == Type::HEART)
        if (engine::Transform* hearts = transform().Find("HeartParticle")) hearts->gameObject().SetActive(true);
}

// [SECTION] forward push

void Cube::PushBottom(float time, float pushForce) {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(Push(time, pushForce));
}

engine::Routine Cube::Push(float time, float pushForce) {
    // Even a push without delay lands in a later frame than the one that asked for it.
    if (time > 0.0f)
        co_await engine::Wait(time);
    else
        co_await engine::NextFrame();
    if (engine::Rigidbody* body = Body()) body->SetVelocity(engine::Vec3::forward * pushForce);
}

// [SECTION] tornado flight

void Cube::FixedUpdate() {
    if (!isFly) return;
    engine::GameObject* line = GameOverLineObject();
    if (line) line->SetActive(false);

    const float step = engine::Time::fixedDeltaTime();
    timingToFlyTornado += step;

    // Circle the pivot about the vertical axis, a little faster or slower at every step.
    const float degrees = step * GameConstants::PUSH_FORCE_TORQUE_FOR_CUBE_TORNADO();
    const engine::Quaternion turn = engine::AngleAxis(degrees, engine::Vec3::up);
    engine::Transform& t = transform();
    t.SetPositionAndRotation(pivotAroundTornado + turn * (t.position() - pivotAroundTornado),
                             turn * t.rotation());
    // Climb along the cube's own up, which tumbles with it.
    t.Translate(t.up() * (step * speedToFly));

    KeepFlightInField();

    if (timingToFlyTornado > timeToFlyTornado * 2.0f / 3.0f) PushBottom(0.0f, TORNADO_PUSH_FORCE);

    if (timingToFlyTornado > timeToFlyTornado) {
        if (line) line->SetActive(true);
        timingToFlyTornado = 0.0f;
        isFly = false;
    }
}

void Cube::KeepFlightInField() {
    // The circle about the pivot and the climb along an up that tumbles with the cube are moves
    // by hand, which walls and floor do not stop: near a wall the circle would pass through it.
    const GameplayManager* gameplay = GameplayManager::instance;
    const std::optional<GameplayManager::FieldBox> box = gameplay ? gameplay->PlayBox() : std::nullopt;
    const auto* collider = GetComponent<engine::Collider>();
    if (box && collider) {
        const engine::Vector3 half = collider->bounds().extents;
        const engine::Vector3 lo = box->field.min() + half;
        const engine::Vector3 hi = box->field.max() - half - engine::Vector3(0.0f, FLIGHT_HEADROOM, 0.0f);
        const engine::Vector3 p = transform().position();
        engine::Vector3 kept = p;
        for (int axis = 0; axis < 3; ++axis)
            kept[axis] = lo[axis] <= hi[axis] ? std::clamp(p[axis], lo[axis], hi[axis]) : box->field.center[axis];
        if (kept != p) transform().SetPosition(kept);
    }
    // The tornado's torque alone would spin the cube at some five turns a second.
    if (engine::Rigidbody* body = Body()) {
        const engine::Vector3 spin = body->angularVelocity();
        const float rate = glm::length(spin);
        if (rate > MAX_FLIGHT_SPIN) body->SetAngularVelocity(spin * (MAX_FLIGHT_SPIN / rate));
    }
}

// [SECTION] contacts and merges

void Cube::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* other = collision.collider;
    if (!other) return;

    if (isFalling && (other->CompareTag(GameTags::FLOOR) || other->CompareTag(GameTags::CUBE))) {
        isFalling = false;
        if (cubeAudio) cubeAudio->Stop();
    }

    // Louder the harder the hit; a head-on hit of two fast cubes would pass full volume.
    PlaySound(SoundClip::Collide,
              std::min(1.0f, glm::length(collision.relativeVelocity) / GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE));

    if (!other->CompareTag(GameTags::CUBE) || isCollided) return;
    Cube* otherCube = collision.gameObject ? collision.gameObject->GetComponent<Cube>() : nullptr;
    if (!otherCube || otherCube->isCollided) return;

    switch (type) {
        case Type::NORMAL:
        case Type::PLAYER: HandleMerge(*otherCube); break;
        case Type::BOMB: HandleBomb(*otherCube); break;
        case Type::HEART: HandleHeart(*otherCube); break;
        case Type::TORNADO: HandleTornado(*otherCube); break;
        case Type::HEAVY: HandleHeavy(*otherCube); break;
    }
}

void Cube::HandleMerge(Cube& other) {
    if (value != other.value) return;
    CubeSpawnController* spawner = CubeSpawnControllerRef.get();
    if (spawner) {
        spawner->ChainMerge();
        spawner->posChainMergeCubeTemp = transform().position();
    }

    other.isCollided = true;
    isCollided = true;
    other.FlyUp();
    other.isCollided = false;

    // This cube stays marked until the pool hands it out again, so the other party's report of
    // the same contact finds it taken.
    RemoveFromField(spawner, this);
    if (spawner) spawner->ExplotionParticle(transform());
    ReturnToPool(*this);
}

void Cube::HandleBomb(Cube& other) {
    CubeSpawnController* spawner = CubeSpawnControllerRef.get();
    // A bomb acts once: a second cube it touches in the same step is spared.
    isCollided = true;
    RemoveFromField(spawner, this);
    RemoveFromField(spawner, &other);
    if (spawner) {
        spawner->ExplotionSmokeParticle(transform());
        spawner->ExplotionParticle(transform());
    }
    CountAchievement(ArchivmentManager::BOMBERMAN, ArchivmentManager::BOMBERMAN_COUNTER,
                     ArchivmentManager::BOMBERMAN_COUNTER_LIMIT);
    if (spawner) MakeInteractable(spawner->bombButton);
    ReturnToPool(*this);
    ReturnToPool(other);
}

void Cube::HandleHeart(Cube& other) {
    CubeSpawnController* spawner = CubeSpawnControllerRef.get();
    if (other.type == Type::HEAVY) {
        // Against a heavy cube the heart only wears it down; the break is left to launched cubes.
        isCollided = true;
        ReturnToPool(*this);
        other.TakeHit();
        return;
    }

    other.isCollided = true;
    isCollided = true;
    CountAchievement(ArchivmentManager::BROKEN_HEART, ArchivmentManager::BROKEN_COUNTER,
                     ArchivmentManager::BROKEN_COUNTER_LIMIT);
    other.FlyUp();
    other.isCollided = false;

    RemoveFromField(spawner, this);
    if (spawner) {
        spawner->ExplotionHeartParticle(transform());
        MakeInteractable(spawner->heartButton);
    }
    ReturnToPool(*this);
}

void Cube::HandleTornado(Cube& other) {
    CubeSpawnController* spawner = CubeSpawnControllerRef.get();
    isCollided = true;
    // The touched cube stays on the field, so it stays in the field list: saved, and cleared with
    // the field.
    RemoveFromField(spawner, this);
    if (spawner) spawner->ExplotionTornado(transform(), other.gameObject());
    PlayWoosh();
    if (spawner) MakeInteractable(spawner->tornadoButton);
    ReturnToPool(*this);
}

void Cube::HandleHeavy(Cube& other) {
    // Only a launched cube wears a heavy cube down, and only at its first heavy contact.
    if (other.type != Type::PLAYER) return;
    other.type = Type::NORMAL;

    TakeHit();
    switch (heavyType) {
        case HEAVY_TYPE::WOOD:
            WearHeavyLook(wood);
            PlaySound(SoundClip::CrashWood);
            break;
        case HEAVY_TYPE::IRON:
            WearHeavyLook(iron);
            PlaySound(SoundClip::CrashMetal);
            break;
        case HEAVY_TYPE::ROCK:
        case HEAVY_TYPE::NONE:
            break;
    }
    CubeSpawnController* spawner = CubeSpawnControllerRef.get();
    if (spawner) spawner->ExplotionStarParticle(transform());
    if (countToBroken > 0) return;

    // The break. The heavy cube is marked so that a second hit in the same step cannot break it twice.
    isCollided = true;
    RemoveFromField(spawner, this);
    if (spawner) spawner->ExplotionSmokeWhiteParticle(transform(), heavyType);
    if (heavyType == HEAVY_TYPE::WOOD)
        CountAchievement(ArchivmentManager::CARPENTER, ArchivmentManager::CARPENTER_COUNTER,
                         ArchivmentManager::CARPENTER_LIMIT);

    const engine::Vector3 at = transform().position();
    // The heavy cube leaves the world before its replacement appears in its place.
    ReturnToPool(*this);
    if (!Pool_Manager::instance) return;
    engine::GameObject* made =
        Pool_Manager::instance->GetCube(at, engine::IdentityRotation(), false, Type::NORMAL);
    Cube* cube = made ? made->GetComponent<Cube>() : nullptr;
    if (!cube) return;
    cube->SetRef(spawner);
    cube->type = Type::NORMAL;
    cube->heavyType = HEAVY_TYPE::NONE;
    // The cube out of the rubble takes a value of the field and jumps as a merged cube does, but
    // nothing merged: the value it held from an earlier use (or the template's) is not scored,
    // shown or counted among the values reached.
    cube->SetValue(spawner ? spawner->GetRandomValueBasedOnPlayField() : cube->value);
    if (engine::Rigidbody* body = cube->Body())
        body->SetVelocity(engine::Vec3::up * GameConstants::UP_FORCE_STRENGTH_FOR_CUBE);
    cube->PushBottom(GameConstants::TIME_TO_PUSH, GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE);
    if (spawner) spawner->AddToField(cube);
}

// [SECTION] the merge jump and the new-value pop-up

void Cube::FlyUp() { Jump(GameConstants::UP_FORCE_STRENGTH_FOR_CUBE, true); }

void Cube::FlyUp(float force) { Jump(force, false); }

void Cube::Jump(float upSpeed, bool offerPopUp) {
    if (GameplayManager::instance && GameplayManager::instance->IsGameOver()) return;
    if (value > LARGEST_DOUBLING) {
        // 2^31 does not fit the value; such a cube can only exist on a field restored after a win.
        engine::Log::Warn("Cube: " + std::to_string(value) + " cannot double any further");
        return;
    }

    if (engine::Rigidbody* body = Body()) body->SetVelocity(engine::Vec3::up * upSpeed);
    PushBottom(GameConstants::TIME_TO_PUSH, GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE);

    value *= 2;
    if (offerPopUp) ShowAchievement(value);
    if (ScoreManager::instance) ScoreManager::instance->UIScore(transform(), value);
    PlaySound(SoundClip::Match);
    if (ArchivmentManager::instance) ArchivmentManager::instance->CubeCheckValue(value);

    CubeSpawnController* spawner = CubeSpawnControllerRef.get();
    if (spawner && spawner->ScoreManagerRef) spawner->ScoreManagerRef->AddScore(value);
    if (spawner) spawner->AddValue(value);
    UpdateValue();
}

void Cube::ShowAchievement(int newValue) {
    const auto row = std::find_if(ACHIEVEMENT_ROWS.begin(), ACHIEVEMENT_ROWS.end(),
                                  [newValue](const AchievementRow& r) { return r.value == newValue; });
    if (row == ACHIEVEMENT_ROWS.end()) return;
    if (row->isUnlocked()) return;
    // While the reward window is up the pop-up waits for a later merge of the same value.
    if (rewardWindowUp && rewardWindowUp()) return;
    row->unlock();
    Zephyn::EventManager::Instance().DispatchClientEvent(
        Zephyn::ClientEventType::ShowAchievementPanel,
        Zephyn::EventParams{UiTexts::Get("achievement.title"), std::to_string(newValue), row->coins, row->rewardIndex});
}

// [SECTION] driver view

void Cube::Describe(nlohmann::json& out) const {
    out["value"] = value;
    out["type"] = TypeText(type);
    out["heavyType"] = HeavyTypeText(heavyType);
    out["countToBroken"] = countToBroken;
    out["crossCount"] = crossCount;
    out["isShooted"] = isShooted;
    out["isCollided"] = isCollided;
    out["isFalling"] = isFalling;
    out["isFly"] = isFly;
}

// [SECTION] sound and colour

void Cube::PlaySound(SoundClip clip, float volume) const {
    SoundManager* sounds = SoundManager::instance;
    if (!sounds || !cubeAudio || !sounds->SoundToogle()) return;
    engine::AudioClipPtr* shot = nullptr;
    switch (clip) {
        case SoundClip::Spawn: shot = &sounds->cubeSpawnAudio; break;
        case SoundClip::Throw: shot = &sounds->cubeThrowAudio; break;
        case SoundClip::Collide: shot = &sounds->cubeCollideAudio; break;
        case SoundClip::Match: shot = &sounds->cubeMatchAudio; break;
        case SoundClip::CrashWood: shot = &sounds->crashWood; break;
        case SoundClip::CrashMetal: shot = &sounds->crashMetal; break;
    }
    if (shot && sounds->Clip(*shot)) cubeAudio->PlayOneShot(*shot, volume);
}

void Cube::PlayWoosh() const {
    if (SoundManager::instance) SoundManager::instance->PlayWoosh();
}

engine::Color Cube::ValueColor(int value) {
    return ColorFactory::instance ? ColorFactory::instance->GetColorByValue(value) : engine::Color::White();
}
