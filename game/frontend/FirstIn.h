#pragma once
// The start-up object of the splash scene: it connects the host's login and initialisation results,
// once per run asks for the login and the splash advertisement and then survives scene loads, and
// once per installation grants the first-launch stock.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"
#include "game/foundation/IClientEventListener.h"

class FirstIn : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    // Skip reloads the active scene at once.
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;

    // When created: the start-up steps.
    void Awake() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};
