#pragma once
// Registry of the process-wide singletons and of the scene objects that outlive scene loads.
// In this game only Instance() calls it, so every singleton lives until the process ends.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Glimmerax::Tollvane {

class IGlobalObject;

class GlobalObjectManager {
public:
    // Records a singleton (no duplicate test) and takes ownership of it.
    static void Retain(IGlobalObject* go);
    // Marks a root scene object to survive scene loads and records it.
    static void Retain(engine::GameObject* go);
    // Releases every singleton in order of creation and deletes it, destroys every recorded scene
    // object that still exists, and empties both lists.
    static void Release();
    static void ResourcesCleanUp();

    static const std::vector<IGlobalObject*>& GlobalObjects();

private:
    static inline std::vector<IGlobalObject*>* _globalObjects = nullptr;
    static inline std::vector<engine::Ref<engine::GameObject>>* _gameObjects = nullptr;
};

}  // namespace Glimmerax::Tollvane
