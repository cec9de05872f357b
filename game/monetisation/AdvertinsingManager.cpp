/*
 * Turns new-cube events and scene controls into reward offers, and pays them into the KestroTool
 * stock. An event fills the panel and stores its reward index; ShowRewardVideo copies that index
 * into a handler that SDKManager runs after a watched video. Separately, OpenReward waits in a
 * coroutine, then SetType and ChooseType fill the second window and leave type and counter for
 * AddCounter. Update runs the pause between such windows and the loading overlay that SetReward
 * switches on. Awake has to run first, since it registers the listener and the cubes' hook that
 * OnDestroy takes back.
 */
#include "game/monetisation/AdvertinsingManager.h"

// Sections: [life cycle] [new-cube panel] [reward window] [loading overlay].

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/host/SDKManager.h"
#include "game/monetisation/YodoManager.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"
#include "game/presentation/ColorFactory.h"
#include "game/progression/KestroTool.h"
#include "game/ui/UiTexts.h"

AdvertinsingManager* AdvertinsingManager::instance = nullptr;

namespace {

// The manager whose reward window the cubes' new-value pop-up asks about.
const AdvertinsingManager* rewardWindowOwner = nullptr;

// Scene references may be unset, so a null object is skipped and the rest of the window is still
// updated.
void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Without a YodoManager the answer is false, so callers take the same path as with no
// advertisement loaded.
bool InterstitialLoaded() { return YodoManager::instance && YodoManager::instance->isLoadedInterstitialAd(); }

}  // namespace

// [SECTION] life cycle

void AdvertinsingManager::Awake() {
    instance = this;
    rewardWindowOwner = this;
    // The hook holds a bare this pointer, so it must be cleared before this manager goes;
    // rewardWindowOwner records whose pointer it is.
    Cube::rewardWindowUp = [this] { return GetRewardUIActive(); };
    activeToShowWindow = true;
    activeLoading = false;
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::ShowAchievementPanel, this);
}

void AdvertinsingManager::OnDestroy() {
    if (Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::ShowAchievementPanel,
                                                                       this);
    // A later manager's Awake may already have replaced the instance, and its pointer must survive
    // this one's end.
    if (instance == this) instance = nullptr;
    // Whoever else took the instance over, the cubes must not ask a manager that is gone.
    if (rewardWindowOwner == this) {
        rewardWindowOwner = nullptr;
        Cube::rewardWindowUp = nullptr;
    }
}

void AdvertinsingManager::Update() {
    const float dt = engine::Time::deltaTime();
    // The pause begins when OpenReward accepts a value and is counted in frame time; until it has
    // passed, further calls to OpenReward are ignored.
    if (!activeToShowWindow) {
        timingToShowWindow += dt;
        if (timingToShowWindow > GameConstants::TIME_TO_SHOW_WINDOW_ADVERTINSING) {
            timingToShowWindow = 0.0f;
            activeToShowWindow = true;
        }
    }
    if (activeLoading) {
        timingToLoading += dt;
        SetShown(loadWindow, true);
        SetShown(loadingCameraWindow, true);
        if (loadBar) loadBar->fillAmount = std::min(1.0f, timingToLoading);
        // The limit is drawn anew each frame, so the overlay never ends before 0.5 s and ends at
        // the latest on the first frame past 1 s. At 0.7 s, for example, a draw of 0.6 ends it and
        // a draw of 0.9 keeps it. The bar fills over a full second, so it is often not full at the
        // end.
        if (timingToLoading > engine::Random::Range(0.5f, 1.0f)) {
            timingToLoading = 0.0f;
            activeLoading = false;
            SetShown(loadWindow, false);
        }
    }
}

// [SECTION] new-cube panel

