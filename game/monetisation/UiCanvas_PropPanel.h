#pragma once
// The prop reward dialog: watch a video for two units of a power-up picked at random each time it
// opens, then a five-minute cool-down on the prop button. Opens on OpenPropPanel; survives scene
// loads. Buttons: close "Panel/AD/Panel/Close", claim "Panel/AD/Panel/Btn".
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>

#include "game/ui/UiCanvas_.h"

namespace engine {
class Image;
}

class UiCanvas_PropPanel : public UiCanvas_ {
public:
    static constexpr int REWARD_UNITS = 2;
    static constexpr int COOL_DOWN_SECONDS = 300;
    static inline UiCanvas_PropPanel* instance = nullptr;

    engine::Button* BtnClose = nullptr;
    engine::Button* BtnClaim = nullptr;
    engine::Image* img = nullptr;
    std::string bombSprite = "icon/bomb";
    std::string heartSprite = "icon/heart";
    std::string TomatoSprite = "icon/tornado";
    int randomIndex = 0;  // 0 bomb, 1 heart, 2 tornado

    static UiCanvas_PropPanel& Create();

    void SetImg();
    void OnClickClose() override;
    void OnClickClaim();

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

protected:
    Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::OpenPropPanel}; }
    bool SurvivesSceneLoads() const override { return true; }
    void BindButtons() override;
    void OnShow() override;
};
