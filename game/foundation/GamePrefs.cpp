/*
 * Maps booleans onto the integer store, where a missing key falls back to defaultValue.
 */
#include "game/foundation/GamePrefs.h"

#include "engine/store/Prefs.h"

bool GamePrefs::GetBool(std::string_view pref, int defaultValue) { return engine::Prefs::GetInt(pref, defaultValue) != 0; }

void GamePrefs::SetBool(std::string_view pref, bool value) { engine::Prefs::SetInt(pref, value ? 1 : 0); }
