#pragma once
// The snapshot record of one cube on the field: its world pose and value. A value of 0 comes back
// as a heavy cube.
#include <cstdint>

#include "engine/core/Math.h"

struct CubeStorage {
    struct Position {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        bool operator==(const Position&) const = default;
    };
    struct Rotation {
        float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
        bool operator==(const Rotation&) const = default;
    };

    Position position;
    Rotation quaternion;
    std::int32_t value = 0;

    CubeStorage() = default;
    CubeStorage(const engine::Vector3& position, const engine::Quaternion& rotation, std::int32_t value);

    engine::Vector3 Vector() const { return {position.x, position.y, position.z}; }
    engine::Quaternion Quat() const { return engine::Quaternion(quaternion.w, quaternion.x, quaternion.y, quaternion.z); }

    bool operator==(const CubeStorage&) const = default;
};
