/*
 * Copies an engine pose component by component into plain floats, beside the value.
 */
#include "game/play/CubeStorage.h"

CubeStorage::CubeStorage(const engine::Vector3& p, const engine::Quaternion& q, std::int32_t v)
    : position{p.x, p.y, p.z}, quaternion{q.x, q.y, q.z, q.w}, value(v) {}
