/*
 * Gives the LegalTextDialog base its opening event, two object names, and a text with its height.
 */
#include "game/frontend/UiCanvas_PrivacyPolicy.h"

#include "game/frontend/PrivacyPolicyTool.h"

UiCanvas_PrivacyPolicy::UiCanvas_PrivacyPolicy()
    : LegalTextDialog(Zephyn::ClientEventType::OpenPrivacyPolicyPanel, CONTENT, CLOSE) {}
// Returns the tool's own string by reference, so no copy of the long text is made here.
const std::string& UiCanvas_PrivacyPolicy::Content() const { return PrivacyPolicyTool::PrivacyPolicyContent; }
int UiCanvas_PrivacyPolicy::Height() const { return PrivacyPolicyTool::PrivacyPolicyHeight; }
