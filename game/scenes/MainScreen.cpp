#include "game/scenes/MainScreen.h"

// [SECTION] screen: the top bar, the power-ups, the wave button, the game-over card, the store's panel
// [SECTION] dialogs: settings (music and sound switches) and contact, rating, the coin shop button
//                   beside the wallet, not enough coins
// [SECTION] rewards: the reward panels, the loading overlay and the game-over coin offer
// [SECTION] store: the power-up store: the balance, one row per offer of the scene data, the message
// [SECTION] panels: what BuildPanels lays over the screen

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/frontend/HowToPlay.h"
#include "game/foundation/GameConstants.h"
#include "game/frontend/AddCoinBtn.h"
#include "game/frontend/BtnSetting.h"
#include "game/frontend/ItemPurchase.h"
#include "game/frontend/StoreManager.h"
#include "game/monetisation/AdvertinsingManager.h"
#include "game/monetisation/PanelGameover.h"
#include "game/monetisation/RewardBtn.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/monetisation/RewardsPanel.h"
#include "game/monetisation/ShowBAnner.h"
#include "game/monetisation/ShowRewardAudio.h"
#include "game/monetisation/BannerStrip.h"
#include "game/monetisation/UiCanvas_Banner.h"
#include "game/monetisation/YodoManager.h"
#include "game/play/GameplayManager.h"
#include "game/scenes/SettingManager.h"
#include "game/presentation/SoundButton.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"
#include "game/play/ScoreManager.h"
#include "game/scenes/FrontendPanels.h"
#include "game/scenes/MainSceneData.h"
#include "game/scenes/MainWorld.h"
#include "game/ui/UiLayout.h"

using engine::GameObject;

