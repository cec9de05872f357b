#pragma once
// A named, mutable template for objects. The builder fills a fresh root object with children and
// components; settings live in what the builder captures, so a change to them (a new mass, a new
// colour) reaches every object made from the prefab afterwards.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::make_shared<Builder>(std::move(build))) {}

    const std::string& name() const { return name_; }
    bool valid() const { return build_ && *build_; }
    void Build(GameObject& root) const {
        if (valid()) (*build_)(root);
    }

private:
    std::string name_;
    std::shared_ptr<Builder> build_;  // shared: copies of a prefab are the same template
};

}  // namespace engine
