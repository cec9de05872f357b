#include "game/scenes/MainScreen.h"

// [SECTION] helpers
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
#include "game/ui/UiKit.h"
#include "game/foundation/GameConstants.h"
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

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] helpers
// ---------------------------------------------------------------------------------------------

// A full-screen panel with a dimmed backdrop that swallows touches, and a card in the middle.
GameObject& Panel(const std::string& name, GameObject& canvas, const Vector2& cardSize, GameObject*& card) {
    // Built visible: each panel is hidden once its behaviours are in place.
    return UiKit::Dialog(name, canvas, cardSize, card, false);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] screen
// ---------------------------------------------------------------------------------------------

MainScreen::PowerUp PowerUpButton(const std::string& name, GameObject& parent, const std::string& sprite, float x,
                                  const Color& color) {
    MainScreen::PowerUp w;
    // Just above a banner's strip, which would hide the buttons' lower edge; BannerStrip moves
    // them down into it while no banner shows.
    constexpr float y = UiCanvas_Banner::HEIGHT + 12.0f + 128.0f / 2.0f;
    w.button = &UiKit::PushButton(name, parent, sprite, "", {0.5f, 0.0f}, {x, y}, {128.0f, 128.0f}, color);
    GameObject& o = w.button->gameObject();
    // The cooldown shade is round like the button and lies under the stock badge, which stays readable.
    engine::Image& overlay = UiKit::Picture("ColdDown", o, "ui/circle", {0.5f, 0.5f}, {0.0f, 0.0f}, {128.0f, 128.0f},
                                            Color{0.0f, 0.0f, 0.0f, 0.55f});
    overlay.type = engine::ImageType::Filled;
    overlay.fillMethod = engine::FillMethod::Radial360;
    overlay.fillAmount = 0.0f;
    overlay.raycastTarget = false;
    w.overlay = &overlay;
    engine::Image& badge =
        UiKit::Picture("Badge", o, "icon/badge", {1.0f, 1.0f}, {-8.0f, -8.0f}, {52.0f, 52.0f}, Color::Hex(0xE23B3B));
    w.counter = &UiKit::Label("Counter", badge.gameObject(), "0", {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f}, 28, true);
    return w;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] dialogs
// ---------------------------------------------------------------------------------------------

