/*
 * Prepares the home screen in two steps: Awake ensures the advertisement host object and sets the
 * device options, then Start fills in the score and binds the button. A click goes to OnStart,
 * which plays the tap sound and fades to white into the gameplay scene.
 */
#include "game/frontend/HomeScreenManager.h"

#include <string>

#include "engine/anim/SceneFader.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/GameScenes.h"
#include "game/foundation/GameTags.h"
#include "game/presentation/SoundManager.h"

void HomeScreenManager::Awake() {
    if (!engine::GameObject::FindWithTag(GameTags::ADMOB)) {
        engine::GameObject& admob = engine::Instantiate(admobPrefab, engine::Vec3::zero, engine::IdentityRotation());
        // Tagged here so that the next Awake finds this object and does not create a second one.
        admob.tag = GameTags::ADMOB;
    }
    engine::Services::application().SetSleepTimeout(engine::Application::NEVER_SLEEP);
    engine::Services::application().SetTargetFrameRate(60);
}

void HomeScreenManager::Start() {
    // A player without a stored score sees 0.
    if (highscore) highscore->text = std::to_string(engine::Prefs::GetInt(GamePrefs::HIGHSCORE, 0));
    if (startButton) startButton->onClick.AddListener([this] { OnStart(); });
}

void HomeScreenManager::OnStart() {
    if (SoundManagerRef) SoundManagerRef->PlayButtonTapSound();
    engine::SceneFader::FadeAndLoad(GameScenes::GAMEPLAY_SCENE_NAME, engine::Color::White());
}
