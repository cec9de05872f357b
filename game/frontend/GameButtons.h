#pragma once
// A button that reports its click to analytics under an event chosen by its object's name.
#include <string>

#include "engine/core/Behaviour.h"

class GameButtons : public engine::Behaviour {
public:
    // The event for a button named `name`: the first rule whose text occurs in it; null for none.
    static const char* EventFor(const std::string& name);
    void Awake() override;
};
