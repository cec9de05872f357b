/*
 * Fills the start scene from stored values, then reacts to its buttons and to the space key. Start
 * copies the switches and best score into the widgets, begins one decorative sequence and may
 * schedule the sign-in panel. OnNormal and OnArcade only set the mode and empty the snapshot;
 * ChangeScene does the saving and the fade, so a mode handler has to run before it. Each
 * decorative sequence is a coroutine of its own, and they share only the cube counter and the
 * scene's spawn points and colour table.
 */
#include "game/frontend/StartSceneManager.h"


#include <nlohmann/json.hpp>

#include "engine/anim/SceneFader.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Application.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/GameScenes.h"
#include "game/host/SDKManager.h"
#include "game/play/StorageManager.h"
#include "game/presentation/ColorFactory.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/KestroTool.h"
#include "game/progression/SignManager.h"
#include "game/ui/UiTexts.h"

using engine::Prefs;

namespace {
const engine::Color CYAN{0.0f, 1.0f, 1.0f, 1.0f};
}

bool StartSceneManager::MusicToogle() { return Prefs::GetInt(GamePrefs::AUDIO_MUSIC, 1) != 0; }
// Changes the preference without calling Save; ChangeScene saves before it leaves for the gameplay
// scene.
void StartSceneManager::SetMusicToogle(bool on) { Prefs::SetInt(GamePrefs::AUDIO_MUSIC, on ? 1 : 0); }
bool StartSceneManager::SoundToogle() { return Prefs::GetInt(GamePrefs::AUDIO_SOUND, 1) != 0; }
void StartSceneManager::SetSoundToogle(bool on) { Prefs::SetInt(GamePrefs::AUDIO_SOUND, on ? 1 : 0); }

void StartSceneManager::Start() {
    // The widgets are set without notification, so showing the stored value is not taken for a
    // player's click and written back.
    if (musicToogle) musicToogle->SetIsOnWithoutNotify(MusicToogle());
    if (soundToogle) soundToogle->SetIsOnWithoutNotify(SoundToogle());
    if (score) score->text = UiTexts::Get("start.best", {{"score", std::to_string(Prefs::GetInt(GamePrefs::HIGHSCORE, 0))}});
    SpawnCubeArcade();
    if (blurPanel) blurPanel->SetActive(engine::Services::application().isAndroid());
    SDKManager::Instance()->ShowBigNative();
    // The prompt goes by the last claim's date: the day key is ambiguous (11 January and
    // 1 November share one), so it would keep the panel shut on the other day.
    if (!KestroTool::IsSign && SignManager::IsClaimOpen(engine::Clock::Now())) StartCoroutine(OpenSignPanelLater());
}

void StartSceneManager::Update() {
    // Every press starts another sequence beside those already running, so the rain gets denser; a
    // sequence ends by itself only when CanSpawn fails.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) SpawnCubeArcade();
}

engine::Routine StartSceneManager::OpenSignPanelLater() {
    co_await engine::Wait(promptDelay);
    if (ObjSignPanel) ObjSignPanel->SetActive(true);
}

void StartSceneManager::ClearSnapshot() {
    // Without a storage manager in the scene there is nothing to empty, and the mode choice still
    // goes through.
    if (StorageManager::instance) StorageManager::instance->ClearJSON();
}

void StartSceneManager::OnNormal() {
    KestroTool::ResetAchievement();
    GameConstants::SetgameMode(GameConstants::GAME_MODE::NORMAL);
    // Runs after NORMAL has been set, so an active tournament has the last word; OnArcade makes no
    // such check.
    if (GameConstants::ACTIVE_TOURNAMENT()) GameConstants::SetgameMode(GameConstants::GAME_MODE::TOURNAMENT);
    ClearSnapshot();
}

void StartSceneManager::OnArcade() {
    KestroTool::ResetAchievement();
    GameConstants::SetgameMode(GameConstants::GAME_MODE::ARCADE);
    ClearSnapshot();
}

void StartSceneManager::ChangeScene() {
    // Saved before the fade starts, so that preference changes made on this screen are stored
    // before the next scene loads.
    Prefs::Save();
    engine::SceneFader::FadeAndLoad(GameScenes::GAMEPLAY_SCENE_MAIN, CYAN);
}

void StartSceneManager::LoadSkins() { engine::SceneFader::FadeAndLoad(GameScenes::SKINS, CYAN); }

void StartSceneManager::ShowSignPanel() {
    if (mObjSignPanel) mObjSignPanel->SetActive(true);
}

void StartSceneManager::OpenURL(const std::string& url) { engine::Services::application().OpenURL(url); }

// Guards the random picks in DecorativeSequence: with no child points or an empty colour table,
// Range(0, 0) would leave no valid index to pick.
bool StartSceneManager::CanSpawn() const {
    const engine::GameObject* points = spawnPoints.get();
    return points && points->transform().childCount() > 0 && colorFactory && !colorFactory->colorVariations.empty();
}

void StartSceneManager::SpawnCubeArcade() {
    if (!CanSpawn()) {
        engine::Log::Warn("StartSceneManager: 没有生成点或颜色表 / no spawn points or colour table; no decorative cubes");
        return;
    }
    // Counts sequences started, not those still running: nothing lowers it when a sequence ends.
    ++sequences_;
    StartCoroutine(DecorativeSequence());
}

// Works in bursts: `count` cubes one second apart, then a pause of one second plus a random number
// of whole seconds. With a count of 3 and an extra pause of 2, cubes appear at 0, 1 and 2 s and
// the next burst begins at 5 s.
engine::Routine StartSceneManager::DecorativeSequence() {
    while (true) {
        // The lower bound of 1 gives each burst at least one cube; the extra pause below starts
        // from 0 and may add nothing.
        const int count = engine::Random::Range(1, GameConstants::SPAWN_START_SCENE);
        for (int i = 0; i < count; ++i) {
            if (i > 0) co_await engine::Wait(1.0f);
            // The points are looked up again after every wait: the scene may have changed them.
            if (!CanSpawn()) co_return;
            engine::Transform& points = spawnPoints.get()->transform();
            engine::Transform* point = points.GetChild(engine::Random::Range(0, points.childCount()));
            const auto& table = colorFactory->colorVariations;
            // The index relies on Range leaving out its upper bound: a table of 3 entries gives 0,
            // 1 or 2. Colour and number come from this one entry, so they match on the cube.
            const auto& entry = table[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(table.size())))];
            engine::GameObject& cube = engine::Instantiate(patternPrefab, point->position(), engine::IdentityRotation());
            // The counter belongs to the manager, not to the sequence, so cubes from parallel
            // sequences still get different names, from DecorCube_0 upwards.
            cube.name = "DecorCube_" + std::to_string(cubesMade_++);
            if (auto* mesh = cube.GetComponentInChildren<engine::MeshRenderer>(true)) mesh->material().color = entry.color;
            for (engine::TextMesh* label : cube.GetComponentsInChildren<engine::TextMesh>(true))
                label->text = std::to_string(entry.cubeValue);
        }
        co_await engine::Wait(1.0f);
        co_await engine::Wait(static_cast<float>(engine::Random::Range(0, GameConstants::SPAWN_START_SCENE)));
    }
}

void StartSceneManager::Describe(nlohmann::json& out) const {
    out["sequences"] = sequences_;
    // Reads the stored preferences, not the toggle widgets, so the report is right even when no
    // widget is assigned.
    out["MusicToogle"] = MusicToogle();
    out["SoundToogle"] = SoundToogle();
}
