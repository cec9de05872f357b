/*
 * On each enable, sets the mute flag of the AudioSource on the same object to the opposite of the
 * sound setting; without a source or a sound manager it logs a warning and leaves the flag alone.
 */
#include "game/monetisation/ShowRewardAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/presentation/SoundManager.h"

void ShowRewardAudio::OnEnable() {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (!SoundManager::instance || !source) {
        engine::Log::Warn("ShowRewardAudio: no sound manager or audio source");
        return;
    }
    source->mute = !SoundManager::instance->SoundToogle();
}
