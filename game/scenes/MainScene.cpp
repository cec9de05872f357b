#include "game/scenes/MainScene.h"

// Sections: [helpers] small builders; [field] the field template; [templates] cubes, effects,
// labels and coins; [world] camera, drop points, patterns; [screen] the gameplay screen's UI
// model; [managers] the scene's behaviours and their references.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/frontend/HowToPlay.h"
#include "game/ui/UiKit.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameTags.h"
#include "game/frontend/ItemPurchase.h"
#include "game/frontend/StoreManager.h"
#include "game/monetisation/AdvertinsingManager.h"
#include "game/host/NotificationManager.h"
#include "game/monetisation/PanelGameover.h"
#include "game/monetisation/RewardBtn.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/monetisation/RewardsPanel.h"
#include "game/monetisation/ShowBAnner.h"
#include "game/monetisation/ShowRewardAudio.h"
#include "game/monetisation/BannerStrip.h"
#include "game/monetisation/UiCanvas_Banner.h"
#include "game/monetisation/YodoManager.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/CubeTemplate.h"
#include "game/play/GameoverLine.h"
#include "game/play/GameplayManager.h"
#include "game/play/InputManager.h"
#include "game/play/Pool_Manager.h"
#include "game/presentation/ColorFactory.h"
#include "game/ui/GenericButtonTween.h"
#include "game/play/PatternManager.h"
#include "game/play/Patterns.h"
#include "game/scenes/SettingManager.h"
#include "game/presentation/SoundButton.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/ArchivmentManager.h"
#include "game/progression/CoinManager.h"
#include "game/progression/ScoreManager.h"
#include "game/play/StorageManager.h"
#include "game/progression/TimeManager.h"
#include "game/scenes/FrontendPanels.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// ---------------------------------------------------------------------------------------------
// [helpers]
// ---------------------------------------------------------------------------------------------

GameObject& Child(const std::string& name, GameObject& parent) { return GameObject::Create(name, &parent.transform()); }

// A box of `size` at `centre` (local to its parent): seen unless `material` is null, collided with
// unless `solid` is false.
GameObject& Block(const std::string& name, GameObject& parent, const Vector3& centre, const Vector3& size,
                  const engine::MaterialPtr& material, bool solid = true) {
    GameObject& o = Child(name, parent);
    o.transform().SetLocalPosition(centre);
    o.transform().SetLocalScale(size);
    if (material) {
        auto& mesh = o.AddComponent<engine::MeshRenderer>();
        mesh.mesh = engine::MeshKind::Box;
        mesh.sharedMaterial = material;
    }
    if (solid) o.AddComponent<engine::BoxCollider>();
    return o;
}

// A full-screen panel with a dimmed backdrop that swallows touches, and a card in the middle.
GameObject& Panel(const std::string& name, GameObject& canvas, const Vector2& cardSize, GameObject*& card) {
    // Built visible: each panel is hidden once its behaviours are in place.
    return UiKit::Dialog(name, canvas, cardSize, card, false);
}

// ---------------------------------------------------------------------------------------------
// [templates]
// ---------------------------------------------------------------------------------------------

engine::Prefab Effect(const std::string& name, engine::ParticleKind kind, const Color& color, int count,
                      bool withAudio = false) {
    return engine::Prefab(name, [=](GameObject& root) {
        auto& burst = root.AddComponent<engine::ParticleBurst>();
        burst.kind = kind;
        burst.color = color;
        burst.count = count;
        burst.lifetime = 0.9f;
        burst.speed = 5.0f;
        burst.gravity = kind == engine::ParticleKind::Heart ? -1.0f : 6.0f;
        if (kind == engine::ParticleKind::Heart) {
            // Hearts big and slow enough to be seen rising from the cube they healed.
            burst.size = 0.6f;
            burst.lifetime = 1.6f;
            burst.speed = 3.5f;
        }
        if (withAudio) root.AddComponent<engine::AudioSource>();
    });
}

