#include "game/play/ScoreManager.h"

#include <cmath>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/host/NotificationManager.h"
#include "game/play/GameplayManager.h"
#include "game/progression/ArchivmentManager.h"
#include "game/progression/KestroTool.h"
#include "game/ui/UiTexts.h"

// Sections: scene start, score and best scores, floating labels and coin drops, waves, the wallet
// label and its counting animation, driver view.

using engine::Prefs;
using Mode = GameConstants::GAME_MODE;

namespace {

void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

bool GameIsOver() { return GameplayManager::instance && GameplayManager::instance->IsGameOver(); }

// The first value a game celebrates; every higher one it reaches later is celebrated too.
constexpr int CELEBRATED_FROM = 2048;
constexpr float CELEBRATION_SECONDS = 3.0f;
constexpr double CELEBRATION_TEXT_SECONDS = 1.8;

std::string BestText(std::string_view id, int score) { return UiTexts::Get(id, {{"score", std::to_string(score)}}); }
std::string WaveText(int wave) { return UiTexts::Get("main.waveCount", {{"wave", std::to_string(wave)}}); }

}  // namespace

// [SECTION] scene start

void ScoreManager::Awake() {
    KestroTool::TotalCoins = 0;
    instance = this;
    if (gainCoinText) gainCoinText->gameObject().SetActive(false);

    const Mode mode = GameConstants::gameMode();
    if (waveObject) waveObject->SetActive(mode != Mode::NORMAL && mode != Mode::TOURNAMENT);
    switch (mode) {
        case Mode::TOURNAMENT:
            SetLabel(higScoreText, BestText("main.bestTournament", Prefs::GetInt(GamePrefs::HIGHSCORE_TOURNAMENT, 0)));
            break;
        case Mode::ARCADE:
            SetLabel(higScoreText, BestText("main.bestArcade", Prefs::GetInt(GamePrefs::HIGHSCORE_ARCADE, 0)));
            SetLabel(waveText, WaveText(wave));
            break;
        case Mode::NORMAL:
            SetLabel(higScoreText, BestText("main.best", Prefs::GetInt(GamePrefs::HIGHSCORE, 0)));
            break;
        default:  // a stored mode this build does not know: the labels keep the scene's text
            break;
    }
    SetUICoin();
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::RefeshCoin, this);
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::CountUpCoins, this);
}

void ScoreManager::OnDestroy() {
    if (Zephyn::EventManager::HasInstance()) {
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::RefeshCoin, this);
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::CountUpCoins, this);
    }
    if (instance == this) instance = nullptr;
}

// [SECTION] score and best scores

void ScoreManager::AddScore(int valueToAdd) {
    score += valueToAdd;
    SetLabel(scoreText, std::to_string(score));

    // A best is stored the moment it is beaten, and saved at once so a crash cannot lose it.
    auto beats = [this](const char* key) {
        if (score <= Prefs::GetInt(key, 0)) return false;
        Prefs::SetInt(key, score);
        Prefs::Save();
        newBest_ = true;
        return true;
    };
    switch (GameConstants::gameMode()) {
        case Mode::NORMAL:
            if (!beats(GamePrefs::HIGHSCORE)) break;
            SetLabel(higScoreText, BestText("main.best", score));
            if (NotificationManager::instance) NotificationManager::instance->SendNotification(std::to_string(score));
            if (ArchivmentManager::instance) ArchivmentManager::instance->SetHighScore(score);
            break;
        case Mode::ARCADE:
            if (beats(GamePrefs::HIGHSCORE_ARCADE)) SetLabel(higScoreText, BestText("main.bestArcade", score));
            break;
        case Mode::TOURNAMENT:
            if (beats(GamePrefs::HIGHSCORE_TOURNAMENT)) SetLabel(higScoreText, BestText("main.bestTournament", score));
            break;
        default:
            break;
    }
}

void ScoreManager::ResetScore() {
    score = 0;
    newBest_ = false;
    celebrated_ = 0;
    SetLabel(scoreText, "0");
}

const char* ScoreManager::BestKey(Mode mode) {
    switch (mode) {
        case Mode::ARCADE: return GamePrefs::HIGHSCORE_ARCADE;
        case Mode::TOURNAMENT: return GamePrefs::HIGHSCORE_TOURNAMENT;
        case Mode::NORMAL: break;
    }
    return GamePrefs::HIGHSCORE;
}

int ScoreManager::BestScore(Mode mode) { return Prefs::GetInt(BestKey(mode), 0); }

// [SECTION] floating labels and coin drops

void ScoreManager::UIScore(engine::Transform& pos, int value) {
    if (value >= CELEBRATED_FROM && value > celebrated_) Celebrate(pos.position(), value);
    if (!pointsText.valid()) return;
    engine::GameObject& label = engine::Instantiate(pointsText, pos.position(), engine::IdentityRotation());
    if (auto* mesh = label.GetComponentInChildren<engine::TextMesh>(true)) mesh->text = std::to_string(value) + "+";
}

