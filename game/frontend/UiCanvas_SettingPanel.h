#pragma once
// The settings dialog, opened by OpenSettingPanel; the button named "CloseButton_SettingPanel"
// closes it.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "game/ui/UiCanvas_.h"

class UiCanvas_SettingPanel : public UiCanvas_ {
public:
    static constexpr const char* CLOSE = "CloseButton_SettingPanel";

protected:
    Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::OpenSettingPanel}; }
    void BindButtons() override;
};
