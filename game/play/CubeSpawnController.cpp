/*
 * Puts cubes into a running game and keeps two lists about them: the cubes on the field and the
 * sorted values reached so far. StartGame makes the first spawn; later ones go through
 * InvokeSpawnCube, which sets a timer, then a routine that waits for a clear spawn point, then
 * SpawnCube. The three power-ups share one path through their slots and replace the waiting cube
 * or the one still due. Update advances the cooldowns, the chain window and, in arcade mode, the
 * wave clock; when that clock runs out it starts a drop routine, which lets it run again at its
 * end.
 */
#include "game/play/CubeSpawnController.h"

// Sections: creation and frame step, spawning and value choice, skins, arcade and heavy drops,
// power-ups and cooldowns, the arcade wave timer, the chain counter, effects, driver view.

#include <algorithm>
#include <bit>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameTags.h"
#include "game/play/CSVReader.h"
#include "game/presentation/SkinLooks.h"
#include "game/play/GameplayManager.h"
#include "game/play/Pool_Manager.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/ArchivmentManager.h"
#include "game/progression/KestroTool.h"
#include "game/play/ScoreManager.h"
#include "game/play/StorageManager.h"
#include "game/progression/TimeManager.h"
#include "game/progression/TournamentManager.h"

CubeSpawnController* CubeSpawnController::instance = nullptr;

namespace {

constexpr int WIN_VALUE = 1073741824;  // 2^30 ends the game as won
constexpr float SPAWN_DELAY = 0.5f;
// Seconds between two cubes of one drop; the routines also wait this long after the last cube.
constexpr float DROP_INTERVAL = 1.0f;
constexpr const char* SPAWN_TIMER = "SpawnCube";
// Half the side of the space a waiting cube takes, a little less than a cube's half side.
constexpr float SPAWN_ROOM_HALF = 0.4f;
// How often a held-back spawn looks again at the spawn point.
constexpr float ROOM_STEP = 0.1f;

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the component's whole game object, not just the component, so children such as a
// button's label go with it. A null reference is skipped, so a scene may leave such a UI element
// out.
void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

void WriteCount(engine::Text* label, int count) {
    if (label) label->text = std::to_string(count);
}

}  // namespace

// [SECTION] Creation and frame step

CubeSpawnController::CubeSpawnController() {
    // Wires each slot to its own stock getter and spender, so the shared power-up methods work
    // without a switch on the kind. A further power-up would need a slot filled here and a place
    // in the slot loops of Awake and WriteStock.
    bomb.kind = Cube::Type::BOMB;
    bomb.stock = &KestroTool::GetBomb;
    bomb.spend = &KestroTool::AddBomb;
    heart.kind = Cube::Type::HEART;
    heart.stock = &KestroTool::GetHearth;
    heart.spend = &KestroTool::AddHearth;
    tornado.kind = Cube::Type::TORNADO;
    tornado.stock = &KestroTool::GetTornado;
    tornado.spend = &KestroTool::AddTornado;
}

void CubeSpawnController::Awake() {
    instance = this;
    for (PowerUpSlot* slot : {&bomb, &heart, &tornado}) SetShown(slot->overlay, false);
    const bool arcade = GameConstants::gameMode() == GameConstants::GAME_MODE::ARCADE;
    SetShown(waveButton, arcade);
    SetShown(nextWaveUI, arcade);
    chainMergeCubes = 0;
    // Sets the length of the wave clock but does not start it: ColdDownWave stands still until a
    // drop routine sets activeColdDownWave.
    timeToColdDownWave = static_cast<float>(GameConstants::LIMIT_WAVETIME);
    LoadSkins();
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::RefreshStock, this);
}

// The raw pointer registered in Awake has to come off the listener list before this object dies,
// or a later stock event would call into freed memory.
void CubeSpawnController::OnDestroy() {
    if (Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::RefreshStock, this);
    // Another controller may have set instance in its own Awake by now; clearing it without this
    // check would take that one away.
    if (instance == this) instance = nullptr;
}

void CubeSpawnController::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    // The labels follow the stock only while a game is on (a gameplay driver is in the scene).
    if (type != Zephyn::ClientEventType::RefreshStock || GameplayManager::instance == nullptr) return;
    WriteStock();
}

