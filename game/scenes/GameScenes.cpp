#include "game/foundation/GameScenes.h"

#include "engine/core/Runtime.h"
#include "game/scenes/MainScene.h"

void GameScenes::RegisterAll(engine::Runtime& runtime) {
    runtime.RegisterScene(GAMEPLAY_SCENE_MAIN, [] { MainScene::Build(); });
}
