#pragma once
// JSON views of scene objects as the driver reports them: one object with its world pose and its
// components' readable fields, or the whole hierarchy as a tree of names.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace vextor {

class ObjectInspector {
public:
    // name, path, tag, active (in the hierarchy), activeSelf, position [x,y,z] and rotation
    // [x,y,z,w] in world space, and components: class name → that component's Describe() fields.
    // A second component of the same class is keyed "Name#2", a third "Name#3".
    static nlohmann::json Describe(const engine::GameObject& object);
    // {name, path, active, components: [class names], children: [...]}
    static nlohmann::json Node(const engine::GameObject& object);
    static nlohmann::json Tree(const engine::Runtime& runtime);

    // Names from the scene root joined by '/'.
    static std::string PathOf(const engine::GameObject& object);
    // The first object with that name, depth first from the roots, inactive ones included.
    static engine::GameObject* FindByName(const engine::Runtime& runtime, std::string_view name);

    // A float as the shortest decimal that reads back as the same float (0.1f → 0.1, not
    // 0.10000000149011612), so answers stay readable.
    static double Readable(float value);
    static nlohmann::json Array(const engine::Vector3& v);
};

}  // namespace vextor
