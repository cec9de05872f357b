#pragma once
// The wallet label: shows the balance when it becomes visible and on every RefeshCoin while it is.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"
#include "game/foundation/IClientEventListener.h"

namespace engine {
class Text;
}

class UICoin : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;
    // Each time it becomes visible: fetches its label, shows the balance and listens.
    void OnEnable() override;
    // Each time it is hidden: stops listening.
    void OnDisable() override;

private:
    void Refresh();
    engine::Text* txt = nullptr;
};
