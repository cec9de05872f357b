#pragma once
// The self-hiding tip: ShowTip with a text shows it for 2 seconds of game time. A second ShowTip
// while it shows replaces the text and keeps the running 2 seconds. It survives scene loads.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "game/ui/UiCanvas_.h"

namespace engine {
class Text;
}

class UiCanvas_Tip : public UiCanvas_ {
public:
    static constexpr float SHOW_SECONDS = 2.0f;
    engine::Text* txtTip = nullptr;

protected:
    Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::ShowTip}; }
    bool SurvivesSceneLoads() const override { return true; }
    void OnShow() override;
    void OnOpened(const Zephyn::EventParams& param) override;

private:
    engine::Routine WaitHiden();
};
