/*
 * Keeps the stored sound switch, the listener volume and the two pictures in step: a press writes
 * the switch first, then ResetSound reads it back and applies it.
 */
#include "game/presentation/SoundButton.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/foundation/GamePrefs.h"

void SoundButton::Awake() {
    if (soundButton) soundButton->onClick.AddListener([this] { SetSoundStatus(); });
    ResetSound();
}

void SoundButton::ResetSound() {
    // With nothing stored yet the default of 1 applies, so sound starts on.
    const bool on = engine::Prefs::GetInt(GamePrefs::SOUND, 1) == 1;
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    if (soundOnObject) soundOnObject->SetActive(on);
    if (soundOffObject) soundOffObject->SetActive(!on);
}

void SoundButton::SetSoundStatus() {
    engine::Prefs::SetInt(GamePrefs::SOUND, engine::Prefs::GetInt(GamePrefs::SOUND, 1) == 1 ? 0 : 1);
    ResetSound();
}

void SoundButton::Describe(nlohmann::json& out) const { out["sound"] = engine::Prefs::GetInt(GamePrefs::SOUND, 1); }
