#include "game/play/GameplayManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/SceneFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/GameScenes.h"
#include "game/foundation/GameTags.h"
#include "game/host/SDKManager.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameoverLine.h"
#include "game/play/Pool_Manager.h"
#include "game/ui/GenericButtonTween.h"
#include "game/ui/UiTexts.h"
#include "game/play/PatternManager.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/KestroTool.h"
#include "game/host/NotificationManager.h"
#include "game/play/ScoreManager.h"
#include "game/progression/TimeManager.h"

GameplayManager* GameplayManager::instance = nullptr;

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GameplayManager::Awake() {
    instance = this;
    counterBomb = engine::Prefs::GetInt(GamePrefs::COUNTER_BOMB, 0);
    counterHearth = engine::Prefs::GetInt(GamePrefs::COUNTER_HEARTH, 0);
    counterTornado = engine::Prefs::GetInt(GamePrefs::COUNTER_TORNADO, 0);
}

void GameplayManager::OnDestroy() {
    // Only the registered object clears the pointer; an older manager destroyed late must not
    // unhook a newer one that has already woken.
    if (instance == this) instance = nullptr;
}

void GameplayManager::Start() {
    if (restartButton) restartButton->onClick.AddListener([this] { OnClickRestart(); });
    SetShown(successObject, false);
    SetShown(failedObject, false);
    SetShown(gameoverScreen, false);
    if (CubeSpawnControllerRef) CubeSpawnControllerRef->StartGame();
    if (SoundManagerRef) SoundManagerRef->SetTheme();
    if (NotificationManager::instance)
        NotificationManager::instance->SendNotification(std::to_string(engine::Prefs::GetInt(GamePrefs::HIGHSCORE, 0)));
    SDKManager* sdk = SDKManager::Instance();
    sdk->HidenBigNative();
    sdk->ShowBanner("0");
}

void GameplayManager::SetGameOver(bool isGoalAchived) {
    // One ending per game: a won game whose cubes later cross the line must not also lose, and a
    // second ending would pay and record the game twice.
    if (isGameOver) return;
    isGameOver = true;
    wonGame_ = isGoalAchived;
    if (TimeManagerRef) TimeManagerRef->StopTimer();

    // The score manager stores a beaten best at the merge that beats it, and knows whether this
    // game did; the card only reports it.
    const bool newBest = ScoreManagerRef && ScoreManagerRef->NewBest();
    if (newhighscore) newhighscore->text = UiTexts::Get(newBest ? "gameOver.newBest" : "gameOver.best");
    if (highscore) highscore->text = std::to_string(ScoreManager::BestScore(GameConstants::gameMode()));

    SetShown(isGoalAchived ? successObject : failedObject, true);
    SetShown(gameoverScreen, true);
}

void GameplayManager::OnClickRestart() {
    KestroTool::ResetAchievement();
    if (SoundManagerRef) SoundManagerRef->PlayButtonTapSound();
    // The reloaded scene lays out a fresh opening instead of restoring the snapshot.
    engine::Prefs::SetInt(GamePrefs::FIRST_TIME, 1);
    engine::Prefs::Save();
    engine::SceneFader::FadeAndLoad(GameScenes::GAMEPLAY_SCENE_MAIN, engine::Color::White());
}

// Unlike a restart, going home leaves FIRST_TIME and the achievements as they are.
void GameplayManager::OnClickHome() {
    if (SoundManagerRef) SoundManagerRef->PlayButtonTapSound();
    engine::SceneFader::FadeAndLoad(GameScenes::MAIN_SCENE_START, engine::Color::White());
}

void GameplayManager::OnClickSpawnField() {
    if (isGameOver) {
        isGameOver = false;
        SetShown(gameoverScreen, false);
    }
    // The routine is started on the registered manager, which need not be the object that received
    // the click.
    if (instance) instance->StartCoroutine(instance->ChangeField());
}

