#pragma once
// Base of the lazily created singletons: `T::Instance()` builds the one T on first access, calls
// its Init once and records it with GlobalObjectManager, which owns it from then on.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "game/foundation/GlobalObjectManager.h"
#include "game/foundation/IGlobalObject.h"

namespace Glimmerax::Tollvane {

template <class T>
class GlobalObject : public IGlobalObject {
public:
    static T& Instance() {
        if (_instance == nullptr) {
            _instance = new T();
            // Through the base, so an Init that T declares protected or private is still reached.
            static_cast<GlobalObject<T>*>(_instance)->Init();
            GlobalObjectManager::Retain(static_cast<IGlobalObject*>(_instance));
        }
        return *_instance;
    }
    static bool HasInstance() { return _instance != nullptr; }

    void Active() override {}
    void Release() override {
        if (_instance == this) _instance = nullptr;
    }

protected:
    GlobalObject() = default;
    // Runs once, right after construction on the first Instance() access.
    virtual void Init() {}

private:
    static inline T* _instance = nullptr;
};

}  // namespace Glimmerax::Tollvane