void AdvertinsingManager::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) {
    if (type != Zephyn::ClientEventType::ShowAchievementPanel) return;
    const std::string* title = param.TextAt(0);
    const std::string* value = param.TextAt(1);
    std::optional<std::int32_t> coins = param.IntAt(2);
    std::optional<std::int32_t> index = param.IntAt(3);
    // All four values are checked before anything changes, so an incomplete event leaves the panel
    // and the stored reward as they were.
    if (!title || !value || !coins || !index) {
        engine::Log::Error("AdvertinsingManager: ShowAchievementPanel needs a title, a value, coins and an index");
        return;
    }
    // ShowRewardVideo reads this shared index later, so the icon set below and the power-up paid
    // come from the same number.
    KestroTool::RewardIndex = *index;
    SetShown(rewardUI, true);
    RewardCoinCount = *coins;
    if (achieveRewardCoinTxt) achieveRewardCoinTxt->gameObject().SetActive(false);
    if (achieveTitleTxt) achieveTitleTxt->text = *title;
    SetLabels(rewardUIValueText, *value);
    if (rewardUIIcon) rewardUIIcon->sprite = RewardSpriteOf(*index);
}

// Tests the whole hierarchy: a panel under a hidden parent counts as closed, as does a missing
// one.
bool AdvertinsingManager::GetRewardUIActive() const { return rewardUI && rewardUI->activeInHierarchy(); }

std::string AdvertinsingManager::RewardSpriteOf(int index) const {
    // Stays -1 for an index outside 0 to 6, which gives an empty sprite name. Index 5, for
    // example, gives sprite 2, the tornado. The size test also covers a scene that supplies a
    // shorter sprite list.
    int sprite = -1;
    if (index == 0 || index == 3 || index == 6) sprite = 0;
    if (index == 1 || index == 4) sprite = 1;
    if (index == 2 || index == 5) sprite = 2;
    return sprite >= 0 && sprite < static_cast<int>(rewardSprites.size()) ? rewardSprites[sprite] : "";
}

void AdvertinsingManager::GetRewardByIndex(int index) {
    // The grouping must match RewardSpriteOf, or the panel would show one power-up and pay
    // another. An unknown index pays nothing.
    switch (index) {
        case 0:
        case 3:
        case 6: KestroTool::AddBomb(REWARD_UNITS); break;
        case 1:
        case 4: KestroTool::AddHearth(REWARD_UNITS); break;
        case 2:
        case 5: KestroTool::AddTornado(REWARD_UNITS); break;
        default: break;
    }
}

void AdvertinsingManager::ShowRewardVideo() {
    // The reward shown now is the one paid, even if a later new cube changes RewardIndex meanwhile.
    const int index = KestroTool::RewardIndex;
    // The handler can outlive this manager, so it holds a Ref that it can test instead of a bare
    // this pointer.
    engine::Ref<AdvertinsingManager> self(*this);
    // Passing rewardUI as the asking screen lets game time go on if the panel closes before the
    // host answers.
    SDKManager::Instance()->ShowRewardVideo("new cube " + std::to_string(index), [self, index] {
        // Payment comes first and uses a static method, so it needs no living manager or scene.
        GetRewardByIndex(index);
        SDKManager* sdk = SDKManager::Instance();
        sdk->HidenBigNative();
        sdk->ShowBanner("0");
        if (!self) return;  // paid to the stock; the scene that asked has gone
        SetShown(self->loadWindow, false);
        SetShown(self->loadingCameraWindow, false);
        // Paid once: the offer goes with its panel.
        SetShown(self->rewardUI, false);
    }, rewardUI);
}

void AdvertinsingManager::CloseRewardUI() { SetShown(rewardUI, false); }

void AdvertinsingManager::SetLabels(engine::GameObject* holder, const std::string& text) {
    if (!holder) return;
    // Looks at direct children only; a child without a Text of its own is passed over.
    for (engine::Transform* child : holder->transform().children())
        if (auto* label = child->gameObject().GetComponent<engine::Text>()) label->text = text;
}

// [SECTION] reward window

void AdvertinsingManager::OpenReward(int value) {
    engine::Log::Info("数字：" + std::to_string(value));
    // A refused call returns before valueCube is written, so the value of the accepted offer stays
    // in place.
    if (!activeToShowWindow) return;
    valueCube = value;
    // Cleared before the coroutine starts, so a second call during its delay cannot start another
    // window.
    activeToShowWindow = false;
    StartCoroutine(RewardWindow(REWARD_WINDOW_DELAY));
}

