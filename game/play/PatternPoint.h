#pragma once
// One cube of an opening pattern: its number and where it comes to rest.
#include <cstdint>

namespace engine {
class Transform;
}

struct PatternPoint {
    std::int32_t value = 2;
    engine::Transform* spawnPoint = nullptr;
};