// A new highest value of 2048 or more: a wide burst of confetti and glitter with its fanfare.
engine::Prefab Celebration() {
    return engine::Prefab("Celebration", [](GameObject& root) {
        auto& confetti = root.AddComponent<engine::ParticleBurst>();
        confetti.kind = engine::ParticleKind::Confetti;
        confetti.count = 90;
        confetti.lifetime = 1.8f;
        confetti.duration = 0.4f;
        confetti.speed = 11.0f;
        confetti.size = 0.45f;
        confetti.gravity = 5.0f;
        auto& sparkle = Child("Glitter", root).AddComponent<engine::ParticleBurst>();
        sparkle.kind = engine::ParticleKind::Sparkle;
        sparkle.color = Color::Hex(0xFFE066);
        sparkle.count = 40;
        sparkle.lifetime = 1.5f;
        sparkle.speed = 8.0f;
        sparkle.size = 0.5f;
        auto& audio = root.AddComponent<engine::AudioSource>();
        audio.clip = SoundLibrary::Instance().Get(SoundLibrary::CELEBRATE);
        audio.playOnAwake = false;  // the score manager plays it, after the sound switch
    });
}

// The floating "64+" label over a merge: it rises and goes.
engine::Prefab PointsLabel() {
    return engine::Prefab("PointsText", [](GameObject& root) {
        auto& text = root.AddComponent<engine::TextMesh>();
        text.color = Color::White();
        // About as tall on screen as the power-up badges' numbers, in front of the cubes it rises from.
        text.characterSize = 0.6f;
        text.fontSize = 48;
        text.overlay = true;
        auto& tween = root.AddComponent<GenericButtonTween>();
        tween.tweenType = TweenType::MoveUp;
        tween.to = 3.5f;
        tween.duration = 0.8f;
        tween.easeType = engine::Ease::OutCubic;
        tween.PostTweenEvent.push_back([&tween] { tween.DestroyMe(); });
    });
}

engine::Prefab Coin(const std::string& name, engine::MeshKind mesh, float size) {
    return engine::Prefab(name, [=](GameObject& root) {
        root.transform().SetLocalScale(Vector3(size));
        auto& renderer = root.AddComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.sharedMaterial = engine::Material::Create(name, Color::Hex(0xF5C542));
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.mass = 0.2f;
        // A thin coin falls faster than its own thickness per step: swept, or it drops through the floor.
        body.collisionDetectionContinuous = true;
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.size = {1.0f, 0.3f, 1.0f};
        auto& audio = root.AddComponent<engine::AudioSource>();
        audio.clip = SoundLibrary::Instance().Get(SoundLibrary::COIN_PICKUP);
        audio.playOnAwake = true;  // each coin chimes as it appears, unless its manager muted it
        auto& coin = root.AddComponent<CoinManager>();
        coin.delay = 0.0f;
        coin.duration = 0.7f;
        coin.easeType = engine::Ease::InCubic;  // no back-swing: it would dip the coin into the floor
        coin.delayTimeToMove = 0.6f;
        // Both the flight and the shrink report here; the first ends the coin.
        coin.PostTweenEvent.push_back([&root] { engine::Destroy(&root); });
        // Coins of one drop appear together: each first hops up and aside, so they land apart.
        auto& hop = root.AddComponent<GenericButtonTween>();
        hop.tweenType = TweenType::MoveUpCoin;
        hop.to = 3.0f;
        hop.duration = 0.3f;
        hop.easeType = engine::Ease::OutQuad;
    });
}

// The run's tuning (see MainScene::TakeRunTuning). `cube` is the numbered template of the latest
// build, whose mass the tuning panel changes; the next build carries that mass over.
struct RunTuning {
    bool taken = false;
    std::shared_ptr<CubeTemplateSettings> cube;
};
RunTuning& Run() {
    static RunTuning run;
    return run;
}

CubeTemplateSettings Tuned(CubeTemplateSettings s, const MainSceneData::Tuning& t) {
    s.mass = t.cubeMass;
    s.drag = t.cubeDrag;
    s.angularDrag = t.cubeAngularDrag;
    s.friction = t.cubeFriction;
    s.bounciness = t.cubeBounciness;
    return s;
}

// ---------------------------------------------------------------------------------------------
// [screen]
// ---------------------------------------------------------------------------------------------

