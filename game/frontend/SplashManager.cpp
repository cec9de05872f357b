/*
 * Begins a timed wait when the scene starts, then asks for a faded load of the start scene.
 */
#include "game/frontend/SplashManager.h"

#include "engine/anim/SceneFader.h"
#include "game/foundation/GameScenes.h"

void SplashManager::Start() { StartCoroutine(Wait()); }

engine::Routine SplashManager::Wait() {
    co_await engine::Wait(time);
    engine::SceneFader::FadeAndLoad(GameScenes::MAIN_SCENE_START, engine::Color::Black());
}
