#pragma once
// A process-wide singleton as the registry sees it.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").

namespace Glimmerax::Tollvane {

class IGlobalObject {
public:
    virtual ~IGlobalObject() = default;
    virtual void Active() = 0;
    // Forgets the singleton, so the next Instance() access builds a fresh one.
    virtual void Release() = 0;
};

}  // namespace Glimmerax::Tollvane