void CubeSpawnController::WriteStock() {
    for (PowerUpSlot* slot : {&bomb, &heart, &tornado}) WriteCount(slot->label, slot->stock());
}

void CubeSpawnController::Update() {
    ColdDownBomb();
    ColdDownHeart();
    ColdDownTornado();
    CheckChainMergeForCoins();
    if (GameConstants::gameMode() == GameConstants::GAME_MODE::ARCADE) ColdDownWave();

    // Heavy drops by keyboard, in any mode: a developer's shortcut on devices that have keys.
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) SpawnSpecialCube(Cube::HEAVY_TYPE::WOOD);
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) SpawnSpecialCube(Cube::HEAVY_TYPE::IRON);
    if (engine::Input::GetKeyDown(engine::KeyCode::D)) SpawnSpecialCube(Cube::HEAVY_TYPE::ROCK);
}

// Prefers the scene's own reference and falls back to the shared instance. With neither, the
// answer is false, so spawning goes on without a gameplay manager.
bool CubeSpawnController::GameIsOver() const {
    const GameplayManager* gameplay = GameplayManagerRef ? GameplayManagerRef : GameplayManager::instance;
    return gameplay && gameplay->IsGameOver();
}

// [SECTION] Spawning and value choice

void CubeSpawnController::StartGame() {
    KestroTool::ResetAchievement();
    // Comes before the spawn so that the value list is not empty: with 2 as the largest value,
    // GetRandomValueBasedOnPlayField returns 2 without its warning.
    AddValue(2);
    SpawnCube();
    if (TimeManagerRef) TimeManagerRef->StartTimer();
    // Cleared only after the first spawn, so that spawn writes no snapshot. From here on SpawnCube
    // saves the field before it places a cube.
    firstTime = false;
    WriteStock();
}

void CubeSpawnController::SpawnCube() {
    // The snapshot holds the field as it is before the new cube exists.
    if (!firstTime && StorageManager::instance) StorageManager::instance->SaveCubes(cubesSpawns);
    // Tested after the save on purpose of order: a spawn that comes due once the game is over
    // still stores the field, then places nothing.
    if (GameIsOver()) return;
    Pool_Manager* pool = Pool_Manager::instance;
    if (!pool || !cubeSpawnPoint) {
        engine::Log::Warn("CubeSpawnController: no pool or spawn point, no cube placed");
        return;
    }

    const float roll = engine::Random::Range(0.0f, GameConstants::PERCENET_TO_LIMIT);
    const engine::Vector3 at = cubeSpawnPoint->position();
    engine::GameObject* object = pool->GetCube(at, engine::IdentityRotation(), true, Cube::Type::NORMAL);
    Cube* cube = object ? object->GetComponent<Cube>() : nullptr;
    if (!cube) return;

    // The heavy share is the part of the roll at or below the percentage. If the limit were 100
    // and the percentage 10, a roll of 10 would give a heavy cube and 10.5 a numbered one.
    if (roll > GetPorcentHeavyBasedOnPlayField()) {
        cube->SetRef(this);
        cube->type = Cube::Type::PLAYER;
        cube->heavyType = Cube::HEAVY_TYPE::NONE;
        cube->SetValue(GetRandomValueBasedOnPlayField());
    } else {
        // The numbered cube was taken before the roll was looked at. It has to go back first, or
        // two cubes would stand in the same spot.
        pool->DesactiveCube(object);
        object = pool->GetCube(at, engine::IdentityRotation(), true, Cube::Type::HEAVY);
        cube = object ? object->GetComponent<Cube>() : nullptr;
        if (!cube) return;
        // The upper bound is exclusive, so this is 0 or 1: iron and wood are equally likely.
        const int material = engine::Random::Range(0, 2);
        cube->SetRef(this);
        // Rock is only ever dropped, never handed to the player.
        cube->SetSpecial(material == 0 ? Cube::HEAVY_TYPE::IRON : Cube::HEAVY_TYPE::WOOD);
    }
    // Remembers the cube handed to the player last. HasPlaceForPowerUp and SpawnPowerUp use it to
    // tell a cube still waiting from one already launched.
    tempCube = cube;
    AddToField(cube);
}

