#include "game/play/StorageManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/store/Files.h"
#include "engine/store/Paths.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"
#include "game/play/JsonHelper.h"
#include "game/play/PatternManager.h"
#include "game/play/Pool_Manager.h"

// The snapshot lives in the user's data folder on every platform: the read-only assets folder
// would lose the player's field on an installed game.

void StorageManager::Awake() {
    instance = this;
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::ClearField, this);
}

void StorageManager::Start() {
    URL_ANDROID = engine::Paths::DataFolder().string();
    instance = this;
}

void StorageManager::OnDestroy() {
    if (Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::ClearField, this);
    if (instance == this) instance = nullptr;
}

void StorageManager::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    if (type == Zephyn::ClientEventType::ClearField) ClearJSON();
}

std::filesystem::path StorageManager::FilePath() const {
    if (URL_ANDROID.empty()) return engine::Paths::DataFile(FILE_NAME);
    return std::filesystem::path(URL_ANDROID) / FILE_NAME;
}

// [SECTION] writing

std::vector<CubeStorage> StorageManager::Records(const std::vector<engine::Ref<Cube>>& cubes) {
    std::vector<CubeStorage> records;
    records.reserve(cubes.size());
    for (const engine::Ref<Cube>& ref : cubes) {
        Cube* cube = ref.get();
        // A cube handed back to the pool is off the field even if a list still names it.
        if (cube == nullptr || !cube->gameObject().activeInHierarchy()) continue;
        const engine::Transform& t = cube->transform();
        const engine::Vector3 p = t.position();
        const engine::Quaternion q = t.rotation();
        // One record that cannot be read back would cost the whole snapshot; leave that cube out.
        auto finite = [](auto... f) { return (std::isfinite(f) && ...); };
        if (!finite(p.x, p.y, p.z, q.x, q.y, q.z, q.w)) {
            engine::Log::Warn("a cube with a non-finite pose is left out of the field snapshot");
            continue;
        }
        records.emplace_back(p, q, cube->GetValue());
    }
    return records;
}

void StorageManager::SaveCubes(const std::vector<engine::Ref<Cube>>& cubes) {
    text_.clear();
    JsonHelper::ToJson(Records(cubes), text_);
    engine::Files::WriteAllTextAtomic(FilePath(), text_);  // a failure is logged by Files; play goes on
}

void StorageManager::ClearJSON() { engine::Files::WriteAllTextAtomic(FilePath(), ""); }

// [SECTION] reading

void StorageManager::LoadCubes() {
    const std::filesystem::path file = FilePath();
    if (!engine::Files::Exists(file)) return NoSnapshot();
    std::error_code sizeError;
    if (const std::uintmax_t bytes = std::filesystem::file_size(file, sizeError); !sizeError && bytes > MAX_FILE_BYTES) {
        engine::Log::Warn("方块存档无效 / the field snapshot " + file.string() + " is unusable (" + std::to_string(bytes) +
                          " bytes, more than " + std::to_string(MAX_FILE_BYTES) + "); starting a new field");
        SetAside(file);
        return NoSnapshot();
    }
    std::optional<std::string> text = engine::Files::ReadAllText(file);
    if (!text) {
        // Unreadable (no permission, a pipe): kept aside like a broken one, never written over.
        SetAside(file);
        return NoSnapshot();
    }

    if (text->empty()) {
        // An emptied snapshot (a new game was chosen): arcade mode starts with its drop of cubes.
        if (GameConstants::gameMode() != GameConstants::GAME_MODE::ARCADE) return NoSnapshot();
        if (CubeSpawnController::instance == nullptr) {
            engine::Log::Warn("没有方块生成器 / no spawner for the arcade drop");
            return;
        }
        CubeSpawnController::instance->SpawnCubeArcade();
        return;
    }

    std::string why;
    std::optional<JsonHelper::Wrapper<CubeStorage>> snapshot = JsonHelper::FromJson(*text, &why);
    if (!snapshot) {
        engine::Log::Warn("方块存档无效 / the field snapshot " + file.string() + " is unusable (" + why +
                          "); starting a new field");
        SetAside(file);
        return NoSnapshot();
    }
    // Laying out more cubes than fit would only pile them into one another (and 20,000 stall the start).
    if (const std::optional<std::size_t> room = FieldCapacity(); room && snapshot->Items.size() > *room) {
        engine::Log::Warn("方块存档无效 / the field snapshot " + file.string() + " is unusable (" +
                          std::to_string(snapshot->Items.size()) + " records, room for " + std::to_string(*room) +
                          " cubes); starting a new field");
        SetAside(file);
        return NoSnapshot();
    }
    // Cubes do not pass through one another: two records this close are no field that was saved,
    // and boxes laid out inside each other stall the physics for minutes.
    if (const std::optional<std::size_t> clash = OverlappingRecord(snapshot->Items)) {
        engine::Log::Warn("方块存档无效 / the field snapshot " + file.string() + " is unusable (record " +
                          std::to_string(*clash) + " lies inside another); starting a new field");
        SetAside(file);
        return NoSnapshot();
    }
    Restore(snapshot->Items);
}