engine::Routine GameplayManager::ChangeField() {
    CubeSpawnController* spawner = CubeSpawnControllerRef;
    engine::GameObject* oldField = actualField.get();
    if (!spawner || !oldField || !pointSpawnField) {
        engine::Log::Warn("GameplayManager: no spawner, field or field spawn point, field not replaced");
        co_return;
    }

    changingField_ = true;
    float slideTime = 0.0f;
    if (GenericButtonTween* tween = oldField->GetComponent<GenericButtonTween>()) {
        tween->to = fieldSlideOutTo;
        tween->SetEnabled(true);
        tween->MoveField();
        slideTime = tween->duration;
    }
    for (const engine::Ref<Cube>& cube : spawner->cubesSpawns)
        if (cube) cube->transform().SetParent(&oldField->transform());

    engine::GameObject& newField = engine::Instantiate(fieldPrefab, pointSpawnField->position(), engine::IdentityRotation());
    engine::Ref<engine::GameObject> newFieldRef(newField);
    if (ScoreManagerRef) ScoreManagerRef->ResetScore();

    co_await engine::Wait(slideTime);

    Pool_Manager* pool = Pool_Manager::instance;
    const std::vector<engine::Ref<Cube>> leaving = spawner->cubesSpawns;
    for (const engine::Ref<Cube>& cube : leaving) {
        if (!cube) continue;
        cube->transform().SetParent(nullptr);
        if (pool) pool->DesactiveCube(&cube->gameObject());
    }
    spawner->cubesSpawns.clear();

    oldField = actualField.get();
    if (oldField) {
        // Cubes that left the field list during the slide (merged away, bombed, thrown) are still
        // children of the old field; pooled ones must outlive it or the pool would hand out
        // destroyed cubes.
        for (Cube* cube : oldField->GetComponentsInChildren<Cube>(true)) {
            const bool wasActive = cube->gameObject().activeSelf();
            cube->transform().SetParent(nullptr);
            if (wasActive && pool) pool->DesactiveCube(&cube->gameObject());
        }
        engine::Destroy(oldField);
    }

    if (PatternManager::instance) PatternManager::instance->InitPattern();

    engine::GameObject* field = newFieldRef.get();
    changingField_ = false;
    if (!field) co_return;
    actualField = field;
    if (GenericButtonTween* tween = field->GetComponent<GenericButtonTween>()) tween->SetEnabled(false);

    engine::Transform* spawnPoint = field->transform().Find("CUBE_SPAWN_POINT");
    engine::Transform* line = field->transform().Find("GAMEOVER_LINE");
    if (!spawnPoint || !line) engine::Log::Error("GameplayManager: field template lacks CUBE_SPAWN_POINT or GAMEOVER_LINE");
    // The old spawn point went with the old field: without a new one the spawner places nothing.
    spawner->cubeSpawnPoint = spawnPoint;
    lineGameOver = line ? &line->gameObject() : nullptr;
    if (GameoverLine* gameoverLine = field->GetComponentInChildren<GameoverLine>(true))
        gameoverLine->GameplayManagerRef = this;

    // After a win the largest value reached is the winning cube itself: kept, the new field's
    // cubes would start near it.
    if (wonGame_) spawner->playfieldValues.clear();
    wonGame_ = false;
    spawner->StartGame();
}