void CubeSpawnController::InvokeSpawnCube() {
    // Named timers of the same name stack, so two launches in quick succession give two spawns.
    ++spawnsDue_;
    // The timer does not place the cube itself, it starts the routine that first waits for room.
    // The count raised above stays up until that routine is done, so HasPlaceForPowerUp can see
    // that a cube is still due.
    Invoke(SPAWN_TIMER, [this] { StartCoroutine(SpawnWhenThereIsRoom()); }, SPAWN_DELAY);
}

// Tests the box of each object tagged as a cube against a box 0.8 wide around the spawn point. A
// cube whose near face is 0.45 away from the centre along one axis leaves it free; at 0.3, if it
// also overlaps on the other axes, it blocks the spawn.
bool CubeSpawnController::SpawnPointTaken() const {
    // Without a spawn point there is nothing to wait for; SpawnCube then logs the missing point
    // and places nothing.
    if (!cubeSpawnPoint) return false;
    // A cube merely touching the space does not take it.
    engine::Bounds room;
    room.center = cubeSpawnPoint->position();
    room.extents = engine::Vector3(SPAWN_ROOM_HALF);
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(GameTags::CUBE)) {
        const engine::Collider* box = object->GetComponent<engine::Collider>();
        if (box && box->enabled() && room.Intersects(box->bounds())) return true;
    }
    return false;
}

engine::Routine CubeSpawnController::SpawnWhenThereIsRoom() {
    float waited = 0.0f;
    // Both conditions are looked at again after each pause, so a game that ends during the wait
    // releases the routine at once instead of holding it for the full ROOM_WAIT.
    while (!GameIsOver() && SpawnPointTaken()) {
        if (waited >= ROOM_WAIT) {
            // The field reaches back to the spawn point: no cube can be launched any more.
            engine::Log::Warn("CubeSpawnController: the spawn point has stayed taken for " + std::to_string(ROOM_WAIT) +
                              " s; the field cannot take another cube and the game is lost");
            GameplayManager* gameplay = GameplayManagerRef ? GameplayManagerRef : GameplayManager::instance;
            if (gameplay) gameplay->SetGameOver(false);
            break;
        }
        // Set only when the routine really has to pause. While it is up, a power-up cannot claim
        // the due spawn, because cancelling the timer would not stop a routine that is already
        // running.
        waitingForRoom_ = true;
        co_await engine::Wait(ROOM_STEP);
        waited += ROOM_STEP;
    }
    waitingForRoom_ = false;
    // Stops at zero because SpawnPowerUp may have cleared the count already.
    spawnsDue_ = std::max(0, spawnsDue_ - 1);
    SpawnCube();
}

// True in two cases: an active cube that has not been launched can be swapped out, or a spawn is
// due whose timer can still be cancelled. A finished game refuses both.
bool CubeSpawnController::HasPlaceForPowerUp() const {
    if (GameIsOver()) return false;
    const Cube* waiting = tempCube.get();
    if (waiting && waiting->gameObject().activeInHierarchy() && !waiting->IsShooted()) return true;
    return spawnsDue_ > 0 && !waitingForRoom_;
}

// Records a value the field has reached. The list stays sorted and free of duplicates, which the
// spawn rules rely on: back() is the largest value and size() the number of different ones. Adding
// 4 to {2, 8} gives {2, 4, 8}; adding 4 again changes nothing.
void CubeSpawnController::AddValue(int value) {
    if (std::find(playfieldValues.begin(), playfieldValues.end(), value) == playfieldValues.end()) {
        playfieldValues.push_back(value);
        std::sort(playfieldValues.begin(), playfieldValues.end());
    }
    if (!GameIsOver() && value == GameConstants::POINTS_WIN_TOURNAMENT && GameConstants::ACTIVE_TOURNAMENT() &&
        TournamentManager::instance)
        TournamentManager::instance->Win();
    // Asks about the end of the game afresh, since the tournament call just above may have changed
    // the answer. It also runs for a value already listed, because it stands outside the duplicate
    // check.
    if (!GameIsOver() && value == WIN_VALUE) {
        GameplayManager* gameplay = GameplayManagerRef ? GameplayManagerRef : GameplayManager::instance;
        if (gameplay) gameplay->SetGameOver(true);
    }
}

