#pragma once
// The score of the game in progress, the per-mode best scores, the arcade wave counter and the
// coin drops of merge chains, written into the gameplay screen's labels.
//
// Best scores are stored the moment they are beaten, on every merge that raises them. The coins a
// chain earns go into KestroTool::TotalCoins, not into the wallet: the game-over panel credits them.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class ScoreManager : public engine::Behaviour {
public:
    // The current gameplay scene's score manager; set when the object is created.
    static inline ScoreManager* instance = nullptr;

    int score = 0;
    int wave = 0;  // arcade waves reached; never lowered
    engine::Text* scoreText = nullptr;
    engine::Text* higScoreText = nullptr;
    engine::Text* waveText = nullptr;
    engine::GameObject* waveObject = nullptr;  // shown in arcade mode only
    // Floating "64+" label at a merge: a template with a TextMesh; its motion and lifetime are its own.
    engine::Prefab pointsText;
    // A single coin and a small pile; each carries a CoinManager.
    engine::Prefab coinSpawn;
    engine::Prefab pileCoinSpawn;
    engine::Text* coinCounterText = nullptr;  // the wallet on the gameplay screen
    engine::Text* gainCoinText = nullptr;

    // Counting animation of the wallet label: from `amount` up by `restAmount` over `lerpTime`
    // seconds along `curve` (0..1 → factor). The tournament's payout starts it.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float lerpTime = 3.0f;
    float _timer = 0.0f;
    bool activeAnimation = false;
    float amount = 0.0f;
    float restAmount = 0.0f;

    // One merge: adds the new cube's value and stores a beaten best of the current mode.
    void AddScore(int valueToAdd);
    // The floating label "<value>+" at `pos`.
    void UIScore(engine::Transform& pos, int value);
    // The coin drop of a merge chain at world position `pos`; pays 5 to 20 coins 2 s later.
    void UICoin(const engine::Vector3& pos);
    void AddWave(int valueToAdd);
    // The score back to 0; waves and best-score labels stay.
    void ResetScore();
    // The wallet balance into coinCounterText.
    void SetUICoin();
    void RestartCoins();

    // When the object is created: a new game's coin tally, the labels of the mode.
    void Awake() override;
    // Each frame: the wallet counting animation.
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    // "#": nearest whole number, no separators, empty for 0.
    static std::string FormatCount(float value);

private:
    engine::Routine CountCoins();
};
