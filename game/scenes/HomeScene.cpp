#include "game/scenes/HomeScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/frontend/HomeScreenManager.h"
#include "game/monetisation/GoogleAdMobController.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/presentation/SoundManager.h"
#include "game/ui/UiKit.h"

using engine::Color;
using engine::GameObject;

void HomeScene::Build() { Build(FrontendSceneData::LoadHome()); }

void HomeScene::Build(const FrontendSceneData::Home& data) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = data.background;

    GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    UiKit::Label("Title", canvas, "Vextor", UiKit::TOP, {0.0f, -260.0f}, {640.0f, 150.0f}, 120, true).color = Color::White();
    UiKit::Label("BestCaption", canvas, "最高分", UiKit::CENTRE, {0.0f, 120.0f}, {400.0f, 60.0f}, 40).color = Color::White();
    engine::Text& best = UiKit::Label("HighScoreText", canvas, "0", UiKit::CENTRE, {0.0f, 40.0f}, {500.0f, 100.0f}, 80, true);
    best.color = Color::White();
    engine::Button& start = UiKit::PushButton("StartButton", canvas, "panel/rounded", "开始", UiKit::BOTTOM,
                                              {0.0f, 300.0f}, {440.0f, 120.0f}, Color::Hex(0x2E9A4A), 46);

    auto& sound = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    sound.uiAudioSource = &sound.gameObject().AddComponent<engine::AudioSource>();
    sound.LoadClips();

    auto& home = GameObject::Create("HomeScreenManager").AddComponent<HomeScreenManager>();
    home.startButton = &start;
    home.highscore = &best;
    home.SoundManagerRef = &sound;
    home.admobPrefab = engine::Prefab("Admob", [](GameObject& root) { root.AddComponent<GoogleAdMobController>(); });
    // The reward and simulated-advertisement dialogs the SDK manager asks for outlive scene loads;
    // whichever scene comes first makes them.
    RewardDialogs::CreateAll();
}