float CubeSpawnController::GetPorcentHeavyBasedOnPlayField() const {
    if (playfieldValues.empty()) return GameConstants::PERCENET_TO_HEAVY_LEVEL_1;
    // Matches the largest value exactly, not as a threshold: 4096 gives level 3, while 16384 falls
    // through to level 1.
    switch (playfieldValues.back()) {
        case 2048: return GameConstants::PERCENET_TO_HEAVY_LEVEL_2;
        case 4096: return GameConstants::PERCENET_TO_HEAVY_LEVEL_3;
        case 8192: return GameConstants::PERCENET_TO_HEAVY_LEVEL_4;
        default: return GameConstants::PERCENET_TO_HEAVY_LEVEL_1;  // 1024 and every other value
    }
}

// Picks the value of a new cube, at most a quarter of the largest value reached. With {2, 4, 8,
// 16, 32, 64} the bound is 16, so the result is 2, 4, 8 or 16.
int CubeSpawnController::GetRandomValueBasedOnPlayField() const {
    if (playfieldValues.empty()) {
        engine::Log::Warn("CubeSpawnController: no value reached yet, new cube is 2");
        return 2;
    }
    const int largest = playfieldValues.back();
    if (largest == 2 || largest == 4 || largest == 8) return 2;
    // A large value alone is not enough: with just {2, 64} on record the new cube is still 2.
    if (playfieldValues.size() < 3) return 2;
    return GetRandomBetween(largest / 4);
}

// Draws a power of two from 2 up to stop, each exponent equally likely. For stop 16 the bit width
// is 5, so n is 4 and k runs from 1 to 4, as the upper bound of Range is left out. For stop 20 n
// is also 4, so 16 remains the highest result.
int CubeSpawnController::GetRandomBetween(int stop) const {
    // Below 2 the exponent range would be empty, so the smallest cube value is returned directly.
    if (stop < 2) return 2;
    // floor(log2): a bound that is not a power of two rounds down rather than overshooting it.
    const int n = static_cast<int>(std::bit_width(static_cast<unsigned>(stop))) - 1;
    const int k = engine::Random::Range(1, n + 1);
    return 1 << k;
}

// [SECTION] Skins

void CubeSpawnController::LoadSkins() {
    SkinLooks::RegisterAll();
    skinCubesData = CSVReader::Instance().Read();
    // Materials are kept at the same index as their rows in skinCubesData; GetSkin pairs the two
    // by that index, so neither list may be reordered alone.
    skinsMaterial.assign(skinCubesData.size(), nullptr);
    for (std::size_t i = 0; i < skinCubesData.size(); ++i)
        skinsMaterial[i] = engine::MaterialLibrary::Load("Skins/" + skinCubesData[i].cube);
}

// Returns the first row that has this value and a nonzero setting stored under its name. If two
// such skins share a value, the order of the rows decides. An empty result means no skin applies.
std::optional<ElementSkin> CubeSpawnController::GetSkin(int value) const {
    for (std::size_t i = 0; i < skinCubesData.size(); ++i) {
        const SkinCube& skin = skinCubesData[i];
        if (engine::Prefs::GetInt(skin.cube, 0) == 0 || skin.valueCube != value) continue;
        return ElementSkin(i < skinsMaterial.size() ? skinsMaterial[i] : nullptr, skin.type);
    }
    return std::nullopt;
}

// [SECTION] Arcade and heavy drops

std::vector<engine::Transform*> CubeSpawnController::DropPoints() const {
    if (!spawnPoints) return {};
    return spawnPoints->transform().children();
}

