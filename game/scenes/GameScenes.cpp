/*
 * Maps scene names to the functions that build them, as callbacks the runtime can call when a
 * scene is loaded. MainScene::Build is registered under two names, so a load by either gives the
 * same gameplay scene.
 */
#include "game/foundation/GameScenes.h"

#include "engine/core/Runtime.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SkinsScene.h"
#include "game/scenes/SplashScene.h"
#include "game/scenes/StartScene.h"

void GameScenes::RegisterAll(engine::Runtime& runtime) {
    runtime.RegisterScene(SplashScene::NAME, [] { SplashScene::Build(); });
    runtime.RegisterScene(MAIN_SCENE_START, [] { StartScene::Build(); });
    runtime.RegisterScene(SKINS, [] { SkinsScene::Build(); });
    runtime.RegisterScene(HomeScene::NAME, [] { HomeScene::Build(); });
    runtime.RegisterScene(GAMEPLAY_SCENE_MAIN, [] { MainScene::Build(); });
    // The home screen's start button loads the gameplay scene by this name.
    runtime.RegisterScene(GAMEPLAY_SCENE_NAME, [] { MainScene::Build(); });
}
