#include "game/play/CoinManager.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/GameTags.h"
#include "game/play/GameplayManager.h"

namespace {

// Over a wall or beyond it, past the open near end, or below the floor's top: a coin there lands
// on nothing that starts its flight, or on nothing at all.
bool OutsideTheField(const engine::Vector3& p) {
    const GameplayManager* gameplay = GameplayManager::instance;
    const std::optional<GameplayManager::FieldBox> box = gameplay ? gameplay->PlayBox() : std::nullopt;
    if (!box) return false;
    const engine::Bounds& field = box->field;
    // The lane before the game-over line has the floor under it too: only the floor's near end counts.
    return p.x < field.min().x || p.x > field.max().x || p.z > field.max().z || p.z < box->world.min().z ||
           p.y < field.min().y;
}

}  // namespace

void CoinManager::OnEnable() {
    mAudio = GetComponent<engine::AudioSource>();
    // The sound-effects switch the sound manager's SoundToogle reads.
    if (mAudio) mAudio->mute = !GamePrefs::GetBool(GamePrefs::AUDIO_SOUND, 1);
}

void CoinManager::Update() {
    engine::Transform& t = transform();
    t.Rotate(t.up(), 3.0f * engine::Time::deltaTime());
    if (posStore == nullptr && OutsideTheField(t.position())) MoveToStore();
}

void CoinManager::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr) return;
    if (collision.gameObject->CompareTag(GameTags::FLOOR) || collision.gameObject->CompareTag(GameTags::CUBE))
        StartCoroutine(MoveAfterLanding());
}

engine::Routine CoinManager::MoveAfterLanding() {
    co_await engine::Wait(delayTimeToMove);
    MoveToStore();
}

void CoinManager::MoveToStore() {
    engine::GameObject* store = engine::GameObject::Find(STORE_OBJECT_NAME);
    if (store == nullptr) {
        engine::Log::Warn("金币找不到 PositionStore / no \"PositionStore\" for the coin to fly to");
        return;
    }
    posStore = &store->transform();
    // The tweens end with the coin, so `this` is alive whenever their completion runs.
    auto done = [this] {
        auto actions = PostTweenEvent;  // an action may change the list
        for (auto& action : actions)
            if (action) action();
    };
    engine::Transform& t = transform();
    engine::Tween::Move(t, posStore->position(), duration)
        .SetDelay(delay)
        .SetEase(easeType)
        .SetLoops(loopCount)
        .OnComplete(done);
    engine::Tween::Scale(t, engine::Vector3(0.0f), duration)
        .SetDelay(delay)
        .SetEase(easeType)
        .SetLoops(loopCount)
        .OnComplete(done);
}

void CoinManager::Describe(nlohmann::json& out) const {
    out["delayTimeToMove"] = delayTimeToMove;
    out["duration"] = duration;
    out["flying"] = posStore != nullptr;
}