// Takes a cube of the given kind from the pool at a randomly chosen drop point. Null means no
// points, no pool or no cube, and the drop routines then skip that turn but keep their rhythm. Two
// cubes in a row may get the same point.
Cube* CubeSpawnController::DropCube(const std::vector<engine::Transform*>& points, Cube::Type kind) {
    Pool_Manager* pool = Pool_Manager::instance;
    if (points.empty() || !pool) return nullptr;
    const engine::Transform* point = points[engine::Random::Range(0, static_cast<int>(points.size()))];
    engine::GameObject* object = pool->GetCube(point->position(), engine::IdentityRotation(), false, kind);
    return object ? object->GetComponent<Cube>() : nullptr;
}

void CubeSpawnController::SpawnCubeArcade() { StartCoroutine(ArcadeDrop()); }

engine::Routine CubeSpawnController::ArcadeDrop() {
    const bool lateWaves = ScoreManagerRef && ScoreManagerRef->wave > 4;
    // The upper bounds are exclusive: 3 to 5 cubes from wave 5 on, 2 to 4 before that or when
    // there is no score manager.
    const int count = lateWaves ? engine::Random::Range(3, 6) : engine::Random::Range(2, 5);
    const std::vector<engine::Transform*> points = DropPoints();
    for (int i = 0; i < count; ++i) {
        if (Cube* cube = DropCube(points, Cube::Type::NORMAL)) {
            cube->SetValue(GetRandomValueBasedOnPlayField());
            cube->SetRef(this);
            AddToField(cube);
        }
        co_await engine::Wait(DROP_INTERVAL);
    }
    // Lets the wave clock run again only after the pause behind the last cube: a drop of 4 holds
    // it for about 4 seconds. It is reached even if no cube could be dropped, otherwise the waves
    // would stop for good.
    activeColdDownWave = true;
}

void CubeSpawnController::SpawnSpecialCube(Cube::HEAVY_TYPE type) { StartCoroutine(HeavyDrop(type)); }

engine::Routine CubeSpawnController::HeavyDrop(Cube::HEAVY_TYPE type) {
    // The upper bound is exclusive, so the largest drop is one less than SPAWN_SPECIAL.
    const int count = engine::Random::Range(1, GameConstants::SPAWN_SPECIAL);
    const std::vector<engine::Transform*> points = DropPoints();
    for (int i = 0; i < count; ++i) {
        if (Cube* cube = DropCube(points, Cube::Type::HEAVY)) {
            if (cube->aimLine) cube->aimLine->SetActive(false);
            AddToField(cube);
            cube->SetRef(this);
            cube->SetSpecial(type);
            // The cube's own clip is its fall sound; its first landing silences it.
            if (SoundManagerRef && SoundManagerRef->SoundToogle() && cube->cubeAudio) cube->cubeAudio->Play();
        }
        co_await engine::Wait(DROP_INTERVAL);
    }
    activeColdDownWave = true;
}

// [SECTION] Power-ups and cooldowns

void CubeSpawnController::RemoveFromField(const Cube* cube) {
    std::erase_if(cubesSpawns, [cube](const engine::Ref<Cube>& c) { return c.get() == cube; });
}

void CubeSpawnController::AddToField(Cube* cube) {
    // A cube listed twice would be saved twice, and the restored pair would merge on the spot.
    const auto listed = [cube](const engine::Ref<Cube>& c) { return c.get() == cube; };
    if (std::none_of(cubesSpawns.begin(), cubesSpawns.end(), listed)) cubesSpawns.emplace_back(cube);
}

