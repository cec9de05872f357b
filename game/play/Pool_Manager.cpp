#include "game/play/Pool_Manager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/GameConstants.h"

Pool_Manager* Pool_Manager::instance = nullptr;

namespace {

void ShowAimLine(engine::GameObject& cube, bool show) {
    if (Cube* c = cube.GetComponent<Cube>(); c && c->aimLine) c->aimLine->SetActive(show);
}

}  // namespace

void Pool_Manager::Awake() {
    instance = this;
    cubes.clear();
}

void Pool_Manager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::GameObject* Pool_Manager::GetCube(const engine::Vector3& position, const engine::Quaternion& rotation,
                                          bool aimLine, Cube::Type type) {
    if (type != Cube::Type::NORMAL) return &engine::Instantiate(cubePrefab, position, rotation);

    const int i = static_cast<int>(cubes.size()) < GameConstants::CUBES_LIMIT_SPAWN ? -1 : NexCube();
    if (i < 0) {
        // Below the limit, or with every pooled cube in play: a new member. Handing out a cube in
        // play instead would pull it off the field, or give the player a cube already launched.
        if (static_cast<int>(cubes.size()) >= GameConstants::CUBES_LIMIT_SPAWN)
            engine::Log::Info("All Cubes are on uses; the pool grows to " + std::to_string(cubes.size() + 1));
        engine::GameObject& cube = engine::Instantiate(cubePrefab, position, rotation);
        ShowAimLine(cube, aimLine);
        cube.name = CUBE_NAME_PREFIX + std::to_string(cubes.size());
        cubes.emplace_back(cube);
        return &cube;
    }

    engine::GameObject* cube = cubes[static_cast<std::size_t>(i)].get();
    if (!cube) {
        // A member destroyed behind the pool's back (with its field, say): its slot gets a fresh
        // cube under the same name, so the pool keeps its size and its names.
        engine::Log::Warn("Pool_Manager: pooled cube " + std::to_string(i) + " was destroyed; making a new one");
        cube = &engine::Instantiate(cubePrefab, position, rotation);
        cube->name = CUBE_NAME_PREFIX + std::to_string(i);
        cubes[static_cast<std::size_t>(i)] = engine::Ref<engine::GameObject>(cube);
    }
    cube->transform().SetPosition(position);
    if (auto* body = cube->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vec3::zero);
        body->SetAngularVelocity(engine::Vec3::zero);
    }
    cube->transform().SetRotation(aimLine ? engine::IdentityRotation() : rotation);
    ShowAimLine(*cube, aimLine);
    if (Cube* c = cube->GetComponent<Cube>()) {
        c->type = Cube::Type::NORMAL;
        c->heavyType = Cube::HEAVY_TYPE::NONE;
    }
    cube->SetActive(true);
    return cube;
}

int Pool_Manager::NextIterator(int index) const {
    int next = index + 1;
    return next >= static_cast<int>(cubes.size()) ? 0 : next;
}

int Pool_Manager::NexCube() {
    if (cubes.empty()) return -1;
    const int start = NextIterator(it_cubes);
    int i = start;
    for (std::size_t examined = 0; examined < cubes.size(); ++examined, i = NextIterator(i)) {
        engine::GameObject* cube = cubes[static_cast<std::size_t>(i)].get();
        if (!cube || !cube->activeSelf()) {
            it_cubes = i;
            return i;
        }
    }
    return -1;
}

void Pool_Manager::DesactiveCube(engine::GameObject* cube) {
    if (!cube) return;
    // Members are matched by identity: once a heavy member has left the list, the next new cube
    // takes a name that an older member may still carry.
    auto member = std::find_if(cubes.begin(), cubes.end(),
                               [cube](const engine::Ref<engine::GameObject>& c) { return c.get() == cube; });
    if (member != cubes.end()) {
        Cube* c = cube->GetComponent<Cube>();
        if (!c || c->type != Cube::Type::HEAVY) {
            if (c) {
                c->type = Cube::Type::NORMAL;
                c->heavyType = Cube::HEAVY_TYPE::NONE;
            }
            cube->SetActive(false);
            return;
        }
        cubes.erase(member);
    }
    // Out of play at once, not at the end of the frame: a destroyed cube must neither take more
    // contacts in this step nor overlap what replaces it in the next one.
    cube->SetActive(false);
    engine::Destroy(cube);
}

void Pool_Manager::Describe(nlohmann::json& out) const {
    int active = 0;
    for (const auto& c : cubes)
        if (c && c->activeSelf()) ++active;
    out["cubes"] = cubes.size();
    out["activeCubes"] = active;
    out["it_cubes"] = it_cubes;
}
