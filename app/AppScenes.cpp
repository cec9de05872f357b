/*
 * Pairs scene names with the functions that build them and hands back the splash scene's name,
 * which App::Run loads unless the command line names another scene; Bot ignores it.
 */
#include "app/AppScenes.h"

#include "game/scenes/RenderCheckScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/foundation/GameScenes.h"
#include "game/scenes/SplashScene.h"

namespace vextor {

std::string AppScenes::RegisterAll(engine::Runtime& runtime) {
    runtime.RegisterScene(EMPTY, BuildEmpty);
    runtime.RegisterScene(RenderCheckScene::NAME, RenderCheckScene::Build);
    GameScenes::RegisterAll(runtime);
    return SplashScene::NAME;
}

void AppScenes::BuildEmpty() {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 10.0f, -10.0f});
    // Height and setback are both 10, so a 45 degree pitch aims the view at the origin.
    camera.transform().SetRotation(engine::Euler(45.0f, 0.0f, 0.0f));
    camera.AddComponent<engine::Camera>();

    engine::GameObject::Create("Canvas");
}

}  // namespace vextor
