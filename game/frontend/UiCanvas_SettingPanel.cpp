/*
 * Binds the close button by its path; without that button an error is logged and no click is
 * bound.
 */
#include "game/frontend/UiCanvas_SettingPanel.h"

#include "engine/ui/Button.h"

void UiCanvas_SettingPanel::BindButtons() { BindClick(CLOSE, [this] { OnClickClose(); }); }
