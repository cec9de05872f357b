/*
 * Builds the Home scene in code: a camera, a canvas filled from the "Home" layout, a sound manager
 * and the screen manager that ties them together. The scene data supplies only the background
 * colour; the texts and buttons come from the layout. HomeScreenManager comes after the parts it
 * is given pointers to.
 */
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
#include "game/ui/UiLayout.h"

using engine::GameObject;

void HomeScene::Build() { Build(FrontendSceneData::LoadHome()); }

void HomeScene::Build(const FrontendSceneData::Home& data) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = data.background;

    GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    const UiLayout layout = UiLayout::Load("Home");
    layout.BuildInto("Canvas", canvas);
    engine::Text& best = layout.Need<engine::Text>(canvas, "HighScoreText");
    engine::Button& start = layout.Need<engine::Button>(canvas, "StartButton");

    auto& sound = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    // The audio source shares the manager's object and is set before LoadClips runs.
    sound.uiAudioSource = &sound.gameObject().AddComponent<engine::AudioSource>();
    sound.LoadClips();

    auto& home = GameObject::Create("HomeScreenManager").AddComponent<HomeScreenManager>();
    home.startButton = &start;
    home.highscore = &best;
    home.SoundManagerRef = &sound;
    // Only the recipe is handed over: the lambda adds the controller when the prefab is built, so
    // this line creates no advertisement host.
    home.admobPrefab = engine::Prefab("Admob", [](GameObject& root) { root.AddComponent<GoogleAdMobController>(); });
    // The reward and simulated-advertisement dialogs the SDK manager asks for outlive scene loads;
    // whichever scene comes first makes them.
    RewardDialogs::CreateAll();
}