engine::Routine AdvertinsingManager::RewardWindow(float delay) {
    co_await engine::Wait(delay);
    SetShown(rewardUI, false);
    engine::Log::Info("弹出解锁面板：");
    // Must be set before SetType, which writes it into the label as "x2"; AddCounter later pays
    // the same number.
    counter = 2;
    SetType(3);
}

void AdvertinsingManager::ChooseType(Cube::Type chosen, int it, int it_rewardImage, const engine::Color& color,
                                     bool values, const std::string& text, const std::string& counterTextValue) {
    // This is the kind AddCounter pays, so it has to agree with the pictures chosen here.
    type = chosen;
    // An index outside the list gives an empty sprite name instead of reading past the end.
    auto sprite = [this](int i) { return i >= 0 && i < static_cast<int>(rewardSprites.size()) ? rewardSprites[i] : ""; };
    if (rewardImage) {
        rewardImage->sprite = sprite(it);
        rewardImage->color = color;
    }
    if (rewardImageCube) rewardImageCube->sprite = sprite(it_rewardImage);
    SetShown(valueText, values);
    SetShown(particlesReward, values);
    SetShown(rewardObject, true);
    if (titleText) titleText->text = text;
    // An empty count leaves the labels blank instead of showing a lone "x"; "2" becomes "x2".
    const std::string counted = counterTextValue.empty() ? "" : "x" + counterTextValue;
    if (counterText) counterText->text = counted;
    if (counterRewardText) counterRewardText->text = counted;
}

void AdvertinsingManager::SetType(int typeReward) {
    const engine::Color white = engine::Color::White();
    // Types 0 to 2 are fixed power-ups with the current counter and finish here. Type 3 goes on to
    // the cube-value offer, and any other number changes nothing.
    switch (typeReward) {
        case 0: ChooseType(Cube::Type::BOMB, 0, 0, white, false, UiTexts::Get("reward.bomb"), std::to_string(counter)); return;
        case 1: ChooseType(Cube::Type::HEART, 1, 1, white, false, UiTexts::Get("reward.heart"), std::to_string(counter)); return;
        case 2: ChooseType(Cube::Type::TORNADO, 2, 2, white, false, UiTexts::Get("reward.tornado"), std::to_string(counter)); return;
        case 3: break;
        default: return;
    }
    // The cube-value offer. A missing child or picture leaves the window as far as it got.
    if (valueCube != GameConstants::LIMIT_POINTS_RATE) {
        if (buttonReward) {
            for (engine::Transform* child : buttonReward->transform().children()) child->gameObject().SetActive(true);
            rateWindow = false;
            if (!buttonReward->transform().children().empty()) {
                engine::GameObject& first = buttonReward->transform().children().front()->gameObject();
                if (auto* label = first.GetComponentInChildren<engine::Text>(true)) label->text = "";
            }
        } else {
            engine::Log::Error("AdvertinsingManager: no reward buttons to show");
            rateWindow = false;
        }
    } else if (engine::Prefs::GetInt(GamePrefs::CHEESE_SKIN, 0) == 0) {
        SetShown(rewardUI, false);
        SetShown(rewardUICheese, false);
        engine::Log::Info("弹出成就面板：");
        if (buttonRewardCheese) {
            const auto& children = buttonRewardCheese->transform().children();
            // All children are hidden first so that the first one, switched on again below, is the
            // single button left.
            for (engine::Transform* child : children) child->gameObject().SetActive(false);
            if (!children.empty()) {
                engine::GameObject& first = children.front()->gameObject();
                first.SetActive(true);
                if (auto* label = first.GetComponentInChildren<engine::Text>(true)) label->text = UiTexts::Get("reward.continue");
            }
        }
        // Stored and saved at once, so the variant does not come back after a restart.
        engine::Prefs::SetInt(GamePrefs::CHEESE_SKIN, 1);
        engine::Prefs::Save();
        // Makes the next ShowInterstitialAdCloseReward consider the rating prompt.
        rateWindow = true;
    }
    // The draw must stay within 0 to 2, because it indexes both kinds and the power-up sprites. A
    // draw of 1 offers a heart: type HEART and sprite 1 on rewardImageCube, while rewardImage
    // shows the plain cube, sprite 3, in the value's colour.
    const int index = engine::Random::Range(0, 3);
    const Cube::Type kinds[] = {Cube::Type::BOMB, Cube::Type::HEART, Cube::Type::TORNADO};
    const engine::Color color = ColorFactory::instance ? ColorFactory::instance->GetColorByValue(valueCube) : engine::Color::White();
    ChooseType(kinds[index], 3, index, color, true, UiTexts::Get("reward.newCube"), "");
    if (rewardImageCube && index < static_cast<int>(rewardSprites.size())) rewardImageCube->sprite = rewardSprites[index];
    // ChooseType was given no count and has just blanked both counter labels; this one is filled
    // again, and counterText stays blank.
    if (counterRewardText) counterRewardText->text = "x" + std::to_string(counter);
    SetLabels(valueText, std::to_string(valueCube));
}

