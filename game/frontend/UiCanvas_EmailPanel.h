#pragma once
// The contact-email dialog, opened by OpenEmailPanel; the button named "Btn_Close_UserPanel" closes it.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "game/ui/UiCanvas_.h"

class UiCanvas_EmailPanel : public UiCanvas_ {
public:
    static constexpr const char* CLOSE = "Btn_Close_UserPanel";

protected:
    Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::OpenEmailPanel}; }
    void BindButtons() override;
};
