#include "game/scenes/StartScene.h"

// Sections: [templates] the decorative cube; [world] camera and spawn points; [screen] the menu;
// [managers] the scene's behaviours and their references.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/frontend/DecorCube.h"
#include "game/frontend/PrivacyPolicyButton.h"
#include "game/frontend/StartSceneManager.h"
#include "game/frontend/UICoin.h"
#include "game/frontend/UserAgreementButton.h"
#include "game/host/NotificationManager.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/play/StorageManager.h"
#include "game/presentation/ColorFactory.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/SignManager.h"
#include "game/progression/TournamentElement.h"
#include "game/progression/TournamentManager.h"
#include "game/scenes/FrontendPanels.h"
#include "game/ui/UiKit.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------
// [templates]
// ---------------------------------------------------------------------------------------------

engine::Prefab StartScene::MakeDecorCubePrefab(const FrontendSceneData::Start& data) {
    const float size = data.cubeSize;
    const float outOfViewY = data.outOfViewY;
    const auto look = engine::Material::Create("DecorCube", Color::White());
    return engine::Prefab("DecorCube", [=](GameObject& root) {
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.mass = 1.0f;
        body.angularDrag = 0.0f;
        GameObject& meshObject = GameObject::Create("Mesh", &root.transform());
        meshObject.transform().SetLocalScale(Vector3(size));
        auto& mesh = meshObject.AddComponent<engine::MeshRenderer>();
        mesh.mesh = engine::MeshKind::RoundedCube;
        mesh.sharedMaterial = look;
        // The faces the camera sees: front, top and the two sides.
        const struct {
            const char* name;
            Vector3 normal;
            Vector3 euler;
        } faces[] = {{"Front", {0, 0, -1}, {0, 0, 0}},
                     {"Top", {0, 1, 0}, {90, 0, 0}},
                     {"Left", {-1, 0, 0}, {0, 90, 0}},
                     {"Right", {1, 0, 0}, {0, -90, 0}}};
        for (const auto& f : faces) {
            GameObject& label = GameObject::Create(f.name, &root.transform());
            label.transform().SetLocalPosition(f.normal * (size * 0.5f + 0.01f));
            label.transform().SetLocalRotation(engine::Euler(f.euler));
            auto& text = label.AddComponent<engine::TextMesh>();
            text.characterSize = size * 0.4f;
            text.color = Color::White();
        }
        root.AddComponent<DecorCube>().outOfViewY = outOfViewY;
    });
}

void StartScene::Build() { Build(FrontendSceneData::LoadStart()); }

