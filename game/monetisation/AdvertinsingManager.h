#pragma once
// The gameplay scene's rewards for watching a video (the name is the game's own, kept as it is).
// Its main duty is the new-cube reward panel: the first cube of each value 32 … 2048 in a game
// raises ShowAchievementPanel, the panel shows the value and a power-up, and a watched video grants
// two units of that power-up. It also owns a second reward window (a power-up offer tied to a cube
// value, with the one-time cheese-skin offer and the rating prompt) and a loading overlay shown
// before an interstitial; only controls of the scene open those.
//
// The new-cube offer pays once: the power-up is fixed when the video is asked for, and the panel
// closes when it is paid. A result that arrives after the scene went is still paid to the stock.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/foundation/IClientEventListener.h"
#include "game/play/Cube.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class AdvertinsingManager : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    enum class State { RESTART = 0, HOME = 1, CLOSE = 2, NONE = 3 };
    enum class RewardState { VIDEO = 0, INTERSTITIAL = 1 };
    struct Item {
        std::string image;
        engine::Color color = engine::Color::White();
    };

    // The scene's manager; null until a scene places one.
    static AdvertinsingManager* instance;

    // [SECTION] the new-cube reward panel
    engine::Text* achieveTitleTxt = nullptr;
    engine::Text* achieveRewardCoinTxt = nullptr;  // hidden whenever the panel opens
    engine::GameObject* rewardUI = nullptr;
    engine::Image* rewardUIIcon = nullptr;  // the power-up the panel offers
    engine::GameObject* rewardUIValueText = nullptr;  // one label per child, each the cube value
    // [SECTION] the reward window and its cheese-skin variant
    State state = State::NONE;
    RewardState rewardState = RewardState::VIDEO;
    engine::GameObject* rewardUICheese = nullptr;
    int counter = 0;
    engine::Text* counterText = nullptr;
    engine::Text* counterRewardText = nullptr;
    engine::Text* titleText = nullptr;
    engine::GameObject* rewardObject = nullptr;
    engine::Image* rewardImageCube = nullptr;
    engine::GameObject* valueText = nullptr;
    engine::GameObject* particlesReward = nullptr;
    engine::Image* rewardImage = nullptr;
    // 0 bomb, 1 heart, 2 tornado, 3 plain cube.
    std::vector<std::string> rewardSprites{"icon/bomb", "icon/heart", "icon/tornado", "panel/rounded"};
    engine::Image* cubeImage = nullptr;
    Item heart, bomb;
    Cube::Type type = Cube::Type::BOMB;
    engine::GameObject* buttonReward = nullptr;
    engine::GameObject* buttonRewardCheese = nullptr;
    float timingToShowWindow = 0.0f;
    bool activeToShowWindow = true;
    // [SECTION] the loading overlay
    float timingToLoading = 0.0f;
    bool activeLoading = false;
    engine::Image* loadBar = nullptr;
    engine::Text* loadText = nullptr;
    engine::GameObject* loadWindow = nullptr;
    engine::GameObject* loadingCameraWindow = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Image* homeImage = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Image* restartImage = nullptr;
    engine::Button* rewardButton = nullptr;
    engine::Button* closeRewardButton = nullptr;
    int valueCube = 0;
    bool rateWindow = false;
    int RewardCoinCount = 0;

    static constexpr int REWARD_UNITS = 2;
    static constexpr float REWARD_WINDOW_DELAY = 1.0f;

    bool GetRewardUIActive() const;
    int Counter() const { return counter; }
    void SetCounter(int value) { counter = value; }

    // The panel's watch-video button.
    void ShowRewardVideo();
    // The panel's close button.
    void CloseRewardUI();
    // Two units of the power-up of a reward index: 0, 3, 6 bombs; 1, 4 hearts; 2, 5 tornadoes.
    static void GetRewardByIndex(int index);
    // The power-up sprite of a reward index ("" outside 0 … 6).
    std::string RewardSpriteOf(int index) const;

    void OpenReward(int value);
    void SetType(int typeReward);
    void ChooseType(Cube::Type chosen, int it, int it_rewardImage, const engine::Color& color, bool values,
                    const std::string& text, const std::string& counterTextValue);
    void AddCounter();
    void SetReward(bool active, State newState, RewardState newRewardState);
    void ShowInterstitialAdCloseReward();
    void ShowInterstitialAd();
    void CheckLoadIntertitial();

    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;

    // When created: becomes the instance and listens for new cubes.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine RewardWindow(float delay);
    static void SetLabels(engine::GameObject* holder, const std::string& text);
};
