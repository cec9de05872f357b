#include "game/foundation/GlobalObjectManager.h"

#include <algorithm>

#include "game/foundation/IGlobalObject.h"

namespace Glimmerax::Tollvane {

void GlobalObjectManager::Retain(IGlobalObject* go) {
    if (_globalObjects == nullptr) _globalObjects = new std::vector<IGlobalObject*>();
    _globalObjects->push_back(go);
}

void GlobalObjectManager::Retain(engine::GameObject* go) {
    if (go == nullptr) return;
    engine::DontDestroyOnLoad(*go);
    if (_gameObjects == nullptr) _gameObjects = new std::vector<engine::Ref<engine::GameObject>>();
    _gameObjects->emplace_back(go);
}

void GlobalObjectManager::Release() {
    if (_globalObjects != nullptr) {
        std::vector<IGlobalObject*> objects;
        objects.swap(*_globalObjects);
        for (IGlobalObject* go : objects) go->Release();
        // Retain does not refuse duplicates, so each object is deleted once however often it was recorded.
        std::vector<IGlobalObject*> distinct;
        for (IGlobalObject* go : objects)
            if (std::find(distinct.begin(), distinct.end(), go) == distinct.end()) distinct.push_back(go);
        for (IGlobalObject* go : distinct) delete go;
    }
    if (_gameObjects != nullptr) {
        std::vector<engine::Ref<engine::GameObject>> objects;
        objects.swap(*_gameObjects);
        for (const engine::Ref<engine::GameObject>& go : objects)
            if (engine::GameObject* alive = go.get()) engine::Destroy(alive);
    }
    ResourcesCleanUp();
}

const std::vector<IGlobalObject*>& GlobalObjectManager::GlobalObjects() {
    static const std::vector<IGlobalObject*> none;
    return _globalObjects != nullptr ? *_globalObjects : none;
}

void GlobalObjectManager::ResourcesCleanUp() {
    // Nothing to do: every asset of this engine is made by code and owned by the object using it,
    // so none is left behind unreferenced.
}

}  // namespace Glimmerax::Tollvane