bool StorageManager::HasSavedField() const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(FilePath(), ec);
    return !ec && size > 0;
}

void StorageManager::NoSnapshot() {
    if (PatternManager::instance == nullptr) {
        engine::Log::Warn("没有图案管理器 / no pattern manager to lay an opening pattern");
        return;
    }
    PatternManager::instance->InitPattern();
}

void StorageManager::SetAside(const std::filesystem::path& file) { engine::Files::SetAside(file); }

namespace {

// Half the edge of a cube: a cube whose centre is closer than this to the line touches it.
constexpr float CUBE_HALF = 0.5f;

// Where a record that lies at the spawn point or in the lane in front of the game-over line comes
// back: just beyond the line, a little above the field, so it drops in among the others.
engine::Vector3 OntoTheField(const engine::Vector3& p, const GameplayManager::FieldBox& box) {
    const engine::Bounds& f = box.field;
    return {std::clamp(p.x, f.min().x + CUBE_HALF, f.max().x - CUBE_HALF), f.min().y + CUBE_HALF + 1.0f,
            f.min().z + CUBE_HALF + 0.25f};
}

}  // namespace

std::optional<std::size_t> StorageManager::OverlappingRecord(const std::vector<CubeStorage>& records) {
    // Touching cubes have centres an edge apart; half an edge leaves room for any contact's give.
    const float closest = CUBE_HALF * CUBE_HALF;
    for (std::size_t i = 1; i < records.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const engine::Vector3 d = records[i].Vector() - records[j].Vector();
            if (glm::dot(d, d) < closest) return i;
        }
    return std::nullopt;
}

std::optional<std::size_t> StorageManager::FieldCapacity() {
    if (GameplayManager::instance == nullptr) return std::nullopt;
    const std::optional<GameplayManager::FieldBox> box = GameplayManager::instance->PlayBox();
    if (!box) return std::nullopt;
    const engine::Vector3 size = box->field.extents * 2.0f;
    auto whole = [](float side) { return static_cast<std::size_t>(std::max(0.0f, std::floor(side / (2.0f * CUBE_HALF)))); };
    return whole(size.x) * whole(size.y) * whole(size.z);
}

void StorageManager::Restore(const std::vector<CubeStorage>& records) {
    Pool_Manager* pool = Pool_Manager::instance;
    CubeSpawnController* spawner = CubeSpawnController::instance;
    if (pool == nullptr || spawner == nullptr) {
        engine::Log::Warn("no pool or spawner in the scene: the field snapshot is not restored");
        return;
    }
    // A restored cube in the lane would sit where the next cube waits, and no cube could be thrown
    // any more; such records go onto the field instead.
    std::optional<GameplayManager::FieldBox> box;
    if (GameplayManager::instance) box = GameplayManager::instance->PlayBox();
    int moved = 0;
    auto hideAimLine = [](Cube& cube) {
        if (cube.aimLine) cube.aimLine->SetActive(false);
    };
    for (const CubeStorage& record : records) {
        engine::Vector3 position = record.Vector();
        const engine::Quaternion rotation = record.Quat();
        if (box && position.z < box->field.min().z + CUBE_HALF) {
            position = OntoTheField(position, *box);
            ++moved;
        }
        if (record.value != 0) {
            engine::GameObject* object = pool->GetCube(position, rotation, false, Cube::Type::NORMAL);
            Cube* cube = object ? object->GetComponent<Cube>() : nullptr;
            if (cube == nullptr) continue;
            spawner->AddToField(cube);
            if (auto* collider = object->GetComponent<engine::Collider>()) collider->SetEnabled(true);
            cube->SetRef(spawner);
            hideAimLine(*cube);
            cube->SetValue(record.value);
        } else {
            // As the game always has: a pooled cube is taken and handed straight back before the
            // heavy cube is made, which moves the pool's reuse order on by one.
            if (engine::GameObject* spare = pool->GetCube(position, rotation, false, Cube::Type::NORMAL))
                pool->DesactiveCube(spare);
            engine::GameObject* object = pool->GetCube(position, rotation, false, Cube::Type::HEAVY);
            Cube* cube = object ? object->GetComponent<Cube>() : nullptr;
            if (cube == nullptr) continue;
            const bool wood = engine::Random::Range(0, 2) == 1;
            cube->SetRef(spawner);
            hideAimLine(*cube);
            cube->SetSpecial(wood ? Cube::HEAVY_TYPE::WOOD : Cube::HEAVY_TYPE::IRON);
            spawner->AddToField(cube);
        }
    }
    if (moved > 0)
        engine::Log::Warn("方块存档 / the field snapshot had " + std::to_string(moved) +
                          " cube(s) in front of the game-over line; moved onto the field");
}