// Runs for all three power-ups. Each early return comes before slot.spend, so a refused request
// costs nothing. The new cube becomes tempCube but is not added to cubesSpawns here, so it does
// not enter the field snapshot through this path.
void CubeSpawnController::SpawnPowerUp(PowerUpSlot& slot) {
    const int n = slot.stock();
    if (n >= 1 && !GameIsOver()) {
        if (!HasPlaceForPowerUp()) {
            engine::Log::Info("CubeSpawnController: no waiting cube for the power-up to replace, nothing spent");
            return;
        }
        if (!slot.prefab.valid()) {
            engine::Log::Warn("CubeSpawnController: power-up template missing, nothing spent");
            return;
        }
        Cube* waiting = tempCube.get();
        if (waiting && waiting->IsShooted()) {
            // In the half second after a launch the last cube handed out is already on its way down
            // the lane: returning it would make it vanish mid-flight, and the spawn still due would
            // put a second cube on top of the power-up. The launched cube stays in play and the
            // power-up takes the place of the cube that was due.
            CancelInvoke(SPAWN_TIMER);
            spawnsDue_ = 0;
        } else if (waiting) {
            // Off the list before it goes back to the pool, or the next snapshot would include a
            // cube that is no longer on the field.
            RemoveFromField(waiting);
            if (Pool_Manager::instance) Pool_Manager::instance->DesactiveCube(&waiting->gameObject());
        }
        const engine::Vector3 at = cubeSpawnPoint ? cubeSpawnPoint->position() : engine::Vec3::zero;
        engine::GameObject& object = engine::Instantiate(slot.prefab, at, engine::IdentityRotation());
        Cube* cube = object.GetComponent<Cube>();
        tempCube = cube;
        if (cube) {
            cube->SetRef(this);
            cube->type = slot.kind;
        }
        // Spent only now that the cube exists. The label is written from the stock read again
        // afterwards, not from the earlier n.
        slot.spend(-1);
        WriteCount(slot.label, slot.stock());
        // Blocks a second press while this power-up is in play; StepColdDown gives the button back
        // when a cooldown ends.
        SetInteractable(slot.button, false);
    } else if (n == 0) {
        engine::Log::Info("打开商店");
        SetShown(ObjStorePanel, true);
    }
}

void CubeSpawnController::SpawnBomb() { SpawnPowerUp(bomb); }
void CubeSpawnController::SpawnHeart() { SpawnPowerUp(heart); }
void CubeSpawnController::SpawnTornado() { SpawnPowerUp(tornado); }

// Starts the cooldown display with a full overlay. The stock was already reduced when the cube was
// placed, so using the last one leaves zero here and no cooldown begins. The elapsed time is not
// reset here but at the end of the previous cooldown.
void CubeSpawnController::StartColdDown(PowerUpSlot& slot, bool active) {
    if (slot.stock() <= 0) return;
    slot.active = active;
    SetShown(slot.overlay, true);
    if (slot.overlay) slot.overlay->fillAmount = 1.0f;
    SetInteractable(slot.button, false);
}

void CubeSpawnController::SetBomb(bool active) { StartColdDown(bomb, active); }
void CubeSpawnController::SetHeart(bool active) { StartColdDown(heart, active); }

void CubeSpawnController::SetTornado(bool active) {
    // StartColdDown makes the same test, but without it here the wind would sound even when no
    // cooldown follows.
    if (KestroTool::GetTornado() <= 0) return;
    if (SoundManagerRef) SoundManagerRef->PlayWind();
    StartColdDown(tornado, active);
}

void CubeSpawnController::StepColdDown(PowerUpSlot& slot) {
    if (!slot.active) return;
    slot.timing += engine::Time::deltaTime();
    // The overlay empties as time passes: a quarter of the way through it is filled to 0.75.
    if (slot.overlay) slot.overlay->fillAmount = 1.0f - slot.timing / slot.length;
    if (!(slot.timing > slot.length)) {
        // Overrides the re-enable by a power-up contact until the cooldown is over.
        SetInteractable(slot.button, false);
        return;
    }
    SetShown(slot.overlay, false);
    slot.timing = 0.0f;
    slot.active = false;
    SetInteractable(slot.button, true);
}

void CubeSpawnController::ColdDownBomb() { StepColdDown(bomb); }
void CubeSpawnController::ColdDownHeart() { StepColdDown(heart); }
void CubeSpawnController::ColdDownTornado() { StepColdDown(tornado); }

// Stores the sum under the given key and returns it. The stored number is not read first, so the
// caller's counter must be current or the saved one is overwritten with a wrong total.
int CubeSpawnController::SetCounter(const std::string& gamePref, int counter, int sum) {
    const int total = counter + sum;
    engine::Prefs::SetInt(gamePref, total);
    return total;
}

// [SECTION] Arcade wave timer

