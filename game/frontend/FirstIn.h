#pragma once
// The start-up object of the splash scene: once per run it asks for the login and the splash
// advertisement and survives scene loads; once per installation it grants the first-launch stock.
#include "engine/core/Behaviour.h"
#include "game/foundation/IClientEventListener.h"

class FirstIn : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    // This run has already been through the start-up (never stored).
    static inline bool IsShowLogin = false;

    // Skip reloads the active scene at once.
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;

    // When created: the start-up steps.
    void Awake() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};
