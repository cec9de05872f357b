/*
 * Assembles the start menu from scene data and a UI layout, then wires it up. Build first makes
 * the camera and spawn points, then the canvas with its panels, and last the managers, because
 * these take pointers to the widgets and panels made before them. The decorative cubes are not
 * created here: StartSceneManager receives a prefab and the parent of the spawn points. Button
 * clicks run through lambdas that play the tap sound first and then call a manager, while the two
 * settings toggles report to the SoundManager.
 */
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
#include "game/frontend/AddCoinBtn.h"
#include "game/frontend/BtnSetting.h"
#include "game/frontend/DecorCube.h"
#include "game/frontend/EmailButton.h"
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
#include "game/ui/UiLayout.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// [SECTION] templates

engine::Prefab StartScene::MakeDecorCubePrefab(const FrontendSceneData::Start& data) {
    // Copied into locals so that the lambda captures just these two numbers; the prefab can then
    // be used after `data` is gone.
    const float size = data.cubeSize;
    const float outOfViewY = data.outOfViewY;
    // Created once, outside the lambda, and not anew for each cube.
    const auto look = engine::Material::Create("DecorCube", Color::White());
    return engine::Prefab("DecorCube", [=](GameObject& root) {
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.mass = 1.0f;
        // Without angular drag a spinning cube is not slowed down by damping.
        body.angularDrag = 0.0f;
        GameObject& meshObject = GameObject::Create("Mesh", &root.transform());
        // Only the mesh child is scaled. The root keeps its scale of 1, so the labels, which are
        // siblings of the mesh, have to work `size` into their own offsets and character size.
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
        // Each label is placed along its face's normal and then turned to lie flat on that face.
        // The front one needs no turn, as it already faces the camera on the negative z side.
        for (const auto& f : faces) {
            GameObject& label = GameObject::Create(f.name, &root.transform());
            // Half the size reaches the face, and the extra 0.01 lifts the text off it so that the
            // two surfaces do not fight for the same depth. For a size of 2 the top label sits at
            // (0, 1.01, 0).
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
    // [SECTION] world
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0.0f, 0.0f, -18.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // From 18 units away this angle covers about 10.4 units to either side of the centre at z = 0
    // (18 * tan 30), along the axis it is measured on. Spawn points and `outOfViewY` in the scene
    // data have to suit this view, so moving the camera or changing the angle means checking them
    // too.
    camera.fieldOfView = 60.0f;
    camera.backgroundColor = data.background;

    GameObject& spawnPoints = GameObject::Create("SpawnPoints");
    // The points hang under one parent because the manager is given only that parent. Their
    // positions are set in world space.
    for (std::size_t i = 0; i < data.spawnPoints.size(); ++i)
        GameObject::Create("Point_" + std::to_string(i), &spawnPoints.transform()).transform().SetPosition(data.spawnPoints[i]);

    // [SECTION] screen
    GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    const UiLayout layout = UiLayout::Load("Start");
    layout.BuildInto("Canvas", canvas);
    // The paths in these lookups must match the object names in the "Start" layout; renaming an
    // object there means changing its path here.
    engine::Text& score = layout.Need<engine::Text>(canvas, "ScoreText");
    layout.Need<engine::Text>(canvas, "CoinCounter/CoinText").gameObject().AddComponent<UICoin>();
    layout.NeedObject(canvas, "CoinCounter/CoinShopButton").AddComponent<AddCoinBtn>();
    engine::Button& normal = layout.Need<engine::Button>(canvas, "NormalButton");
    engine::Button& arcade = layout.Need<engine::Button>(canvas, "ArcadeButton");
    engine::Button& skins = layout.Need<engine::Button>(canvas, "SkinsButton");
    engine::Button& signButton = layout.Need<engine::Button>(canvas, "SignButton");
    engine::Button& tournamentButton = layout.Need<engine::Button>(canvas, "TournamentButton");
    engine::Text& timer = layout.Need<engine::Text>(canvas, "TournamentButton/TimerText");
    layout.NeedObject(canvas, "SettingsButton").AddComponent<BtnSetting>();
    layout.NeedObject(canvas, "ContactButton").AddComponent<EmailButton>();
    layout.NeedObject(canvas, "PrivacyPolicyButton").AddComponent<PrivacyPolicyButton>();
    layout.NeedObject(canvas, "UserAgreementButton").AddComponent<UserAgreementButton>();
    GameObject& blur = layout.NeedObject(canvas, "BlurPanel");

    TournamentElement& tournamentPanel = FrontendPanels::Tournament(canvas);
    SignManager& signPanel = FrontendPanels::Sign(canvas);
    FrontendPanels::Legal(canvas);
    const FrontendPanels::Settings settings = FrontendPanels::SettingsAndContact(canvas);
    // Both pointers are dereferenced at once, so SettingsAndContact has to deliver both toggles.
    // They are shared below by the SoundManager and the StartSceneManager.
    engine::Toggle& music = *settings.music;
    engine::Toggle& sound = *settings.sound;
    FrontendPanels::NotEnoughCoins();
    FrontendPanels::Tip();
    // The coin dialog the coin-shop button opens outlives scene loads; entered first, this scene makes it.
    RewardDialogs::CreateAll();

    // [SECTION] managers
    auto& soundManager = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    // The audio source sits on the SoundManager's own object, so it lives and dies with it.
    soundManager.uiAudioSource = &soundManager.gameObject().AddComponent<engine::AudioSource>();
    soundManager.LoadClips();
    soundManager.musicToogle = &music;
    soundManager.soundToogle = &sound;
    music.onValueChanged.AddListener([&soundManager](bool on) { soundManager.SetMusicToogle(on); });
    sound.onValueChanged.AddListener([&soundManager](bool on) { soundManager.SetSoundToogle(on); });

    auto& colors = GameObject::Create("ColorFactory").AddComponent<ColorFactory>();
    // Colour i belongs to the cube value 2^(i + 1): index 0 gives 2, index 1 gives 4 and index 10
    // gives 2048. The order of the colours in the data therefore decides their values, and a
    // 32-bit value has room for thirty of them.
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
    // Both fields get the same object, so hiding or showing the panel through one is seen through
    // the other.
    manager.ObjSignPanel = &signPanel.gameObject();
    manager.mObjSignPanel = &signPanel.gameObject();
    manager.colorFactory = &colors;
    manager.promptDelay = data.promptDelay;

    // The listeners below capture `tap` by copy, because this local is gone once Build returns
    // while they are still in use. Its captured reference is to the component, not to a local
    // object.
    auto tap = [&soundManager] { soundManager.PlayButtonTapSound(); };
    // The mode is picked before the scene change is asked for, so the choice is in place when the
    // change begins; the arcade button keeps the same order.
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
        // The panel is switched on before Show runs, so Show works on an active object.
        tournamentObject->SetActive(true);
        tournament.Show();
    });
}
