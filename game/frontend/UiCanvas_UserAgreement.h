/*
 * Declares the counterpart of the privacy-policy dialog, with the same base and shape but its own
 * event, names and text.
 */
#pragma once
// The user-agreement dialog, opened by OpenUserAgreementPanel.
#include "game/frontend/LegalTextDialog.h"

class UiCanvas_UserAgreement : public LegalTextDialog {
public:
    // Static like the name below it, because the base constructor receives both before this class
    // is constructed.
    static constexpr const char* CONTENT = "UserContent_UserAgreement";
    static constexpr const char* CLOSE = "CloseButton_UserAgreement";
    UiCanvas_UserAgreement();

protected:
    const std::string& Content() const override;
    int Height() const override;
};