namespace {

// [SECTION] screen

MainScreen::PowerUp PowerUpButton(const UiLayout& layout, GameObject& canvas, const std::string& name) {
    MainScreen::PowerUp w;
    w.button = &layout.Need<engine::Button>(canvas, name);
    // Just above a banner's strip, which would hide the buttons' lower edge; BannerStrip moves
    // them down into it while no banner shows.
    engine::RectTransform& rect = engine::RectTransform::Of(w.button->gameObject());
    const float gap = layout.Number("Screen", "powerUpsAboveBanner", 12.0f);
    rect.anchoredPosition.y = UiCanvas_Banner::HEIGHT + gap + rect.sizeDelta.y / 2.0f;
    // The cooldown shade is round like the button and fills as a clock hand turns.
    engine::Image& overlay = layout.Need<engine::Image>(w.button->gameObject(), "ColdDown");
    overlay.type = engine::ImageType::Filled;
    overlay.fillMethod = engine::FillMethod::Radial360;
    overlay.fillAmount = 0.0f;
    w.overlay = &overlay;
    w.counter = &layout.Need<engine::Text>(w.button->gameObject(), "Badge/Counter");
    return w;
}

// [SECTION] dialogs

// Built last, so the dialogs draw over every other control of the screen.
void BuildDialogs(MainScreen& s, SoundManager& sound, GameplayManager& gameplay) {
    s.ratePanel = &FrontendPanels::RateDialog(*s.canvas);
    gameplay.ratePanel = s.ratePanel;
    const FrontendPanels::Settings settings = FrontendPanels::SettingsAndContact(*s.canvas);
    s.settings = settings.panel;
    s.music = settings.music;
    s.effects = settings.sound;
    sound.musicToogle = s.music;
    sound.soundToogle = s.effects;
    s.music->onValueChanged.AddListener([&sound](bool on) { sound.SetMusicToogle(on); });
    s.effects->onValueChanged.AddListener([&sound](bool on) { sound.SetSoundToogle(on); });
    s.settingsOpen->onClick.AddListener([&sound] { sound.PlayButtonTapSound(); });
    FrontendPanels::NotEnoughCoins();
    FrontendPanels::Tip();
}

MainScreen BuildScreen(const UiLayout& layout) {
    MainScreen s;
    GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    s.canvas = &canvas;
    layout.BuildInto("Screen", canvas);

    // [SECTION] top bar
    s.score = &layout.Need<engine::Text>(canvas, "ScoreText");
    s.best = &layout.Need<engine::Text>(canvas, "HighScoreText");
    s.timer = &layout.Need<engine::Text>(canvas, "TimerText");
    s.waveObject = &layout.NeedObject(canvas, "WaveObject");
    s.wave = &layout.Need<engine::Text>(canvas, "WaveObject/WaveText");
    s.coinCounter = &layout.Need<engine::Text>(canvas, "CoinCounter/CoinCounterText");
    layout.NeedObject(canvas, "CoinCounter/CoinShopButton").AddComponent<AddCoinBtn>();
    s.gainCoins = &layout.Need<engine::Text>(canvas, "GainCoinText");

    // Master volume, top left.
    engine::Button& volume = layout.Need<engine::Button>(canvas, "SoundButton");
    auto& soundButton = volume.gameObject().AddComponent<SoundButton>();
    soundButton.soundOnObject = &layout.NeedObject(canvas, "SoundButton/On");
    soundButton.soundOffObject = &layout.NeedObject(canvas, "SoundButton/Off");
    soundButton.soundButton = &volume;
    s.settingsOpen = &layout.Need<engine::Button>(canvas, "SettingsButton");
    s.settingsOpen->gameObject().AddComponent<BtnSetting>();

    // [SECTION] the prop reward button (a star) and its cool-down label
    s.rewardButton = &layout.Need<engine::Button>(canvas, "RewardButton");
    s.rewardButton->gameObject().AddComponent<RewardBtn>().TxtTimer =
        &layout.Need<engine::Text>(canvas, "RewardButton/TxtTimer");

    // [SECTION] how to play: the hand of the first game, over the field and under every panel
    GameObject& howTo = layout.NeedObject(canvas, "HowToPlay");
    engine::Image& ghost = layout.Need<engine::Image>(howTo, "Ghost");
    ghost.gameObject().SetActive(false);
    engine::Image& hand = layout.Need<engine::Image>(howTo, "Hand");
    // The hand points with its fingertip, wherever the picture draws it.
    engine::RectTransform::Of(hand.gameObject()).pivot = HowToPlay::TIP;
    hand.gameObject().SetActive(false);
    auto& howToPlay = howTo.AddComponent<HowToPlay>();
    howToPlay.hand = &hand;
    howToPlay.ghost = &ghost;

    // [SECTION] power-ups, bottom
    s.bomb = PowerUpButton(layout, canvas, "BombButton");
    s.heart = PowerUpButton(layout, canvas, "HeartButton");
    s.tornado = PowerUpButton(layout, canvas, "TornadoButton");

    // [SECTION] arcade wave: the early-drop button with its overlay, and the next-wave notice
    s.waveButton = &layout.Need<engine::Button>(canvas, "WaveButton");
    engine::Image& waveOverlay = layout.Need<engine::Image>(canvas, "WaveButton/ColdDown");
    waveOverlay.type = engine::ImageType::Filled;
    waveOverlay.fillAmount = 0.0f;
    s.waveOverlay = &waveOverlay;
    s.nextWave = &layout.NeedObject(canvas, "NextWave");

    // [SECTION] game over
    s.gameOver = &layout.NeedObject(canvas, "GameOver");
    s.success = &layout.NeedObject(canvas, "GameOver/Card/Success");
    s.failed = &layout.NeedObject(canvas, "GameOver/Card/Failed");
    s.newHighScore = &layout.Need<engine::Text>(canvas, "GameOver/Card/NewHighScore");
    s.highScore = &layout.Need<engine::Text>(canvas, "GameOver/Card/HighScore");
    s.restart = &layout.Need<engine::Button>(canvas, "GameOver/Card/RestartButton");
    s.newField = &layout.Need<engine::Button>(canvas, "GameOver/Card/NewFieldButton");
    s.home = &layout.Need<engine::Button>(canvas, "GameOver/Card/HomeButton");
    s.gameOver->SetActive(false);

    // [SECTION] the panel the power-up store fills in
    s.storePanel = &layout.NeedObject(canvas, "StorePanel");
    s.storeClose = &layout.Need<engine::Button>(canvas, "StorePanel/Card/CloseButton");
    s.storePanel->SetActive(false);

    return s;
}
// [SECTION] rewards

void BuildRewards(const UiLayout& layout, MainScreen& s, SoundManager& sound) {
    GameObject& canvas = *s.canvas;
    auto& ads = GameObject::Create("AdvertinsingManager").AddComponent<AdvertinsingManager>();
    layout.BuildInto("Rewards", canvas, {{"units", std::to_string(AdvertinsingManager::REWARD_UNITS)}});

    // The new-cube reward panel: the value made, the power-up a video earns, watch or close.
    GameObject& rewardUI = layout.NeedObject(canvas, "RewardUI");
    ads.rewardUI = &rewardUI;
    ads.achieveTitleTxt = &layout.Need<engine::Text>(rewardUI, "Card/Title");
    ads.rewardUIValueText = &layout.NeedObject(rewardUI, "Card/ValueText");
    ads.achieveRewardCoinTxt = &layout.Need<engine::Text>(rewardUI, "Card/Coins");
    ads.rewardUIIcon = &layout.Need<engine::Image>(rewardUI, "Card/PowerUpIcon");
    layout.Need<engine::Button>(rewardUI, "Card/WatchVideoButton").onClick.AddListener([&ads] { ads.ShowRewardVideo(); });
    layout.Need<engine::Button>(rewardUI, "Card/CloseButton").onClick.AddListener([&ads] { ads.CloseRewardUI(); });
    auto& rewardSound = rewardUI.AddComponent<engine::AudioSource>();
    rewardSound.clip = SoundLibrary::Instance().Get(SoundLibrary::UNLOCK_ARCHIVMENT);
    rewardUI.AddComponent<ShowRewardAudio>();
    rewardUI.SetActive(false);

    // The reward window and its cheese-skin buttons; only scene controls open it.
    GameObject& window = layout.NeedObject(canvas, "RewardWindow");
    window.AddComponent<RewardsPanel>();
    ads.rewardObject = &window;
    ads.titleText = &layout.Need<engine::Text>(window, "Card/Title");
    ads.rewardImage = &layout.Need<engine::Image>(window, "Card/RewardImage");
    ads.valueText = &layout.NeedObject(window, "Card/ValueText");
    ads.particlesReward = &layout.NeedObject(window, "Card/Particles");
    ads.rewardImageCube = &layout.Need<engine::Image>(window, "Card/RewardImageCube");
    ads.counterRewardText = &layout.Need<engine::Text>(window, "Card/CounterReward");
    ads.counterText = &layout.Need<engine::Text>(window, "Card/Counter");
    ads.buttonReward = &layout.NeedObject(window, "Card/ButtonReward");
    ads.buttonRewardCheese = &layout.NeedObject(window, "Card/ButtonRewardCheese");
    ads.rewardUICheese = &layout.NeedObject(window, "Card/CheeseSkin");
    engine::Button& windowClose = layout.Need<engine::Button>(window, "Card/ButtonReward/CloseButton");
    ads.closeRewardButton = &windowClose;
    GameObject* windowObject = &window;
    layout.Need<engine::Button>(window, "Card/ButtonReward/ClaimButton").onClick.AddListener([&ads, windowObject] {
        ads.AddCounter();
        windowObject->SetActive(false);
    });
    auto closeWindow = [&ads, windowObject] {
        windowObject->SetActive(false);
        ads.ShowInterstitialAdCloseReward();
    };
    windowClose.onClick.AddListener(closeWindow);
    layout.Need<engine::Button>(window, "Card/ButtonRewardCheese/ContinueButton").onClick.AddListener(closeWindow);
    window.SetActive(false);

    // The loading overlay before an interstitial.
    GameObject& backdrop = layout.NeedObject(canvas, "LoadingCameraWindow");
    ads.loadingCameraWindow = &backdrop;
    GameObject& load = layout.NeedObject(canvas, "LoadWindow");
    ads.loadText = &layout.Need<engine::Text>(load, "LoadText");
    engine::Image& bar = layout.Need<engine::Image>(load, "LoadBar");
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillAmount = 0.0f;
    ads.loadBar = &bar;
    backdrop.SetActive(false);
    load.SetActive(false);

    ads.rewardButton = s.rewardButton;
    ads.restartButton = s.restart;
    ads.homeButton = s.home;

    // The game-over panel's coin offer, between the headings and the buttons.
    engine::Transform* gameOverCard = s.gameOver->transform().Find("Card");
    if (!gameOverCard) return;
    GameObject& offer = layout.Build("GameOverOffer", gameOverCard->gameObject());
    auto& panel = offer.AddComponent<PanelGameover>();
    panel.TxtCoin = &layout.Need<engine::Text>(offer, "TxtCoin");
    engine::Button& collect = layout.Need<engine::Button>(offer, "CollectButton");
    panel.ObjNormal = &layout.NeedObject(offer, "CollectButton/Normal");
    panel.ObjDouble = &layout.NeedObject(offer, "CollectButton/Double");
    panel.mObjSign = &layout.NeedObject(offer, "DoubleButton/Sign");
    panel.btnClaim = &collect;
    panel.btnToggle = &layout.Need<engine::Button>(offer, "DoubleButton");
    panel.SoundManagerRef = &sound;
    // Leaving the card by any other button still pays the game's coins.
    for (engine::Button* leave : {s.restart, s.home, s.newField})
        if (leave) leave->onClick.AddListener([&panel] { panel.PayOnLeave(); });

    GameObject::Create("ShowBAnner").AddComponent<ShowBAnner>();
    GameObject::Create("YodoManager").AddComponent<YodoManager>();
    RewardDialogs::CreateAll();
}

// [SECTION] store

void BuildStore(const UiLayout& layout, MainScreen& s, const MainSceneData& data, bool developer) {
    engine::Transform* cardTransform = s.storePanel->transform().Find("Card");
    if (!cardTransform) return;
    // Last on the canvas, so the controls built after the screen (the reward button) stay under it.
    s.storePanel->transform().SetParent(nullptr, false);
    s.storePanel->transform().SetParent(&s.canvas->transform(), false);
    GameObject& card = cardTransform->gameObject();
    auto& store = s.storePanel->AddComponent<StoreManager>();
    store.developerCoins = developer;

    GameObject& content =
        layout.Build("StoreContent", card, {{"coins", std::to_string(GameConstants::COIN_COUNTER())}});
    store.ObjContent = &content;
    store.coinText = &layout.Need<engine::Text>(content, "CoinText");

    std::vector<std::string> used;
    float y = layout.Number("StoreRow", "top", -250.0f);
    const float step = layout.Number("StoreRow", "step", 150.0f);
    for (const MainSceneData::StoreOffer& offer : data.storeOffers) {
        if (offer.item < 0 || offer.item > 3) continue;
        const auto item = static_cast<ItemPurchase::Item>(offer.item);
        const std::string kind(ItemPurchase::Name(item));
        std::string name = "Buy" + kind + "Button";
        // A second offer of the same kind keeps a name of its own.
        for (int n = 2; std::find(used.begin(), used.end(), name) != used.end(); ++n)
            name = "Buy" + kind + std::to_string(n) + "Button";
        used.push_back(name);

        GameObject& row = layout.Build("StoreRow", content,
                                       {{"kind", kind},
                                        {"button", name},
                                        {"amount", std::to_string(offer.amount)},
                                        {"price", std::to_string(offer.price)}},
                                       {kind});
        engine::RectTransform::Of(row).anchoredPosition.y = y;
        if (item != ItemPurchase::Item::ALL) {
            engine::Text& stock = layout.Need<engine::Text>(row, "Stock");
            engine::Text*& slot = item == ItemPurchase::Item::BOMB    ? store.bombText
                                  : item == ItemPurchase::Item::HEART ? store.heartText
                                                                      : store.tornadoText;
            if (!slot) slot = &stock;
        }
        engine::Button& buy = layout.Need<engine::Button>(row, name);
        auto& purchase = buy.gameObject().AddComponent<ItemPurchase>();
        purchase.item = item;
        purchase.amount = offer.amount;
        purchase.price = offer.price;
        buy.onClick.AddListener([&store, &purchase] { store.BuyItem(purchase); });
        y -= step;
    }

    GameObject& message = layout.Build("StoreMessage", card);
    store.dialogueText = &message;
    message.SetActive(false);
}
}  // namespace

