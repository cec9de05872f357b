#include "game/scenes/SplashScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/frontend/FirstIn.h"
#include "game/frontend/SplashManager.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/scenes/FrontendPanels.h"
#include "game/scenes/MainSceneData.h"
#include "game/ui/UiKit.h"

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
    // The title art: four tiles doubling from 2 to 16 in the cube colours, the "2" tile tilted as
    // if just merged.
    GameObject& logo = engine::UI::CreateRect("Logo", canvas.transform());
    UiKit::Place(logo, UiKit::CENTRE, {0.0f, 170.0f}, {560.0f, 150.0f});
    const std::vector<Color> colors = MainSceneData::Defaults().valueColors;
    for (int i = 0; i < 4; ++i) {
        const Color tint = static_cast<std::size_t>(i) < colors.size() ? colors[static_cast<std::size_t>(i)] : Color::White();
        engine::Image& tile = UiKit::Picture("Tile_" + std::to_string(i), logo, "panel/rounded", UiKit::CENTRE,
                                             {-210.0f + 140.0f * static_cast<float>(i), i % 2 == 0 ? 0.0f : 14.0f},
                                             {124.0f, 124.0f}, tint);
        UiKit::Label("Value", tile.gameObject(), std::to_string(2 << i), UiKit::CENTRE, {0.0f, 0.0f}, {124.0f, 124.0f},
                     56, true)
            .color = Color::White();
    }
    engine::Text& title = UiKit::Label("Title", canvas, data.title, UiKit::CENTRE, {0.0f, -20.0f}, {640.0f, 170.0f}, 132, true);
    title.color = Color::White();
    engine::Text& subtitle = UiKit::Label("Subtitle", canvas, data.subtitle, UiKit::CENTRE, {0.0f, -140.0f},
                                          {640.0f, 70.0f}, 44);
    subtitle.color = Color{1.0f, 1.0f, 1.0f, 0.8f};
    // The reward and simulated-advertisement dialogs the SDK manager asks for outlive scene loads;
    // whichever scene comes first makes them.
    RewardDialogs::CreateAll();
}
