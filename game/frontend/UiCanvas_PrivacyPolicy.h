/*
 * Declares a legal-text dialog that adds only constants, a constructor and two overrides to its
 * base.
 */
#pragma once
// The privacy-policy dialog, opened by OpenPrivacyPolicyPanel.
#include "game/frontend/LegalTextDialog.h"

class UiCanvas_PrivacyPolicy : public LegalTextDialog {
public:
    // Both names are static, so the constructor can pass them to the base before this object's own
    // part exists.
    static constexpr const char* CONTENT = "UserContent_PrivacyPolicy";
    static constexpr const char* CLOSE = "CloseButton_PrivacyPolicy";
    UiCanvas_PrivacyPolicy();

protected:
    const std::string& Content() const override;
    int Height() const override;
};
