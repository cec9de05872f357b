#pragma once
// The score of the game in progress, the per-mode best scores, the arcade wave counter and the
// coin drops of merge chains, written into the gameplay screen's labels.
//
// Best scores are stored the moment they are beaten, on every merge that raises them; this is the
// one place that decides whether a game set a new best. The coins a chain earns go into
// KestroTool::TotalCoins, not into the wallet: the game-over panel credits them. Once a game is
// over no count waits any more, so the figure the panel shows is the whole of the game's coins.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/IClientEventListener.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class ScoreManager : public engine::Behaviour, public Zephyn::IClientEventListener {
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
    // Played at a merge that reaches a new highest value of 2048 or more in the game; an effect
    // whose audio source, if any, carries the fanfare.
    engine::Prefab celebration;
    // "<value>!" over the screen for a moment at the same merge; hidden otherwise.
    engine::Text* celebrationText = nullptr;

    // Counting animation of the wallet label: from `amount` up by `restAmount` over `lerpTime`
    // seconds along `curve` (0..1 → factor). The tournament's payout starts it (CountUpCoins).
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
    // The coin drop of a merge chain at world position `pos`; pays 5 to 20 coins 2 s later, or at
    // once when the game is already over.
    void UICoin(const engine::Vector3& pos);
    // Counts every coin drop still waiting out its 2 s now (the game has ended).
    void SettleCoins();
    void AddWave(int valueToAdd);
    // The score back to 0 for the next game on a new field; waves and best-score labels stay.
    void ResetScore();
    // Whether this game has beaten the stored best of its mode.
    bool NewBest() const { return newBest_; }
    // The stored best of a mode, and its key.
    static int BestScore(GameConstants::GAME_MODE mode);
    static const char* BestKey(GameConstants::GAME_MODE mode);
    // The wallet balance into coinCounterText.
    void SetUICoin();
    void RestartCoins();
    // RefeshCoin: the wallet changed, so the counter shows it (a running count-up ends there anyway).
    // CountUpCoins: the counting animation from the first parameter by the second.
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;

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
    void CountOneDrop();
    void Celebrate(const engine::Vector3& at, int value);
    engine::Routine HideCelebrationText(int shown);

    bool newBest_ = false;
    int pendingDrops_ = 0;  // coin drops whose gain is not drawn yet
    int celebrated_ = 0;    // the highest value celebrated in this game
    int celebrationsShown_ = 0;
};
