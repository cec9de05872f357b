/*
 * Fills the LegalTextDialog base with the user agreement: its opening event, its object names, and
 * its text and height.
 */
#include "game/frontend/UiCanvas_UserAgreement.h"

#include "game/frontend/PrivacyPolicyTool.h"

UiCanvas_UserAgreement::UiCanvas_UserAgreement()
    : LegalTextDialog(Zephyn::ClientEventType::OpenUserAgreementPanel, CONTENT, CLOSE) {}
// A reference to the string held by the tool, not a copy.
const std::string& UiCanvas_UserAgreement::Content() const { return PrivacyPolicyTool::UserAgreementContent; }
int UiCanvas_UserAgreement::Height() const { return PrivacyPolicyTool::UserAgreementHeight; }
