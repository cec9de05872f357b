#pragma once
// The simulated rewarded video of desktop runs. Opens on OpenRewardVideo and "plays" for
// VIDEO_SECONDS of real time (game time stands still behind a video), counting down in "Panel/AD/Time".
// Its one button "Panel/AD/Close" closes it: before the end that is a video closed early and pays
// nothing; after the end the pending offer receives the completed result, once.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Routine.h"
#include "game/ui/UiCanvas_.h"

namespace engine {
class Text;
}

class UiCanvas_RewardVideo : public UiCanvas_ {
public:
    static constexpr int VIDEO_SECONDS = 5;
    static inline UiCanvas_RewardVideo* instance = nullptr;
    engine::Button* BtnClose = nullptr;
    engine::Text* TxtTime = nullptr;

    static UiCanvas_RewardVideo& Create();
    bool IsCompleted() const { return completed_; }

    void OnClickClose() override;
    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

protected:
    Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::OpenRewardVideo}; }
    bool SurvivesSceneLoads() const override { return true; }
    void BindButtons() override;
    void OnShow() override;

private:
    engine::Routine Play();
    bool completed_ = false;
};
