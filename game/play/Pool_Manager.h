#pragma once
// Hands out the numbered cubes of the gameplay scene: creates up to CUBES_LIMIT_SPAWN of them, then
// reuses inactive ones, and grows by one whenever every member is in play; takes cubes back. Heavy
// and power-up cubes are made fresh and destroyed when returned; they are never pool members.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/play/Cube.h"

namespace engine {
class GameObject;
}

class Pool_Manager : public engine::Behaviour {
public:
    static Pool_Manager* instance;  // the pool of the current gameplay scene

    engine::Prefab cubePrefab;  // the numbered cube template
    // Every pooled cube made so far, in creation order, named "RoundedCube_<index>".
    std::vector<engine::Ref<engine::GameObject>> cubes;
    int it_cubes = 0;  // index of the cube handed out last by reuse

    // A cube at `position`, active. Kinds other than NORMAL get a new, unpooled object whose aim
    // line is left as the template has it.
    engine::GameObject* GetCube(const engine::Vector3& position, const engine::Quaternion& rotation, bool aimLine,
                                Cube::Type type);
    // Pool members are deactivated (their value kept); anything else is destroyed.
    void DesactiveCube(engine::GameObject* cube);
    // The pooled cube to reuse: the first inactive one in circular order after the last reused,
    // or -1 when every member is in play (the pool then grows).
    int NexCube();
    int NextIterator(int index) const;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    static constexpr const char* CUBE_NAME_PREFIX = "RoundedCube_";
};