void CubeSpawnController::ColdDownWave() {
    if (!activeColdDownWave) return;  // a drop is in progress
    timingToColdDownWave += engine::Time::deltaTime();
    SetShown(coldDownWave, true);
    if (coldDownWave) coldDownWave->fillAmount = 1.0f - timingToColdDownWave / timeToColdDownWave;
    SetShown(nextWaveUI, false);
    if (!(timingToColdDownWave > timeToColdDownWave)) return;

    timeToColdDownWave = std::min(timeToColdDownWave + GameConstants::TIME_TO_ADD_WAVETIME,
                                  static_cast<float>(GameConstants::LIMIT_WAVETIME));
    SetShown(nextWaveUI, true);
    SetShown(coldDownWave, false);
    timingToColdDownWave = 0.0f;
    activeColdDownWave = false;
    // Comes before the drop is chosen, because ArcadeDrop reads the wave from the score manager to
    // decide how many cubes fall.
    if (ScoreManagerRef) ScoreManagerRef->AddWave(1);
    // An even chance between a heavy drop and a numbered one. Either routine sets
    // activeColdDownWave again when it ends.
    if (engine::Random::Range(0, 2) == 1) {
        const int material = engine::Random::Range(0, 2);
        SpawnSpecialCube(material == 0 ? Cube::HEAVY_TYPE::IRON : Cube::HEAVY_TYPE::WOOD);
    } else {
        SpawnCubeArcade();
    }
}

// [SECTION] Chain counter

void CubeSpawnController::ChainMerge() {
    if (chainMergeCubes == 0) activeChainMergeCube = true;  // the window opens at the first merge after a launch
    ++chainMergeCubes;
    ArchivmentManager* achievements = ArchivmentManager::instance;
    if (chainMergeCubes == ArchivmentManager::KILLER_LIMIT) {
        if (achievements) achievements->DisplayAchivment(ArchivmentManager::KILLER);
    } else if (chainMergeCubes == ArchivmentManager::WIZARD_LIMIT) {
        if (achievements) achievements->DisplayAchivment(ArchivmentManager::WIZARD);
    }
}

void CubeSpawnController::CheckChainMergeForCoins() {
    if (!activeChainMergeCube) return;
    timingToChainMergeCube += engine::Time::deltaTime();
    // The count is tested before the time, so a third merge still earns the coin if the window
    // runs out in the same frame. Closing the window here prevents a second coin for the fourth
    // merge: ChainMerge opens it again only from a count of zero.
    if (chainMergeCubes >= 3) {
        engine::Log::Info("Coin gain");
        activeChainMergeCube = false;
        timingToChainMergeCube = 0.0f;
        if (ScoreManagerRef) ScoreManagerRef->UICoin(posChainMergeCubeTemp);
    } else if (timingToChainMergeCube > timeToChainMergeCube) {
        activeChainMergeCube = false;
        timingToChainMergeCube = 0.0f;
    }
}

// [SECTION] Effects

engine::GameObject& CubeSpawnController::MakeEffect(const engine::Prefab& prefab, const engine::Vector3& position,
                                                    const engine::Quaternion& rotation, float lifetime) {
    engine::GameObject& effect = engine::Instantiate(prefab, position, rotation);
    engine::Destroy(&effect, lifetime);
    return effect;
}

void CubeSpawnController::ExplotionParticle(engine::Transform& at) {
    MakeEffect(explotionPrefab, at.position(), at.rotation(), 2.0f);
}

void CubeSpawnController::ExplotionSmokeParticle(engine::Transform& at) {
    MakeEffect(explotionSmokePrefab, at.position(), at.rotation(), 2.0f);
}

void CubeSpawnController::ExplotionHeartParticle(engine::Transform& at) {
    // At the heart, where it met its cube: set nearer the camera it showed over the lane instead.
    MakeEffect(explotionHeartPrefab, at.position(), at.rotation(), 3.0f);
}

void CubeSpawnController::ExplotionStarParticle(engine::Transform& at) {
    // Uses no rotation, so the stars stand upright however the cube has tumbled.
    MakeEffect(explotionStars, at.position(), engine::IdentityRotation(), 2.0f);
}