MainScreen MainScreen::Build(engine::Camera& fieldCamera) {
    MainScreen screen = BuildScreen(UiLayout::Load("Main"));
    // Without a banner the strip it takes is the field's, and the power-ups go down with it.
    auto& strip = screen.canvas->AddComponent<BannerStrip>();
    strip.fieldCamera = &fieldCamera;
    for (const PowerUp* w : {&screen.bomb, &screen.heart, &screen.tornado})
        strip.controls.push_back(&engine::RectTransform::Of(w->button->gameObject()));
    return screen;
}

// [SECTION] panels

void MainScreen::BuildPanels(const MainSceneData& data, const MainWorld& world) {
    // Panel buttons that only close their panel.
    GameObject* panel = storePanel;
    storeClose->onClick.AddListener([panel] { panel->SetActive(false); });

    const UiLayout layout = UiLayout::Load("Main");
    BuildRewards(layout, *this, *world.sound);
    BuildStore(layout, *this, data, SettingManager::developerRequested);

    // A tournament joined in "Start" is won or lost here; its result panel shows over the field.
    FrontendPanels::TournamentManagerFor(FrontendPanels::Tournament(*canvas), nullptr, nullptr);

    SettingManager::Create(canvas->transform(), SettingManager::developerRequested, world.camera, world.cubeSettings);
    BuildDialogs(*this, *world.sound, *world.gameplay);

    // Last on the canvas, so it shows over every dialog: at 2048 the new-cube offer covers the
    // field and its confetti the moment they are made.
    engine::Text& banner = layout.Need<engine::Text>(layout.Build("Celebration", *canvas), "");
    banner.gameObject().SetActive(false);
    world.score->celebrationText = &banner;
}
