/*
 * Binds the close button by its path; if it is missing, an error is logged and the dialog can
 * still open.
 */
#include "game/frontend/UiCanvas_EmailPanel.h"

#include "engine/ui/Button.h"

void UiCanvas_EmailPanel::BindButtons() { BindClick(CLOSE, [this] { OnClickClose(); }); }