void ScoreManager::UICoin(const engine::Vector3& pos) {
    const int coins = engine::Random::Range(3, 5);
    const int piles = engine::Random::Range(1, 3);
    const engine::Vector3 at{pos.x, pos.y + 2.0f, pos.z};
    if (coinSpawn.valid())
        for (int i = 0; i < coins; ++i) engine::Instantiate(coinSpawn, at, engine::IdentityRotation());
    if (pileCoinSpawn.valid())
        for (int i = 0; i < piles; ++i) engine::Instantiate(pileCoinSpawn, at, engine::IdentityRotation());
    ++pendingDrops_;
    // After the game's end the game-over panel already shows the tally: a later count would
    // change what it pays behind its back, so it counts at once and the figure follows.
    if (GameIsOver())
        SettleCoins();
    else
        StartCoroutine(CountCoins());
}

// The tally does not wait for the pickups: it is paid 2 s after the drop, wherever they went.
engine::Routine ScoreManager::CountCoins() {
    co_await engine::Wait(2.0);
    // A drop settled early has been counted already; what is left belongs to a later drop,
    // counted here no later than its own 2 s.
    if (pendingDrops_ > 0) CountOneDrop();
}

void ScoreManager::SettleCoins() {
    while (pendingDrops_ > 0) CountOneDrop();
}

void ScoreManager::CountOneDrop() {
    --pendingDrops_;
    const int gain = engine::Random::Range(5, 21);
    KestroTool::TotalCoins += gain;
    engine::Log::Info("获取金币：" + std::to_string(gain));
}

void ScoreManager::Celebrate(const engine::Vector3& at, int value) {
    celebrated_ = value;
    engine::Log::Info("合成 " + std::to_string(value) + "!");
    if (celebrationText) {
        celebrationText->text = std::to_string(value) + "!";
        engine::Transform& banner = celebrationText->transform();
        celebrationText->gameObject().SetActive(true);
        banner.SetLocalScale(engine::Vector3(0.3f));
        engine::Tween::Scale(banner, engine::Vector3(1.0f), 0.35f).SetEase(engine::Ease::OutBack);
        StartCoroutine(HideCelebrationText(++celebrationsShown_));
    }
    if (!celebration.valid()) return;
    engine::GameObject& effect = engine::Instantiate(celebration, at, engine::IdentityRotation());
    engine::Destroy(&effect, CELEBRATION_SECONDS);
    if (auto* audio = effect.GetComponent<engine::AudioSource>()) {
        audio->mute = !GamePrefs::GetBool(GamePrefs::AUDIO_SOUND, 1);
        audio->Play();
    }
}

// A later celebration keeps the text up for its own full time.
engine::Routine ScoreManager::HideCelebrationText(int shown) {
    co_await engine::Wait(CELEBRATION_TEXT_SECONDS);
    if (shown == celebrationsShown_ && celebrationText) celebrationText->gameObject().SetActive(false);
}

// [SECTION] waves

void ScoreManager::AddWave(int valueToAdd) {
    wave += valueToAdd;
    SetLabel(waveText, WaveText(wave));
    if (wave >= 30 && ArchivmentManager::instance)
        ArchivmentManager::instance->DisplayAchivment(ArchivmentManager::WAVE_MASTER);
}

// [SECTION] the wallet label

void ScoreManager::SetUICoin() { SetLabel(coinCounterText, std::to_string(GameConstants::COIN_COUNTER())); }

void ScoreManager::RestartCoins() {
    if (gainCoinText) gainCoinText->gameObject().SetActive(false);
}

void ScoreManager::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) {
    if (type == Zephyn::ClientEventType::RefeshCoin && !activeAnimation) SetUICoin();
    if (type == Zephyn::ClientEventType::CountUpCoins) {
        amount = static_cast<float>(param.IntAt(0).value_or(0));
        restAmount = static_cast<float>(param.IntAt(1).value_or(0));
        activeAnimation = true;
    }
}

void ScoreManager::Update() {
    if (!activeAnimation) {
        _timer = 0.0f;
        return;
    }
    _timer += engine::Time::deltaTime();
    if (_timer > lerpTime) {
        _timer = lerpTime;
        activeAnimation = false;
    }
    const float progress = lerpTime > 0.0f ? _timer / lerpTime : 1.0f;
    const float shown = curve.Evaluate(progress) * restAmount + amount;
    SetLabel(coinCounterText, shown <= 0.0f ? std::string("0") : FormatCount(shown));
}

std::string ScoreManager::FormatCount(float value) {
    if (!std::isfinite(value)) return "0";
    const long long whole = std::llround(static_cast<double>(value));  // halves away from zero
    return whole == 0 ? std::string() : std::to_string(whole);
}

// [SECTION] driver view

void ScoreManager::Describe(nlohmann::json& out) const {
    out["score"] = score;
    out["wave"] = wave;
    out["TotalCoins"] = KestroTool::TotalCoins;
    out["activeAnimation"] = activeAnimation;
    out["newBest"] = newBest_;
    out["pendingCoinDrops"] = pendingDrops_;
}