std::optional<GameplayManager::FieldBox> GameplayManager::PlayBox() const {
    const engine::GameObject* fieldObject = actualField.get();
    if (!fieldObject) return std::nullopt;
    std::optional<engine::Bounds> floor, world;
    std::vector<engine::Bounds> walls;
    for (engine::Collider* collider : fieldObject->GetComponentsInChildren<engine::Collider>(true)) {
        if (collider->isTrigger) continue;
        const engine::Bounds b = collider->bounds();
        if (collider->CompareTag(GameTags::FLOOR))
            floor = b;
        else
            walls.push_back(b);
        if (!world) {
            world = b;
            continue;
        }
        const engine::Vector3 lo = glm::min(world->min(), b.min()), hi = glm::max(world->max(), b.max());
        world->center = (lo + hi) * 0.5f;
        world->extents = (hi - lo) * 0.5f;
    }
    if (!floor || !world) return std::nullopt;

    engine::Vector3 lo = floor->min(), hi = floor->max();
    lo.y = floor->max().y;
    hi.y = world->max().y;
    // The floor runs under the walls: the field ends at each wall's inner face. A block thinner
    // upright than across and along lies over the field as its lid; of the others, one longer
    // along the depth than across stands at a side, the rest at an end.
    for (const engine::Bounds& wall : walls) {
        if (wall.extents.y < wall.extents.x && wall.extents.y < wall.extents.z && wall.center.y > floor->max().y) {
            hi.y = std::min(hi.y, wall.min().y);
        } else if (wall.extents.z > wall.extents.x) {
            if (wall.center.x < floor->center.x)
                lo.x = std::max(lo.x, wall.max().x);
            else
                hi.x = std::min(hi.x, wall.min().x);
        } else if (wall.center.z < floor->center.z) {
            lo.z = std::max(lo.z, wall.max().z);
        } else {
            hi.z = std::min(hi.z, wall.min().z);
        }
    }
    if (const engine::GameObject* line = lineGameOver.get())
        if (const auto* trigger = line->GetComponent<engine::Collider>()) lo.z = std::max(lo.z, trigger->bounds().max().z);
    FieldBox box;
    box.field.center = (lo + hi) * 0.5f;
    box.field.extents = (hi - lo) * 0.5f;
    box.world = *world;
    return box;
}

void GameplayManager::FixedUpdate() {
    if (changingField_) return;
    const std::optional<FieldBox> box = PlayBox();
    if (!box) return;
    const engine::Bounds& world = box->world;
    // The cubes in play from their own list, not a walk over the scene each step; those that
    // left are dealt with after the look, as taking one off the field changes the list.
    std::vector<engine::Ref<Cube>>& leaving = leavingCubes_;
    leaving.clear();
    for (Cube* cube : Cube::Enabled()) {
        const engine::GameObject& object = cube->gameObject();
        if (!object.activeInHierarchy() || !object.CompareTag(GameTags::CUBE)) continue;
        const engine::Vector3 p = object.transform().position();
        const bool inside = p.y >= world.min().y && p.x >= world.min().x && p.x <= world.max().x &&
                            p.z >= world.min().z && p.z <= world.max().z;
        if (!inside) leaving.emplace_back(*cube);
    }
    for (const engine::Ref<Cube>& ref : leaving) {
        Cube* cube = ref.get();
        if (!cube) continue;
        engine::GameObject* object = &cube->gameObject();
        const engine::Vector3 p = object->transform().position();
        const std::string where = object->name + " (" + std::to_string(cube->GetValue()) + ") at " +
                                  std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z);
        // The near end is open: a cube that goes out there has come back over the line (or is the
        // waiting cube, shoved back), so it ends the game as a second entry into the line would,
        // whatever its count.
        if (p.z < world.min().z && p.y >= world.min().y) {
            engine::Log::Warn("方块越过了近端 / " + where + " went over the near end: a crossing of the line");
            cube->crossCount += 1;
            SetGameOver(false);
        } else {
            ++lostCubes;
            engine::Log::Warn("方块离开了场地 / " + where + " left the world; taken off the field");
        }
        if (CubeSpawnControllerRef)
            std::erase_if(CubeSpawnControllerRef->cubesSpawns,
                          [cube](const engine::Ref<Cube>& c) { return !c || c.get() == cube; });
        if (Pool_Manager::instance)
            Pool_Manager::instance->DesactiveCube(object);
        else
            object->SetActive(false);
    }
}

void GameplayManager::ExitGame() { engine::Runtime::Current().RequestQuit(); }

void GameplayManager::Describe(nlohmann::json& out) const {
    out["isGameOver"] = isGameOver;
    out["counterBomb"] = counterBomb;
    out["counterHearth"] = counterHearth;
    out["counterTornado"] = counterTornado;
    out["actualField"] = actualField ? actualField->name : "";
    out["lostCubes"] = lostCubes;
}
