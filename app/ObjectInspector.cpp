/*
 * Turns scene objects into JSON and finds them by name. Describe gives one object in full by
 * letting each live component fill in its own fields, then tidies the numbers; Node gives names
 * only and recurses through the children, and Tree starts it at each root. Both take their paths
 * from PathOf, and every float shown passes through Readable. Nothing here changes the scene.
 */
#include "app/ObjectInspector.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace vextor {
namespace {

// Checks the object before its children and finishes one child's subtree before the next, so a
// deep match under the first child wins over a shallow one under the second.
engine::GameObject* FindBelow(engine::GameObject& object, std::string_view name) {
    if (object.name == name) return &object;
    for (engine::Transform* child : object.transform().children())
        if (engine::GameObject* found = FindBelow(child->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace

double ObjectInspector::Readable(float value) {
    // NaN and infinity have no decimal to shorten and go back unchanged.
    if (!std::isfinite(value)) return value;
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as this float, and
    // strtod then parses it as a double: 45.1f becomes "45.1", then 45.1. Such text is far shorter
    // than 32 characters, which leaves room for the terminator strtod needs.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

nlohmann::json ObjectInspector::Array(const engine::Vector3& v) { return {Readable(v.x), Readable(v.y), Readable(v.z)}; }

std::string ObjectInspector::PathOf(const engine::GameObject& object) {
    std::vector<const engine::GameObject*> chain;
    // Collected from the object up to its root, then joined in reverse: Wheel under Car under
    // World gives World/Car/Wheel.
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name;
    }
    return path;
}

namespace {

// Components describe themselves with floats that nlohmann widens to doubles; shown as doubles,
// 45.1f would read 45.099998474121094. Every number goes back to its shortest float text.
void ReadableNumbers(nlohmann::json& value) {
    // Only floats are rewritten. Integers keep their JSON type, since a trip through float would
    // lose digits above 16777216.
    if (value.is_number_float()) {
        value = ObjectInspector::Readable(static_cast<float>(value.get<double>()));
    } else if (value.is_structured()) {
        for (nlohmann::json& child : value) ReadableNumbers(child);
    }
}

}  // namespace

nlohmann::json ObjectInspector::Describe(const engine::GameObject& object) {
    const engine::Vector3 p = object.transform().position();
    const engine::Quaternion q = object.transform().rotation();
    nlohmann::json components = nlohmann::json::object();
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        std::string key = c->TypeName();
        // Keys must be unique or a later component would overwrite an earlier one. With "Name"
        // taken n starts at 2 and gives "Name#2"; with that taken too, "Name#3".
        for (int n = 2; components.contains(key); ++n) key = c->TypeName() + "#" + std::to_string(n);
        nlohmann::json fields = nlohmann::json::object();
        try {
            c->Describe(fields);
        } catch (const std::exception& e) {
            // One faulty Describe must not hide the rest of the object.
            engine::Log::Error("driver: " + key + "::Describe failed on '" + PathOf(object) + "': " + e.what());
        }
        // Describe gets a reference and may have left something other than an object in it. Fields
        // written before a throw are kept.
        if (!fields.is_object()) fields = nlohmann::json::object();
        ReadableNumbers(fields);
        components[key] = std::move(fields);
    }
    return {
        {"name", object.name},
        {"path", PathOf(object)},
        {"tag", object.tag},
        {"active", object.activeInHierarchy()},
        {"activeSelf", object.activeSelf()},
        {"position", Array(p)},
        {"rotation", {Readable(q.x), Readable(q.y), Readable(q.z), Readable(q.w)}},
        {"components", std::move(components)},
    };
}

nlohmann::json ObjectInspector::Node(const engine::GameObject& object) {
    nlohmann::json names = nlohmann::json::array();
    // A class that occurs twice is listed twice without a number, since these are array entries
    // and not keys.
    for (const auto& c : object.components())
        if (!c->isDestroyed()) names.push_back(c->TypeName());
    nlohmann::json children = nlohmann::json::array();
    for (const engine::Transform* child : object.transform().children())
        if (!child->gameObject().isDestroyed()) children.push_back(Node(child->gameObject()));
    return {
        {"name", object.name},
        {"path", PathOf(object)},
        {"active", object.activeInHierarchy()},
        {"components", std::move(names)},
        {"children", std::move(children)},
    };
}

nlohmann::json ObjectInspector::Tree(const engine::Runtime& runtime) {
    nlohmann::json roots = nlohmann::json::array();
    for (engine::GameObject* root : runtime.Roots()) roots.push_back(Node(*root));
    return roots;
}

engine::GameObject* ObjectInspector::FindByName(const engine::Runtime& runtime, std::string_view name) {
    for (engine::GameObject* root : runtime.Roots())
        if (engine::GameObject* found = FindBelow(*root, name)) return found;
    return nullptr;
}

}  // namespace vextor