// Built last, so the dialogs draw over every other control of the screen.
void BuildDialogs(MainScreen& s, SoundManager& sound, GameplayManager& gameplay) {
    if (engine::Transform* coinBox = s.canvas->transform().Find("CoinCounter"))
        FrontendPanels::CoinShopButton(coinBox->gameObject());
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

MainScreen BuildScreen() {
    MainScreen s;
    GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    s.canvas = &canvas;
    const Color dark = Color::Hex(0x26304A);
    const Vector2 top{0.5f, 1.0f};

    // --- top bar ---
    s.score = &UiKit::Label("ScoreText", canvas, "0", top, {0.0f, -120.0f}, {420.0f, 100.0f}, 84, true);
    s.best = &UiKit::Label("HighScoreText", canvas, "", top, {0.0f, -190.0f}, {520.0f, 44.0f}, 30);
    s.best->color = Color{1.0f, 1.0f, 1.0f, 0.85f};
    s.timer = &UiKit::Label("TimerText", canvas, "00:00:00", {0.0f, 1.0f}, {110.0f, -150.0f}, {200.0f, 40.0f}, 26);
    GameObject& waveObject = engine::UI::CreateRect("WaveObject", canvas.transform());
    UiKit::Place(waveObject, {0.0f, 1.0f}, {110.0f, -200.0f}, {200.0f, 44.0f});
    s.waveObject = &waveObject;
    s.wave = &UiKit::Label("WaveText", waveObject, "波次: 0", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 44.0f}, 28, true);

    s.coinCounter = &UiKit::CoinCounter(canvas, -60.0f, "CoinCounterText");
    s.gainCoins = &UiKit::Label("GainCoinText", canvas, "", {1.0f, 1.0f}, {-120.0f, -118.0f}, {200.0f, 40.0f}, 28, true);
    s.gainCoins->color = Color::Hex(0xF5C542);

    // Master volume, top left.
    engine::Button& volume = UiKit::PushButton("SoundButton", canvas, "", "", {0.0f, 1.0f}, {60.0f, -60.0f},
                                        {72.0f, 72.0f}, Color{0.0f, 0.0f, 0.0f, 0.0f});
    GameObject& soundOn = UiKit::Picture("On", volume.gameObject(), "icon/sound_on", {0.5f, 0.5f}, {0.0f, 0.0f},
                                  {64.0f, 64.0f}).gameObject();
    GameObject& soundOff = UiKit::Picture("Off", volume.gameObject(), "icon/sound_off", {0.5f, 0.5f}, {0.0f, 0.0f},
                                   {64.0f, 64.0f}).gameObject();
    auto& soundButton = volume.gameObject().AddComponent<SoundButton>();
    soundButton.soundOnObject = &soundOn;
    soundButton.soundOffObject = &soundOff;
    soundButton.soundButton = &volume;
    s.settingsOpen = &FrontendPanels::SettingsButton(canvas, {0.0f, 1.0f}, {150.0f, -60.0f}, {72.0f, 72.0f});

    // --- the prop reward button (a star) and its cool-down label ---
    // In the top band, under the coins: lower down it would stand on the field's near corner. Made
    // before every panel, so a dialog's backdrop dims it with the rest of the screen, and inside the
    // game-over card's width, so the card covers all of it.
    s.rewardButton = &UiKit::PushButton("RewardButton", canvas, "icon/star", "", {1.0f, 1.0f}, {-120.0f, -215.0f},
                                        {110.0f, 110.0f}, Color::Hex(0xE8A33D));
    engine::Text& cooldown = UiKit::Label("TxtTimer", s.rewardButton->gameObject(), "05:00", {0.5f, 0.5f},
                                          {0.0f, -75.0f}, {140.0f, 40.0f}, 28, true);
    s.rewardButton->gameObject().AddComponent<RewardBtn>().TxtTimer = &cooldown;

    // --- how to play: the hand of the first game, over the field and under every panel ---
    GameObject& howTo = engine::UI::CreateRect("HowToPlay", canvas.transform());
    engine::RectTransform::Of(howTo).StretchToParent();
    engine::Image& ghost = UiKit::Picture("Ghost", howTo, "ui/rounded", {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    ghost.raycastTarget = false;
    ghost.gameObject().SetActive(false);
    engine::Image& hand = UiKit::Picture("Hand", howTo, "icon/hand", {0.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    engine::RectTransform::Of(hand.gameObject()).pivot = HowToPlay::TIP;
    hand.raycastTarget = false;
    hand.gameObject().SetActive(false);
    auto& howToPlay = howTo.AddComponent<HowToPlay>();
    howToPlay.hand = &hand;
    howToPlay.ghost = &ghost;

    // --- power-ups, bottom ---
    s.bomb = PowerUpButton("BombButton", canvas, "icon/bomb", -190.0f, Color::Hex(0x3A3F55));
    s.heart = PowerUpButton("HeartButton", canvas, "icon/heart", 0.0f, Color::Hex(0xFF5C7A));
    s.tornado = PowerUpButton("TornadoButton", canvas, "icon/tornado", 190.0f, Color::Hex(0x4DB6E6));

    // --- arcade wave: the early-drop button with its overlay, and the next-wave notice ---
    // In the top band under the wave count, clear of the field.
    s.waveButton = &UiKit::PushButton("WaveButton", canvas, "icon/wave", "", {0.0f, 1.0f}, {80.0f, -282.0f},
                               {110.0f, 110.0f}, Color::Hex(0x7A5CE0));
    engine::Image& waveOverlay = UiKit::Picture("ColdDown", s.waveButton->gameObject(), "ui/circle", {0.5f, 0.5f}, {0.0f, 0.0f},
                                         {110.0f, 110.0f}, Color{0.0f, 0.0f, 0.0f, 0.55f});
    waveOverlay.type = engine::ImageType::Filled;
    waveOverlay.fillAmount = 0.0f;
    waveOverlay.raycastTarget = false;
    s.waveOverlay = &waveOverlay;
    engine::Text& nextWave = UiKit::Label("NextWave", canvas, "下一波", top, {0.0f, -250.0f}, {300.0f, 44.0f}, 30, true);
    s.nextWave = &nextWave.gameObject();

    // --- game over ---
    GameObject* card = nullptr;
    GameObject& gameOver = Panel("GameOver", canvas, {600.0f, 1000.0f}, card);
    s.gameOver = &gameOver;
    engine::Text& won = UiKit::Label("Success", *card, "胜利!", top, {0.0f, -90.0f}, {560.0f, 100.0f}, 72, true);
    won.color = Color::Hex(0x2E9A4A);
    s.success = &won.gameObject();
    engine::Text& lost = UiKit::Label("Failed", *card, "游戏结束", top, {0.0f, -90.0f}, {560.0f, 100.0f}, 72, true);
    lost.color = Color::Hex(0xD12F5B);
    s.failed = &lost.gameObject();
    s.newHighScore = &UiKit::Label("NewHighScore", *card, "最高分", top, {0.0f, -210.0f}, {560.0f, 60.0f}, 40, true);
    s.newHighScore->color = dark;
    s.highScore = &UiKit::Label("HighScore", *card, "0", top, {0.0f, -290.0f}, {560.0f, 90.0f}, 72, true);
    s.highScore->color = dark;
    s.restart = &UiKit::PushButton("RestartButton", *card, "panel/rounded", "重新开始", {0.5f, 0.0f}, {0.0f, 300.0f},
                            {420.0f, 96.0f}, Color::Hex(0x2E9A4A));
    s.newField = &UiKit::PushButton("NewFieldButton", *card, "panel/rounded", "新场地", {0.5f, 0.0f}, {0.0f, 190.0f},
                             {420.0f, 96.0f}, Color::Hex(0x3467D1));
    s.home = &UiKit::PushButton("HomeButton", *card, "panel/rounded", "主页", {0.5f, 0.0f}, {0.0f, 80.0f},
                         {420.0f, 96.0f}, Color::Hex(0x6C6054));
    gameOver.SetActive(false);

    // --- panels the power-up store and the rating prompt fill in ---
    GameObject* storeCard = nullptr;
    s.storePanel = &Panel("StorePanel", canvas, {620.0f, 900.0f}, storeCard);
    UiKit::Label("Title", *storeCard, "商店", top, {0.0f, -70.0f}, {560.0f, 80.0f}, 56, true).color = dark;
    s.storeClose = &UiKit::PushButton("CloseButton", *storeCard, "icon/close", "", {1.0f, 1.0f}, {-50.0f, -50.0f},
                               {72.0f, 72.0f}, dark);
    s.storePanel->SetActive(false);

    return s;
}
// ---------------------------------------------------------------------------------------------
// [SECTION] rewards
// ---------------------------------------------------------------------------------------------

void BuildRewards(MainScreen& s, SoundManager& sound) {
    const Color dark = Color::Hex(0x26304A);
    const Color gold = Color::Hex(0xF5C542);
    const Vector2 centre{0.5f, 0.5f};
    GameObject& canvas = *s.canvas;
    auto& ads = GameObject::Create("AdvertinsingManager").AddComponent<AdvertinsingManager>();

    // The new-cube reward panel: the value made, the power-up a video earns, watch or close.
    GameObject* card = nullptr;
    GameObject& rewardUI = Panel("RewardUI", canvas, {600.0f, 760.0f}, card);
    ads.rewardUI = &rewardUI;
    ads.achieveTitleTxt = &UiKit::Label("Title", *card, "合成新方块！", centre, {0.0f, 300.0f}, {560.0f, 80.0f}, 52, true);
    ads.achieveTitleTxt->color = dark;
    GameObject& values = engine::UI::CreateRect("ValueText", card->transform());
    UiKit::Place(values, centre, {0.0f, 160.0f}, {300.0f, 150.0f});
    UiKit::Picture("Cube", values, "panel/rounded", centre, {0.0f, 0.0f}, {150.0f, 150.0f}, Color::Hex(0xE8A33D));
    engine::Text& valueLabel = UiKit::Label("Value", values, "32", centre, {0.0f, 0.0f}, {150.0f, 150.0f}, 56, true);
    valueLabel.raycastTarget = false;
    ads.rewardUIValueText = &values;
    ads.achieveRewardCoinTxt = &UiKit::Label("Coins", *card, "", centre, {0.0f, 60.0f}, {400.0f, 50.0f}, 34, true);
    ads.achieveRewardCoinTxt->color = gold;
    UiKit::Label("Offer", *card, "观看视频获得", centre, {0.0f, 20.0f}, {560.0f, 50.0f}, 34).color = dark;
    // Untinted: each power-up icon carries its own colours (a dark tint turned the heart black).
    ads.rewardUIIcon = &UiKit::Picture("PowerUpIcon", *card, "icon/bomb", centre, {-40.0f, -80.0f}, {110.0f, 110.0f});
    UiKit::Label("Amount", *card, "x" + std::to_string(AdvertinsingManager::REWARD_UNITS), centre, {60.0f, -80.0f},
          {120.0f, 80.0f}, 48, true).color = dark;
    engine::Button& watch = UiKit::PushButton("WatchVideoButton", *card, "panel/rounded", "观看视频", centre, {0.0f, -240.0f},
                                       {420.0f, 96.0f}, Color::Hex(0x2E9A4A));
    engine::Button& close = UiKit::PushButton("CloseButton", *card, "icon/close", "", centre, {250.0f, 330.0f}, {72.0f, 72.0f}, dark);
    watch.onClick.AddListener([&ads] { ads.ShowRewardVideo(); });
    close.onClick.AddListener([&ads] { ads.CloseRewardUI(); });
    auto& rewardSound = rewardUI.AddComponent<engine::AudioSource>();
    rewardSound.clip = SoundLibrary::Instance().Get(SoundLibrary::UNLOCK_ARCHIVMENT);
    rewardUI.AddComponent<ShowRewardAudio>();
    rewardUI.SetActive(false);

    // The reward window and its cheese-skin buttons; only scene controls open it.
    GameObject* windowCard = nullptr;
    GameObject& window = Panel("RewardWindow", canvas, {600.0f, 820.0f}, windowCard);
    window.AddComponent<RewardsPanel>();
    ads.rewardObject = &window;
    ads.titleText = &UiKit::Label("Title", *windowCard, "", centre, {0.0f, 330.0f}, {560.0f, 80.0f}, 48, true);
    ads.titleText->color = dark;
    ads.rewardImage = &UiKit::Picture("RewardImage", *windowCard, "panel/rounded", centre, {0.0f, 170.0f}, {170.0f, 170.0f});
    GameObject& windowValues = engine::UI::CreateRect("ValueText", windowCard->transform());
    UiKit::Place(windowValues, centre, {0.0f, 170.0f}, {170.0f, 170.0f});
    UiKit::Label("Value", windowValues, "", centre, {0.0f, 0.0f}, {170.0f, 170.0f}, 56, true);
    ads.valueText = &windowValues;
    GameObject& particles = engine::UI::CreateRect("Particles", windowCard->transform());
    ads.particlesReward = &particles;
    ads.rewardImageCube = &UiKit::Picture("RewardImageCube", *windowCard, "icon/bomb", centre, {-40.0f, 10.0f}, {100.0f, 100.0f});
    ads.counterRewardText = &UiKit::Label("CounterReward", *windowCard, "", centre, {60.0f, 10.0f}, {120.0f, 70.0f}, 44, true);
    ads.counterRewardText->color = dark;
    ads.counterText = &UiKit::Label("Counter", *windowCard, "", centre, {0.0f, -80.0f}, {200.0f, 50.0f}, 34);
    ads.counterText->color = dark;
    GameObject& buttons = engine::UI::CreateRect("ButtonReward", windowCard->transform());
    UiKit::Place(buttons, centre, {0.0f, -230.0f}, {560.0f, 200.0f});
    ads.buttonReward = &buttons;
    engine::Button& claim = UiKit::PushButton("ClaimButton", buttons, "panel/rounded", "领取", centre, {0.0f, 50.0f},
                                       {420.0f, 90.0f}, Color::Hex(0x2E9A4A));
    engine::Button& windowClose = UiKit::PushButton("CloseButton", buttons, "panel/rounded", "关闭", centre, {0.0f, -55.0f},
                                             {420.0f, 90.0f}, Color::Hex(0x6C6054));
    GameObject& cheese = engine::UI::CreateRect("ButtonRewardCheese", windowCard->transform());
    UiKit::Place(cheese, centre, {0.0f, -230.0f}, {560.0f, 200.0f});
    ads.buttonRewardCheese = &cheese;
    engine::Button& next = UiKit::PushButton("ContinueButton", cheese, "panel/rounded", "继续", centre, {0.0f, 0.0f},
                                      {420.0f, 90.0f}, Color::Hex(0xE8A33D));
    GameObject& cheeseNote = UiKit::Label("CheeseSkin", *windowCard, "奶酪皮肤已解锁", centre, {0.0f, -130.0f}, {500.0f, 50.0f}, 34, true)
                                 .gameObject();
    ads.rewardUICheese = &cheeseNote;
    ads.closeRewardButton = &windowClose;
    GameObject* windowObject = &window;
    claim.onClick.AddListener([&ads, windowObject] {
        ads.AddCounter();
        windowObject->SetActive(false);
    });
    auto closeWindow = [&ads, windowObject] {
        windowObject->SetActive(false);
        ads.ShowInterstitialAdCloseReward();
    };
    windowClose.onClick.AddListener(closeWindow);
    next.onClick.AddListener(closeWindow);
    window.SetActive(false);

    // The loading overlay before an interstitial.
    GameObject& backdrop = engine::UI::CreateRect("LoadingCameraWindow", canvas.transform());
    engine::RectTransform::Of(backdrop).StretchToParent();
    backdrop.AddComponent<engine::Image>().color = Color{0.0f, 0.0f, 0.0f, 0.7f};
    ads.loadingCameraWindow = &backdrop;
    GameObject& load = engine::UI::CreateRect("LoadWindow", canvas.transform());
    UiKit::Place(load, centre, {0.0f, 0.0f}, {480.0f, 160.0f});
    ads.loadText = &UiKit::Label("LoadText", load, "加载中…", centre, {0.0f, 40.0f}, {480.0f, 60.0f}, 40, true);
    engine::Image& bar = UiKit::Picture("LoadBar", load, "panel/pill", centre, {0.0f, -30.0f}, {420.0f, 36.0f}, gold);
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
    GameObject& offer = engine::UI::CreateRect("PanelGameover", *gameOverCard);
    UiKit::Place(offer, {0.5f, 1.0f}, {0.0f, -500.0f}, {560.0f, 300.0f});
    auto& panel = offer.AddComponent<PanelGameover>();
    UiKit::Picture("CoinIcon", offer, "icon/coin", centre, {-90.0f, 110.0f}, {64.0f, 64.0f}, gold);
    panel.TxtCoin = &UiKit::Label("TxtCoin", offer, "0", centre, {40.0f, 110.0f}, {200.0f, 70.0f}, 56, true);
    panel.TxtCoin->color = dark;
    engine::Button& toggle = UiKit::PushButton("DoubleButton", offer, "", "", centre, {0.0f, 25.0f}, {420.0f, 64.0f},
                                        Color{0.0f, 0.0f, 0.0f, 0.0f});
    UiKit::Picture("Box", toggle.gameObject(), "panel/rounded", centre, {-170.0f, 0.0f}, {48.0f, 48.0f}, Color::Hex(0xC7CEDB))
        .raycastTarget = false;
    engine::Image& sign = UiKit::Picture("Sign", toggle.gameObject(), "icon/check", centre, {-170.0f, 0.0f}, {40.0f, 40.0f},
                                  Color::Hex(0x2E9A4A));
    sign.raycastTarget = false;
    UiKit::Label("Caption", toggle.gameObject(), "观看视频，金币翻倍", centre, {30.0f, 0.0f}, {340.0f, 60.0f}, 32).color = dark;
    engine::Button& collect = UiKit::PushButton("CollectButton", offer, "panel/rounded", "", centre, {0.0f, -80.0f},
                                         {420.0f, 96.0f}, gold);
    panel.ObjNormal = &UiKit::Label("Normal", collect.gameObject(), "领取金币", centre, {0.0f, 0.0f}, {420.0f, 96.0f}, 36, true)
                           .gameObject();
    panel.ObjDouble = &UiKit::Label("Double", collect.gameObject(), "双倍领取", centre, {0.0f, 0.0f}, {420.0f, 96.0f}, 36, true)
                           .gameObject();
    panel.mObjSign = &sign.gameObject();
    panel.btnClaim = &collect;
    panel.btnToggle = &toggle;
    panel.SoundManagerRef = &sound;
    // Leaving the card by any other button still pays the game's coins.
    for (engine::Button* leave : {s.restart, s.home, s.newField})
        if (leave) leave->onClick.AddListener([&panel] { panel.PayOnLeave(); });

    GameObject::Create("ShowBAnner").AddComponent<ShowBAnner>();
    GameObject::Create("YodoManager").AddComponent<YodoManager>();
    RewardDialogs::CreateAll();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] store
// ---------------------------------------------------------------------------------------------

void BuildStore(MainScreen& s, const MainSceneData& data, bool developer) {
    const Color dark = Color::Hex(0x26304A);
    const Color gold = Color::Hex(0xF5C542);
    const Vector2 top{0.5f, 1.0f};
    engine::Transform* cardTransform = s.storePanel->transform().Find("Card");
    if (!cardTransform) return;
    // Last on the canvas, so the controls built after the screen (the reward button) stay under it.
    s.storePanel->transform().SetParent(nullptr, false);
    s.storePanel->transform().SetParent(&s.canvas->transform(), false);
    GameObject& card = cardTransform->gameObject();
    auto& store = s.storePanel->AddComponent<StoreManager>();
    store.developerCoins = developer;

    GameObject& content = engine::UI::CreateRect("Content", card.transform());
    engine::RectTransform::Of(content).StretchToParent();
    store.ObjContent = &content;
    UiKit::Picture("CoinIcon", content, "icon/coin", top, {-60.0f, -150.0f}, {48.0f, 48.0f}, gold);
    store.coinText = &UiKit::Label("CoinText", content, std::to_string(GameConstants::COIN_COUNTER()), top,
                            {40.0f, -150.0f}, {200.0f, 56.0f}, 40, true);
    store.coinText->color = dark;

    struct Look {
        const char* icon;
        Color color;
    };
    const Look looks[] = {{"icon/bomb", Color::Hex(0x3A3F55)},
                          {"icon/heart", Color::Hex(0xFF5C7A)},
                          {"icon/tornado", Color::Hex(0x4DB6E6)},
                          {"icon/star", Color::Hex(0xE8A33D)}};
    std::vector<std::string> used;
    float y = -250.0f;
    for (const MainSceneData::StoreOffer& offer : data.storeOffers) {
        if (offer.item < 0 || offer.item > 3) continue;
        const auto item = static_cast<ItemPurchase::Item>(offer.item);
        const std::string kind(ItemPurchase::Name(item));
        std::string name = "Buy" + kind + "Button";
        // A second offer of the same kind keeps a name of its own.
        for (int n = 2; std::find(used.begin(), used.end(), name) != used.end(); ++n)
            name = "Buy" + kind + std::to_string(n) + "Button";
        used.push_back(name);

        GameObject& row = engine::UI::CreateRect(kind + "Offer", content.transform());
        UiKit::Place(row, top, {0.0f, y}, {560.0f, 130.0f});
        const Look& look = looks[offer.item];
        if (item == ItemPurchase::Item::ALL) {
            for (int i = 0; i < 3; ++i)
                UiKit::Picture("Icon" + std::to_string(i), row, looks[i].icon, {0.0f, 0.5f}, {40.0f + 36.0f * i, 0.0f},
                        {56.0f, 56.0f}, looks[i].color);
        } else {
            UiKit::Picture("Icon", row, look.icon, {0.0f, 0.5f}, {60.0f, 0.0f}, {90.0f, 90.0f}, look.color);
        }
        UiKit::Label("Amount", row, "x" + std::to_string(offer.amount), {0.0f, 0.5f}, {200.0f, 14.0f}, {150.0f, 60.0f}, 44,
              true).color = dark;
        if (item != ItemPurchase::Item::ALL) {
            engine::Text& stock = UiKit::Label("Stock", row, "0", {0.0f, 0.5f}, {200.0f, -36.0f}, {150.0f, 36.0f}, 26);
            stock.color = Color{dark.r, dark.g, dark.b, 0.7f};
            engine::Text*& slot = item == ItemPurchase::Item::BOMB    ? store.bombText
                                  : item == ItemPurchase::Item::HEART ? store.heartText
                                                                      : store.tornadoText;
            if (!slot) slot = &stock;
        }
        engine::Button& buy = UiKit::PushButton(name, row, "panel/rounded", std::to_string(offer.price), {1.0f, 0.5f},
                                         {-120.0f, 0.0f}, {220.0f, 90.0f}, Color::Hex(0x2E9A4A));
        auto& purchase = buy.gameObject().AddComponent<ItemPurchase>();
        purchase.item = item;
        purchase.amount = offer.amount;
        purchase.price = offer.price;
        buy.onClick.AddListener([&store, &purchase] { store.BuyItem(purchase); });
        y -= 150.0f;
    }

    engine::Text& message = UiKit::Label("DialogueText", card, StoreManager::NOT_ENOUGH_COINS, {0.5f, 0.0f}, {0.0f, 70.0f},
                                  {560.0f, 60.0f}, 40, true);
    message.color = Color::Hex(0xD12F5B);
    store.dialogueText = &message.gameObject();
    message.gameObject().SetActive(false);
}
}  // namespace

MainScreen MainScreen::Build(engine::Camera& fieldCamera) {
    MainScreen screen = BuildScreen();
    // Without a banner the strip it takes is the field's, and the power-ups go down with it.
    auto& strip = screen.canvas->AddComponent<BannerStrip>();
    strip.fieldCamera = &fieldCamera;
    for (const PowerUp* w : {&screen.bomb, &screen.heart, &screen.tornado})
        strip.controls.push_back(&engine::RectTransform::Of(w->button->gameObject()));
    return screen;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] panels
// ---------------------------------------------------------------------------------------------

void MainScreen::BuildPanels(const MainSceneData& data, const MainWorld& world) {
    // Panel buttons that only close their panel.
    GameObject* panel = storePanel;
    storeClose->onClick.AddListener([panel] { panel->SetActive(false); });

    BuildRewards(*this, *world.sound);
    BuildStore(*this, data, SettingManager::developerRequested);

    // A tournament joined in "Start" is won or lost here; its result panel shows over the field.
    FrontendPanels::TournamentManagerFor(FrontendPanels::Tournament(*canvas), nullptr, nullptr);

    SettingManager::Create(canvas->transform(), SettingManager::developerRequested, world.camera, world.cubeSettings);
    BuildDialogs(*this, *world.sound, *world.gameplay);

    // Last on the canvas, so it shows over every dialog: at 2048 the new-cube offer covers the
    // field and its confetti the moment they are made.
    engine::Text& banner = UiKit::Label("CelebrationText", *canvas, "", {0.5f, 1.0f}, {0.0f, -212.0f},
                                        {600.0f, 100.0f}, 88, true);
    banner.color = Color::Hex(0xF5C542);
    banner.raycastTarget = false;  // a tap through it still reaches what is under it
    banner.gameObject().SetActive(false);
    world.score->celebrationText = &banner;
}