// Through the wallet, onto the stock as it is now; the spawner's labels hear of it.
void AdvertinsingManager::AddCounter() {
    // Pays what the last ChooseType selected, such as two hearts after a type 3 offer that drew a
    // heart. Other cube types leave the stock alone.
    switch (type) {
        case Cube::Type::BOMB: KestroTool::AddBomb(counter); break;
        case Cube::Type::HEART: KestroTool::AddHearth(counter); break;
        case Cube::Type::TORNADO: KestroTool::AddTornado(counter); break;
        default: return;
    }
}

void AdvertinsingManager::SetReward(bool active, State newState, RewardState newRewardState) {
    // Nothing is shown here; the next Update sees the flag and brings up the overlay.
    activeLoading = active;
    state = newState;
    rewardState = newRewardState;
}

// [SECTION] loading overlay

void AdvertinsingManager::ShowInterstitialAdCloseReward() {
    GameplayManager* gameplay = GameplayManager::instance;
    // The rating prompt goes before the overlay. An absent ONE_TIME_RATE reads as 1, so the prompt
    // is allowed until a 0 is stored. Clearing rateWindow lets the next close go on to the
    // advertisement check.
    if (rateWindow && engine::Prefs::GetInt(GamePrefs::ONE_TIME_RATE, 1) != 0) {
        if (gameplay) SetShown(gameplay->ratePanel, true);
        rateWindow = false;
        return;
    }
    // With no interstitial ready there is nothing to wait for, so the overlay is put away instead
    // of started.
    if (!engine::Services::application().isAndroid() || !InterstitialLoaded()) {
        SetShown(loadWindow, false);
        SetShown(loadingCameraWindow, false);
        return;
    }
    SetReward(true, State::CLOSE, RewardState::INTERSTITIAL);
}

void AdvertinsingManager::ShowInterstitialAd() {
    if (YodoManager::instance) YodoManager::instance->ShowInterstitialAd();
}

void AdvertinsingManager::CheckLoadIntertitial() {
    // On other platforms the buttons and pictures keep the state the scene gave them.
    if (!engine::Services::application().isAndroid()) return;
    const bool loaded = InterstitialLoaded();
    for (engine::Button* b : {homeButton, restartButton, rewardButton, closeRewardButton})
        if (b) b->interactable = loaded;
    // Half-transparent grey marks the home and restart pictures as disabled, in step with their
    // buttons.
    const engine::Color tint = loaded ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
    if (homeImage) homeImage->color = tint;
    if (restartImage) restartImage->color = tint;
}

void AdvertinsingManager::Describe(nlohmann::json& out) const {
    out["rewardUIActive"] = GetRewardUIActive();
    out["RewardCoinCount"] = RewardCoinCount;
    out["activeToShowWindow"] = activeToShowWindow;
    out["activeLoading"] = activeLoading;
    out["valueCube"] = valueCube;
    out["rateWindow"] = rateWindow;
}