void CubeSpawnController::ExplotionSmokeWhiteParticle(engine::Transform& at, Cube::HEAVY_TYPE heavyType) {
    engine::GameObject& effect = MakeEffect(explotionSmokeWhitePrefab, at.position(), at.rotation(), 2.0f);
    engine::AudioSource* audio = effect.GetComponent<engine::AudioSource>();
    // The effect itself is already placed by now; a prefab without an audio source just stays
    // silent. For a heavy type of NONE the clip is left as the prefab has it.
    if (!audio) return;
    if (SoundManagerRef) {
        if (heavyType == Cube::HEAVY_TYPE::WOOD || heavyType == Cube::HEAVY_TYPE::ROCK)
            audio->clip = SoundManagerRef->Clip(SoundManagerRef->explotionWoodAudio);
        else if (heavyType == Cube::HEAVY_TYPE::IRON)
            audio->clip = SoundManagerRef->Clip(SoundManagerRef->explotionMetalAudio);
    }
    // The break sound plays whatever the sound switch says.
    audio->Play();
}

// Throws the touched cube and the listed cubes closer than DISTANCE_FLYUP to the tornado. Velocity
// is set rather than added, so earlier motion does not alter the height. The pivot and isFly then
// hand each cube over to its own flight step in Cube.
void CubeSpawnController::ExplotionTornado(engine::Transform& at, engine::GameObject& touchedCube) {
    const engine::Vector3 pivot = at.position();
    MakeEffect(explotionTornadoPrefab, pivot, engine::IdentityRotation(), 2.0f);
    auto throwUp = [&pivot](Cube& cube) {
        if (engine::Rigidbody* body = cube.GetComponent<engine::Rigidbody>()) {
            body->SetVelocity(engine::Vec3::up * GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE_TORNADO);
            body->AddTorque(engine::Vec3::right * GameConstants::PUSH_FORCE_TORQUE_FOR_CUBE_TORNADO());
        }
        cube.pivotAroundTornado = pivot;
        cube.isFly = true;
    };
    Cube* touched = touchedCube.GetComponent<Cube>();
    for (const engine::Ref<Cube>& ref : cubesSpawns) {
        Cube* cube = ref.get();
        // The touched cube is thrown once, below, though it is on the field and near.
        if (cube && cube != touched &&
            engine::Distance(cube->transform().position(), pivot) < GameConstants::DISTANCE_FLYUP)
            throwUp(*cube);
    }
    // Thrown without a distance test, and also when it is not in cubesSpawns.
    if (touched) throwUp(*touched);
}

// [SECTION] Driver view

void CubeSpawnController::Describe(nlohmann::json& out) const {
    out["playfieldValues"] = playfieldValues;
    // Counts just the references that still point to a cube, so the number can be lower than the
    // length of the list.
    out["cubesSpawns"] = static_cast<int>(std::count_if(cubesSpawns.begin(), cubesSpawns.end(),
                                                        [](const engine::Ref<Cube>& c) { return bool(c); }));
    out["firstTime"] = firstTime;
    out["tempCube"] = tempCube ? tempCube->gameObject().name : "";
    out["timeToColdDownBomb"] = timeToColdDownBomb;
    out["timingToColdDownBomb"] = timingToColdDownBomb;
    out["activeColdDownBomb"] = activeColdDownBomb;
    out["timeToColdDownHeart"] = timeToColdDownHeart;
    out["timingToColdDownHeart"] = timingToColdDownHeart;
    out["activeColdDownHeart"] = activeColdDownHeart;
    out["timeToColdDownTornado"] = timeToColdDownTornado;
    out["timingToColdDownTornado"] = timingToColdDownTornado;
    out["activeColdDownTornado"] = activeColdDownTornado;
    out["timeToColdDownWave"] = timeToColdDownWave;
    out["timingToColdDownWave"] = timingToColdDownWave;
    out["activeColdDownWave"] = activeColdDownWave;
    out["chainMergeCubes"] = chainMergeCubes;
    out["activeChainMergeCube"] = activeChainMergeCube;
    out["timeToChainMergeCube"] = timeToChainMergeCube;
    out["timingToChainMergeCube"] = timingToChainMergeCube;
    out["posChainMergeCubeTemp"] = {posChainMergeCubeTemp.x, posChainMergeCubeTemp.y, posChainMergeCubeTemp.z};
    out["skins"] = skinCubesData.size();
}