struct PowerUpWidgets {
    engine::Button* button = nullptr;
    engine::Text* counter = nullptr;
    engine::Image* overlay = nullptr;
};

PowerUpWidgets PowerUp(const std::string& name, GameObject& parent, const std::string& sprite, float x,
                       const Color& color) {
    PowerUpWidgets w;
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
    engine::Image& badge = UiKit::Picture("Badge", o, "icon/badge", {1.0f, 1.0f}, {-8.0f, -8.0f}, {52.0f, 52.0f},
                                   Color::Hex(0xE23B3B));
    w.counter = &UiKit::Label("Counter", badge.gameObject(), "0", {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f}, 28, true);
    return w;
}

struct Screen {
    GameObject* canvas = nullptr;
    engine::Text* score = nullptr;
    engine::Text* best = nullptr;
    engine::Text* wave = nullptr;
    GameObject* waveObject = nullptr;
    engine::Text* timer = nullptr;
    engine::Text* coinCounter = nullptr;
    engine::Text* gainCoins = nullptr;
    PowerUpWidgets bomb, heart, tornado;
    engine::Button* waveButton = nullptr;
    engine::Image* waveOverlay = nullptr;
    GameObject* nextWave = nullptr;
    GameObject* gameOver = nullptr;
    GameObject* success = nullptr;
    GameObject* failed = nullptr;
    engine::Text* newHighScore = nullptr;
    engine::Text* highScore = nullptr;
    engine::Button* restart = nullptr;
    engine::Button* home = nullptr;
    engine::Button* newField = nullptr;
    GameObject* storePanel = nullptr;
    GameObject* ratePanel = nullptr;
    GameObject* settings = nullptr;
    engine::Toggle* music = nullptr;
    engine::Toggle* effects = nullptr;
    engine::Button* storeClose = nullptr;
    engine::Button* settingsOpen = nullptr;
    engine::Button* rewardButton = nullptr;
};

// ---------------------------------------------------------------------------------------------
// [dialogs] settings (with the music and sound switches) and contact, the rating dialog, the
// coin-shop button beside the wallet, the not-enough-coins dialog
// ---------------------------------------------------------------------------------------------

