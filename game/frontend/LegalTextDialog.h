#pragma once
// What both legal dialogs share beyond the dialog family: on each showing the edition's text goes
// into the scrolled label named `contentName`, which is sized (with the scrolled content) to the
// whole laid-out text; the button named `closeName` closes the dialog.
#include <string>

#include "game/ui/UiCanvas_.h"

class LegalTextDialog : public UiCanvas_ {
protected:
    LegalTextDialog(Zephyn::ClientEventType kind, std::string contentName, std::string closeName)
        : kind_(kind), contentName_(std::move(contentName)), closeName_(std::move(closeName)) {}
    virtual const std::string& Content() const = 0;
    virtual int Height() const = 0;

    Kinds OpeningKinds() const override { return {kind_}; }
    void BindButtons() override;
    void OnShow() override;

private:
    Zephyn::ClientEventType kind_;
    std::string contentName_;
    std::string closeName_;
};
