#pragma once
// Texts typed into a scene hold "\n" as two characters; when it starts, this turns each into a real
// line break in the label on its own object.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

class PilkTextLineFeed : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Text* myText = nullptr;
};