// Built last, so the dialogs draw over every other control of the screen.
void BuildDialogs(Screen& s, SoundManager& sound, GameplayManager& gameplay) {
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

Screen BuildScreen() {
    Screen s;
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
    s.bomb = PowerUp("BombButton", canvas, "icon/bomb", -190.0f, Color::Hex(0x3A3F55));
    s.heart = PowerUp("HeartButton", canvas, "icon/heart", 0.0f, Color::Hex(0xFF5C7A));
    s.tornado = PowerUp("TornadoButton", canvas, "icon/tornado", 190.0f, Color::Hex(0x4DB6E6));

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
// [rewards] the new-cube reward panel, the reward window, the loading overlay, the prop button and
// the game-over panel's coin offer
// ---------------------------------------------------------------------------------------------

void BuildRewards(Screen& s, SoundManager& sound) {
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
// [store] the power-up store: the balance, one row per offer of the scene data, the message
// ---------------------------------------------------------------------------------------------

void BuildStore(Screen& s, const MainSceneData& data, bool developer) {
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

// ---------------------------------------------------------------------------------------------
// [field]
// ---------------------------------------------------------------------------------------------

engine::Prefab MainScene::MakeFieldPrefab(const MainSceneData& data) {
    const MainSceneData::Field f = data.field;
    const auto floorLook = engine::Material::Create("Floor", f.floorColor);
    const auto wallLook = engine::Material::Create("Wall", f.wallColor);
    const auto laneLook = engine::Material::Create("Lane", f.laneColor);
    return engine::Prefab("Field", [=](GameObject& root) {
        const float length = f.farZ - f.nearZ;
        const float middle = (f.farZ + f.nearZ) * 0.5f;
        const float width = 2.0f * f.halfWidth;
        const float wallY = f.wallHeight * 0.5f;

        GameObject& floor = Block("Floor", root, {0.0f, -f.floorThickness * 0.5f, middle},
                                  {width + 2.0f * f.wallThickness, f.floorThickness, length + f.wallThickness},
                                  floorLook);
        floor.tag = GameTags::FLOOR;
        floor.GetComponent<engine::MeshRenderer>()->receiveShadows = true;
        Block("WallLeft", root, {-f.halfWidth - f.wallThickness * 0.5f, wallY, middle},
              {f.wallThickness, f.wallHeight, length}, wallLook);
        Block("WallRight", root, {f.halfWidth + f.wallThickness * 0.5f, wallY, middle},
              {f.wallThickness, f.wallHeight, length}, wallLook);
        Block("WallFar", root, {0.0f, wallY, f.farZ + f.wallThickness * 0.5f},
              {width + 2.0f * f.wallThickness, f.wallHeight, f.wallThickness}, wallLook);
        // Unseen walls above the seen ones: a merged cube jumps far higher than the walls and must
        // still come down on the field. None behind the spawn point, where it would stop the touches'
        // rays from the camera.
        const float barrierY = f.wallHeight + f.barrierHeight * 0.5f;
        const Vector3 sideBarrier{f.wallThickness, f.barrierHeight, length};
        Block("BarrierLeft", root, {-f.halfWidth - f.wallThickness * 0.5f, barrierY, middle}, sideBarrier, nullptr);
        Block("BarrierRight", root, {f.halfWidth + f.wallThickness * 0.5f, barrierY, middle}, sideBarrier, nullptr);
        Block("BarrierFar", root, {0.0f, barrierY, f.farZ + f.wallThickness * 0.5f},
              {width + 2.0f * f.wallThickness, f.barrierHeight, f.wallThickness}, nullptr);
        // A lid on the barriers: a cube a tornado lets go near their top, turning, would tip over
        // the far one's edge. It lies above the camera, so no touch's ray meets it.
        Block("BarrierTop", root, {0.0f, f.wallHeight + f.barrierHeight + f.wallThickness * 0.5f, middle + f.wallThickness * 0.5f},
              {width + 2.0f * f.wallThickness, f.wallThickness, length + f.wallThickness}, nullptr);
        // The lane: a strip from the near edge to the line, a hair above the floor, drawn only.
        const float laneLength = f.lineZ - f.nearZ;
        Block("Lane", root, {0.0f, 0.005f, f.nearZ + laneLength * 0.5f}, {width, 0.01f, laneLength}, laneLook, false);

        GameObject& spawn = Child("CUBE_SPAWN_POINT", root);
        spawn.transform().SetLocalPosition(f.spawnPoint);

        GameObject& line = Child("GAMEOVER_LINE", root);
        line.transform().SetLocalPosition({0.0f, f.lineHeight * 0.5f, f.lineZ});
        auto& trigger = line.AddComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {width, f.lineHeight, f.lineDepth};
        line.AddComponent<GameoverLine>();
        GameObject& mark = Child("Mark", line);
        auto& stroke = mark.AddComponent<engine::LineRenderer>();
        stroke.positions = {{-f.halfWidth, 0.02f - f.lineHeight * 0.5f, 0.0f}, {f.halfWidth, 0.02f - f.lineHeight * 0.5f, 0.0f}};
        stroke.width = 0.08f;
        stroke.color = f.lineColor;
        stroke.dashed = true;

        auto& tween = root.AddComponent<GenericButtonTween>();
        tween.tweenType = TweenType::MoveZ;
        tween.to = 0.0f;
        tween.duration = f.slideSeconds;
        tween.easeType = f.slideEase;
    });
}

engine::Prefab MainScene::MakeNumberedCubePrefab(const MainSceneData& data,
                                                 std::shared_ptr<CubeTemplateSettings>* settings) {
    auto shared = std::make_shared<CubeTemplateSettings>(Tuned(CubeTemplateSettings::Numbered(), data.tuning));
    shared->alternativeMeshes = data.tuning.cubeSkinMeshes;
    if (settings) *settings = shared;
    const engine::Prefab base = MakeCubePrefab(shared);
    return engine::Prefab(base.name(), [base](GameObject& root) {
        base.Build(root);
        // Pattern cubes drop in through it; MoveY starts nothing by itself on activation.
        auto& tween = root.AddComponent<GenericButtonTween>();
        tween.tweenType = TweenType::MoveY;
        tween.easeType = engine::Ease::InSine;
    });
}

void MainScene::TakeRunTuning(const MainSceneData& data) {
    RunTuning& run = Run();
    if (run.taken) return;
    GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE = data.tuning.launchSpeed;
    GameConstants::UP_FORCE_STRENGTH_FOR_CUBE = data.tuning.jumpSpeed;
    GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE = data.tuning.pushSpeed;
    GameConstants::TIME_TO_PUSH = data.tuning.pushDelay;
    run.taken = true;
}

void MainScene::ForgetRunTuning() { Run() = RunTuning{}; }

void MainScene::Build() { Build(MainSceneData::Load()); }

void MainScene::Build(const MainSceneData& data) {
    TakeRunTuning(data);

    // -----------------------------------------------------------------------------------------
    // [world]
    // -----------------------------------------------------------------------------------------
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPositionAndRotation(data.camera.position, engine::Euler(data.camera.rotation));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = data.camera.fieldOfView;
    camera.backgroundColor = data.background.day;

    const engine::Prefab fieldPrefab = MakeFieldPrefab(data);
    GameObject& field = engine::Instantiate(fieldPrefab, engine::Vec3::zero, engine::IdentityRotation());
    field.name = "Field";

    GameObject& pointSpawnField = GameObject::Create("PointSpawnField");
    pointSpawnField.transform().SetPosition(data.field.slideFrom);

    GameObject& spawnPoints = GameObject::Create("SpawnPoints");
    for (std::size_t i = 0; i < data.dropPoints.size(); ++i)
        Child("DropPoint_" + std::to_string(i), spawnPoints).transform().SetPosition(data.dropPoints[i]);

    GameObject& patternsRoot = GameObject::Create("Patterns");
    std::vector<Patterns*> patterns;
    for (std::size_t i = 0; i < data.patterns.size(); ++i) {
        const MainSceneData::Pattern& p = data.patterns[i];
        GameObject& o = Child("Pattern_" + (p.name.empty() ? std::to_string(i) : p.name), patternsRoot);
        auto& pattern = o.AddComponent<Patterns>();
        pattern.easeType = p.ease;
        pattern.time = p.time;
        for (std::size_t k = 0; k < p.points.size(); ++k) {
            GameObject& point = Child("Point_" + std::to_string(k), o);
            point.transform().SetPosition({p.points[k].x, data.field.spawnPoint.y, p.points[k].z});
            pattern.points.push_back({p.points[k].value, &point.transform()});
        }
        o.SetActive(false);
        patterns.push_back(&pattern);
    }

    // -----------------------------------------------------------------------------------------
    // [screen]
    // -----------------------------------------------------------------------------------------
    Screen screen = BuildScreen();
    // Without a banner the strip it takes is the field's, and the power-ups go down with it.
    auto& strip = screen.canvas->AddComponent<BannerStrip>();
    strip.fieldCamera = &camera;
    for (const PowerUpWidgets* w : {&screen.bomb, &screen.heart, &screen.tornado})
        strip.controls.push_back(&engine::RectTransform::Of(w->button->gameObject()));

    // Coins fly to a world point just in front of the camera, where the coin counter is drawn.
    GameObject& store = GameObject::Create(CoinManager::STORE_OBJECT_NAME);
    {
        const float w = static_cast<float>(engine::Runtime::Current().screenWidth);
        const float h = static_cast<float>(engine::Runtime::Current().screenHeight);
        store.transform().SetPosition(camera.ScreenToWorldPoint({w - 120.0f * w / 720.0f, h - 60.0f * h / 1280.0f, 6.0f}));
    }

    // -----------------------------------------------------------------------------------------
    // [managers]
    // -----------------------------------------------------------------------------------------
    auto& sound = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    sound.uiAudioSource = &sound.gameObject().AddComponent<engine::AudioSource>();
    sound.LoadClips();

    auto& colors = GameObject::Create("ColorFactory").AddComponent<ColorFactory>();
    for (std::size_t i = 0; i < data.valueColors.size(); ++i)
        colors.colorVariations.push_back({data.valueColors[i], std::int32_t{1} << (i + 1)});
    colors.dayColor = data.background.day;
    colors.afternoonColor = data.background.afternoon;
    colors.morningColor = data.background.morning;
    colors.nightColor = data.background.night;
    colors.timeToChangeColor = data.background.blendSeconds;
    colors.timeToChangeBackground = data.background.pauseSeconds;
    colors.changeBackground = data.background.cycle;
    colors.mainCamera = &camera;

    auto& pool = GameObject::Create("Pool_Manager").AddComponent<Pool_Manager>();
    std::shared_ptr<CubeTemplateSettings> cubeSettings;
    pool.cubePrefab = MakeNumberedCubePrefab(data, &cubeSettings);
    if (Run().cube) cubeSettings->mass = Run().cube->mass;
    Run().cube = cubeSettings;
    // Heavy cubes come from this template too; their audio source's own clip is the fall whistle.
    cubeSettings->fallClip = sound.bombFalling;

    auto& input = GameObject::Create("InputManager").AddComponent<InputManager>();
    input.mainCamera = &camera;

    auto& time = GameObject::Create("TimeManager").AddComponent<TimeManager>();
    time.timerText = screen.timer;

    auto& score = GameObject::Create("ScoreManager").AddComponent<ScoreManager>();
    score.scoreText = screen.score;
    score.higScoreText = screen.best;
    score.waveText = screen.wave;
    score.waveObject = screen.waveObject;
    score.pointsText = PointsLabel();
    score.coinSpawn = Coin("Coin", engine::MeshKind::Coin, 0.6f);
    score.pileCoinSpawn = Coin("CoinPile", engine::MeshKind::CoinPile, 0.8f);
    score.coinCounterText = screen.coinCounter;
    score.gainCoinText = screen.gainCoins;
    score.celebration = Celebration();

    GameObject::Create("StorageManager").AddComponent<StorageManager>();
    GameObject::Create("ArchivmentManager").AddComponent<ArchivmentManager>();
    GameObject::Create("NotificationManager").AddComponent<NotificationManager>();

    auto& spawner = GameObject::Create("CubeSpawnController").AddComponent<CubeSpawnController>();
    spawner.cubePrefab = pool.cubePrefab;
    spawner.bombPrefab = MakeCubePrefab(Tuned(CubeTemplateSettings::Bomb(), data.tuning));
    spawner.heartPrefab = MakeCubePrefab(Tuned(CubeTemplateSettings::Heart(), data.tuning));
    spawner.tornadoPrefab = MakeCubePrefab(Tuned(CubeTemplateSettings::Tornado(), data.tuning));
    spawner.explotionPrefab = Effect("ExplotionParticle", engine::ParticleKind::Merge, Color::White(), 28);
    spawner.explotionSmokePrefab = Effect("ExplotionSmoke", engine::ParticleKind::Smoke, Color::Hex(0x3A3A3A), 24);
    spawner.explotionTornadoPrefab = Effect("ExplotionTornado", engine::ParticleKind::Tornado, Color::Hex(0xBFE8F7), 40);
    spawner.explotionSmokeWhitePrefab =
        Effect("ExplotionSmokeWhite", engine::ParticleKind::WhiteSmoke, Color::Hex(0xF0F0F0), 24, true);
    spawner.explotionHeartPrefab = Effect("ExplotionHeart", engine::ParticleKind::Heart, Color::Hex(0xFF5C7A), 18);
    spawner.explotionStars = Effect("ExplotionStars", engine::ParticleKind::Stars, Color::Hex(0xFFE066), 16);
    spawner.ColorFactoryRef = &colors;
    spawner.ScoreManagerRef = &score;
    spawner.TimeManagerRef = &time;
    spawner.SoundManagerRef = &sound;
    spawner.cubeSpawnPoint = field.transform().Find("CUBE_SPAWN_POINT");
    spawner.coldDownBomb = screen.bomb.overlay;
    spawner.bombButton = screen.bomb.button;
    spawner.counterTextBomb = screen.bomb.counter;
    spawner.coldDownHeart = screen.heart.overlay;
    spawner.heartButton = screen.heart.button;
    spawner.counterTextHearth = screen.heart.counter;
    spawner.coldDownTornado = screen.tornado.overlay;
    spawner.tornadoButton = screen.tornado.button;
    spawner.counterTextTornado = screen.tornado.counter;
    spawner.timeToColdDownBomb = data.tuning.powerUpCooldown;
    spawner.timeToColdDownHeart = data.tuning.powerUpCooldown;
    spawner.timeToColdDownTornado = data.tuning.powerUpCooldown;
    spawner.coldDownWave = screen.waveOverlay;
    spawner.waveButton = screen.waveButton;
    spawner.nextWaveUI = screen.nextWave;
    spawner.spawnPoints = &spawnPoints;
    spawner.ObjStorePanel = screen.storePanel;
    // The cooldown starts only when there is stock to spend (SetBomb checks it before the spawn spends it)
    // and a place for the power-up to go, as the spawn spends nothing without one.
    screen.bomb.button->onClick.AddListener([&spawner] {
        if (spawner.HasPlaceForPowerUp()) spawner.SetBomb(true);
        spawner.SpawnBomb();
    });
    screen.heart.button->onClick.AddListener([&spawner] {
        if (spawner.HasPlaceForPowerUp()) spawner.SetHeart(true);
        spawner.SpawnHeart();
    });
    screen.tornado.button->onClick.AddListener([&spawner] {
        if (spawner.HasPlaceForPowerUp()) spawner.SetTornado(true);
        spawner.SpawnTornado();
    });
    screen.waveButton->onClick.AddListener([&spawner] { spawner.SpawnCubeArcade(); });

    auto& gameplay = GameObject::Create("GameplayManager").AddComponent<GameplayManager>();
    gameplay.CubeSpawnControllerRef = &spawner;
    gameplay.TimeManagerRef = &time;
    gameplay.ScoreManagerRef = &score;
    gameplay.SoundManagerRef = &sound;
    gameplay.restartButton = screen.restart;
    gameplay.gameoverScreen = screen.gameOver;
    gameplay.successObject = screen.success;
    gameplay.failedObject = screen.failed;
    gameplay.newhighscore = screen.newHighScore;
    gameplay.highscore = screen.highScore;
    gameplay.fieldPrefab = fieldPrefab;
    gameplay.pointSpawnField = &pointSpawnField.transform();
    gameplay.actualField = &field;
    if (engine::Transform* line = field.transform().Find("GAMEOVER_LINE")) {
        gameplay.lineGameOver = &line->gameObject();
        if (auto* trigger = line->gameObject().GetComponent<GameoverLine>()) trigger->GameplayManagerRef = &gameplay;
    }
    spawner.GameplayManagerRef = &gameplay;
    screen.home->onClick.AddListener([&gameplay] { gameplay.OnClickHome(); });
    screen.newField->onClick.AddListener([&gameplay] { gameplay.OnClickSpawnField(); });

    auto& patternManager = GameObject::Create("PatternManager").AddComponent<PatternManager>();
    patternManager.patterns = std::move(patterns);

    // Panel buttons that only close their panel.
    GameObject* storePanel = screen.storePanel;
    screen.storeClose->onClick.AddListener([storePanel] { storePanel->SetActive(false); });

    BuildRewards(screen, sound);
    BuildStore(screen, data, SettingManager::developerRequested);

    // A tournament joined in "Start" is won or lost here; its result panel shows over the field.
    FrontendPanels::TournamentManagerFor(FrontendPanels::Tournament(*screen.canvas), nullptr, nullptr);

    SettingManager::Create(screen.canvas->transform(), SettingManager::developerRequested, &camera, cubeSettings);
    BuildDialogs(screen, sound, gameplay);

    // Last on the canvas, so it shows over every dialog: at 2048 the new-cube offer covers the
    // field and its confetti the moment they are made.
    engine::Text& banner = UiKit::Label("CelebrationText", *screen.canvas, "", {0.5f, 1.0f}, {0.0f, -212.0f},
                                        {600.0f, 100.0f}, 88, true);
    banner.color = Color::Hex(0xF5C542);
    banner.raycastTarget = false;  // a tap through it still reaches what is under it
    banner.gameObject().SetActive(false);
    score.celebrationText = &banner;
}
