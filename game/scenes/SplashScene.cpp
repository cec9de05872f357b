#include "game/scenes/SplashScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/frontend/FirstIn.h"
#include "game/frontend/SplashManager.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/scenes/FrontendPanels.h"
#include "game/scenes/MainSceneData.h"
#include "game/ui/UiLayout.h"

using engine::Color;
using engine::GameObject;

void SplashScene::Build() { Build(FrontendSceneData::LoadSplash()); }

void SplashScene::Build(const FrontendSceneData::Splash& data) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = data.background;

    GameObject::Create("FirstIn").AddComponent<FirstIn>();
    FrontendPanels::Tip();
    GameObject::Create("SplashManager").AddComponent<SplashManager>().time = data.time;

    GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    const UiLayout layout = UiLayout::Load("Splash");
    layout.BuildInto("Canvas", canvas);
    // The title art's tiles double from 2 upwards in the cube colours of play.
    const std::vector<Color> colors = MainSceneData::Defaults().valueColors;
    engine::Transform& logo = layout.NeedObject(canvas, "Logo").transform();
    for (std::size_t i = 0; i < logo.children().size() && i < colors.size(); ++i)
        if (auto* tile = logo.children()[i]->gameObject().GetComponent<engine::Image>()) tile->color = colors[i];
    // The reward and simulated-advertisement dialogs the SDK manager asks for outlive scene loads;
    // whichever scene comes first makes them.
    RewardDialogs::CreateAll();
}
