#pragma once
// The button that opens the prop reward dialog, with the label of its five-minute cool-down: after
// a prop reward it shows the count-down and ignores clicks until the label reads "00:00".
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"
#include "game/foundation/IClientEventListener.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RewardBtn : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    engine::Text* TxtTimer = nullptr;

    void OnClick();
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool bound_ = false;
    bool registered_ = false;
};