void StartScene::Build(const FrontendSceneData::Start& data) {
    // -----------------------------------------------------------------------------------------
    // [world]
    // -----------------------------------------------------------------------------------------
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0.0f, 0.0f, -18.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    camera.backgroundColor = data.background;

    GameObject& spawnPoints = GameObject::Create("SpawnPoints");
    for (std::size_t i = 0; i < data.spawnPoints.size(); ++i)
        GameObject::Create("Point_" + std::to_string(i), &spawnPoints.transform()).transform().SetPosition(data.spawnPoints[i]);

    // -----------------------------------------------------------------------------------------
    // [screen]
    // -----------------------------------------------------------------------------------------
    GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    const Vector2 top = UiKit::TOP, bottom = UiKit::BOTTOM;
    engine::Text& title = UiKit::Label("Title", canvas, "Vextor", top, {0.0f, -190.0f}, {640.0f, 150.0f}, 120, true);
    title.color = Color::White();
    engine::Text& score = UiKit::Label("ScoreText", canvas, "", top, {0.0f, -300.0f}, {600.0f, 60.0f}, 40, true);
    score.color = Color::White();

    engine::Text& coins = UiKit::CoinCounter(canvas, -60.0f, "CoinText");
    coins.color = Color::White();
    coins.gameObject().AddComponent<UICoin>();

    engine::Button& normal = UiKit::PushButton("NormalButton", canvas, "panel/rounded", "经典模式", bottom,
                                               {0.0f, 660.0f}, {440.0f, 110.0f}, Color::Hex(0x2E9A4A), 42);
    engine::Button& arcade = UiKit::PushButton("ArcadeButton", canvas, "panel/rounded", "街机模式", bottom,
                                               {0.0f, 530.0f}, {440.0f, 110.0f}, Color::Hex(0x7A5CE0), 42);
    engine::Button& skins = UiKit::PushButton("SkinsButton", canvas, "panel/rounded", "皮肤", bottom, {0.0f, 400.0f},
                                              {440.0f, 110.0f}, Color::Hex(0x3467D1), 42);

    // The round buttons along the bottom: sign-in, tournament, settings (with the music and sound
    // switches). The lowest strip stays free for a banner advertisement.
    engine::Button& signButton = UiKit::PushButton("SignButton", canvas, "icon/star", "", bottom, {-200.0f, 260.0f},
                                                   {96.0f, 96.0f}, Color::Hex(0xF5C542));
    UiKit::Label("Caption", signButton.gameObject(), "签到", bottom, {0.0f, -30.0f}, {140.0f, 40.0f}, 28, true).color =
        Color::White();
    engine::Button& tournamentButton = UiKit::PushButton("TournamentButton", canvas, "icon/ring", "", bottom,
                                                         {0.0f, 260.0f}, {96.0f, 96.0f}, Color::Hex(0xE23B3B));
    UiKit::Label("Caption", tournamentButton.gameObject(), "比赛", bottom, {0.0f, -30.0f}, {140.0f, 40.0f}, 28, true)
        .color = Color::White();
    engine::Text& timer = UiKit::Label("TimerText", tournamentButton.gameObject(), "", top, {0.0f, 34.0f},
                                       {200.0f, 40.0f}, 28, true);
    timer.color = Color::White();

    engine::Button& settingsButton =
        FrontendPanels::SettingsButton(canvas, bottom, {200.0f, 260.0f}, {96.0f, 96.0f});
    UiKit::Label("Caption", settingsButton.gameObject(), "设置", bottom, {0.0f, -30.0f}, {140.0f, 40.0f}, 28, true)
        .color = Color::White();
    FrontendPanels::ContactButton(canvas, {60.0f, -60.0f});
    FrontendPanels::CoinShopButton(coins.transform().parent()->gameObject());

    engine::Button& privacy = UiKit::PushButton("PrivacyPolicyButton", canvas, "", "", bottom, {-130.0f, 130.0f},
                                                {220.0f, 56.0f}, Color::Clear());
    UiKit::Label("Text", privacy.gameObject(), "《隐私政策》", UiKit::CENTRE, {0.0f, 0.0f}, {220.0f, 56.0f}, 28).color =
        Color::White();
    privacy.gameObject().AddComponent<PrivacyPolicyButton>();
    engine::Button& agreement = UiKit::PushButton("UserAgreementButton", canvas, "", "", bottom, {130.0f, 130.0f},
                                                  {220.0f, 56.0f}, Color::Clear());
    UiKit::Label("Text", agreement.gameObject(), "《用户协议》", UiKit::CENTRE, {0.0f, 0.0f}, {220.0f, 56.0f}, 28).color =
        Color::White();
    agreement.gameObject().AddComponent<UserAgreementButton>();

    GameObject& blur = engine::UI::CreateRect("BlurPanel", canvas.transform());
    engine::RectTransform::Of(blur).StretchToParent();
    auto& blurImage = blur.AddComponent<engine::Image>();
    blurImage.color = Color{1.0f, 1.0f, 1.0f, 0.15f};
    blurImage.raycastTarget = false;

    TournamentElement& tournamentPanel = FrontendPanels::Tournament(canvas);
    SignManager& signPanel = FrontendPanels::Sign(canvas);
    FrontendPanels::Legal(canvas);
    const FrontendPanels::Settings settings = FrontendPanels::SettingsAndContact(canvas);
    engine::Toggle& music = *settings.music;
    engine::Toggle& sound = *settings.sound;
    FrontendPanels::NotEnoughCoins();
    FrontendPanels::Tip();
    // The coin dialog the coin-shop button opens outlives scene loads; entered first, this scene makes it.
    RewardDialogs::CreateAll();

    // -----------------------------------------------------------------------------------------
    // [managers]
    // -----------------------------------------------------------------------------------------
    auto& soundManager = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    soundManager.uiAudioSource = &soundManager.gameObject().AddComponent<engine::AudioSource>();
    soundManager.LoadClips();
    soundManager.musicToogle = &music;
    soundManager.soundToogle = &sound;
    music.onValueChanged.AddListener([&soundManager](bool on) { soundManager.SetMusicToogle(on); });
    sound.onValueChanged.AddListener([&soundManager](bool on) { soundManager.SetSoundToogle(on); });

    auto& colors = GameObject::Create("ColorFactory").AddComponent<ColorFactory>();
    for (std::size_t i = 0; i < data.cubeColors.size(); ++i)
        colors.colorVariations.push_back({data.cubeColors[i], std::int32_t{1} << (i + 1)});
    // The menu keeps its own sky; only the table is used here.
    colors.changeBackground = false;

    GameObject::Create("StorageManager").AddComponent<StorageManager>();
    GameObject::Create("NotificationManager").AddComponent<NotificationManager>();
    TournamentManager& tournament =
        FrontendPanels::TournamentManagerFor(tournamentPanel, &tournamentButton.gameObject(), &timer.gameObject());

    auto& manager = GameObject::Create("StartSceneManager").AddComponent<StartSceneManager>();
    manager.score = &score;
    manager.musicToogle = &music;
    manager.soundToogle = &sound;
    manager.spawnPoints = &spawnPoints;
    manager.patternPrefab = MakeDecorCubePrefab(data);
    manager.blurPanel = &blur;
    manager.ObjSignPanel = &signPanel.gameObject();
    manager.mObjSignPanel = &signPanel.gameObject();
    manager.colorFactory = &colors;
    manager.promptDelay = data.promptDelay;

    auto tap = [&soundManager] { soundManager.PlayButtonTapSound(); };
    normal.onClick.AddListener([&manager, tap] {
        tap();
        manager.OnNormal();
        manager.ChangeScene();
    });
    arcade.onClick.AddListener([&manager, tap] {
        tap();
        manager.OnArcade();
        manager.ChangeScene();
    });
    skins.onClick.AddListener([&manager, tap] {
        tap();
        manager.LoadSkins();
    });
    signButton.onClick.AddListener([&manager, tap] {
        tap();
        manager.ShowSignPanel();
    });
    GameObject* tournamentObject = &tournamentPanel.gameObject();
    tournamentButton.onClick.AddListener([&tournament, tournamentObject, tap] {
        tap();
        tournamentObject->SetActive(true);
        tournament.Show();
    });
}
