/*
 * Plays the scene's sounds through one audio source: one-shot effects and a looping random theme.
 * LoadClips fetches the effect clips and gives mainTheme one empty slot per theme, which SetTheme
 * needs before it can pick. A picked theme either starts at once or leaves its index in
 * pendingTheme_, and Update then asks the library each frame until the clip arrives. Effects obey
 * their switch at every shot, while the music switch acts on the source only when MusicToogle is
 * read.
 */
#include "game/presentation/SoundManager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/GamePrefs.h"
#include "game/presentation/SoundLibrary.h"

SoundManager* SoundManager::instance = nullptr;

bool SoundManager::SoundToogle() const { return GamePrefs::GetBool(GamePrefs::AUDIO_SOUND, 1); }

void SoundManager::SetSoundToogle(bool on) { GamePrefs::SetBool(GamePrefs::AUDIO_SOUND, on); }

bool SoundManager::MusicToogle() {
    const bool on = GamePrefs::GetBool(GamePrefs::AUDIO_MUSIC, 1);
    if (uiAudioSource) uiAudioSource->SetEnabled(on);
    return on;
}

void SoundManager::SetMusicToogle(bool on) { GamePrefs::SetBool(GamePrefs::AUDIO_MUSIC, on); }

SoundLibrary& SoundManager::Library() const { return library ? *library : SoundLibrary::Instance(); }

void SoundManager::SetTheme() {
    if (!uiAudioSource || mainTheme.empty()) {
        engine::Log::Warn("SoundManager: no music source or no theme, no music");
        return;
    }
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(mainTheme.size())));
    engine::Log::Info("SetTheme");
    // Drops any earlier wait, so Update cannot later replace the theme chosen here.
    pendingTheme_ = -1;
    // A theme is synthesised when it first plays, or ahead on the library's worker (see LoadClips);
    // one still being made starts from Update as soon as it is there.
    if (!mainTheme[index]) mainTheme[index] = Library().TryTheme(index);
    // Null means not ready yet. The source is left untouched, so whatever it was playing goes on
    // until Update starts this theme.
    if (!mainTheme[index]) {
        pendingTheme_ = static_cast<int>(index);
        return;
    }
    StartTheme(mainTheme[index]);
}

// Checks neither pointer: both callers have already made sure of the source and the theme.
void SoundManager::StartTheme(const engine::AudioClipPtr& theme) {
    uiAudioSource->clip = theme;
    uiAudioSource->loop = true;
    uiAudioSource->Play();
}

void SoundManager::Update() {
    if (pendingTheme_ < 0 || !uiAudioSource) return;
    const auto index = static_cast<std::size_t>(pendingTheme_);
    // The list may have been refilled during the wait. With index 3 and only two slots left, the
    // wait is dropped instead of reading past the end.
    if (index >= mainTheme.size()) {
        pendingTheme_ = -1;
        return;
    }
    if (!mainTheme[index]) mainTheme[index] = Library().TryTheme(index);
    if (!mainTheme[index]) return;
    // Cleared so the theme starts once; otherwise every later frame would call Play again.
    pendingTheme_ = -1;
    StartTheme(mainTheme[index]);
}

void SoundManager::PlayShot(const engine::AudioClipPtr& clip) {
    if (!SoundToogle() || !uiAudioSource || !clip) return;
    uiAudioSource->PlayOneShot(clip);
}

void SoundManager::PlayWind() { PlayShot(wind); }
void SoundManager::PlayCoins() { PlayShot(coins); }
void SoundManager::PlayWinTournament() { PlayShot(winTournament); }
void SoundManager::PlayLooseTournament() { PlayShot(looseTournament); }
void SoundManager::PlayWoosh() { PlayShot(whoosh); }
void SoundManager::PlayArchivment() { PlayShot(unlockArchivment); }
void SoundManager::PlayButtonTapSound() { PlayShot(buttonTapAudio); }
void SoundManager::PlayPanelSlideSound() { PlayShot(panelTweenAudio); }

void SoundManager::PlayExplotion() {
    // PlayShot tests the switch too; testing it here keeps the log line out while effects are off.
    if (!SoundToogle()) return;
    PlayShot(explotionAudio);
    engine::Log::Info("PlayExplotion");
}

// Calling this again empties the theme slots, so each theme is requested from the library anew
// when next picked.
void SoundManager::LoadClips() {
    SoundLibrary& library = Library();
    // One slot per theme; each is made by the library when it first plays, as the themes are the
    // dearest clips to make and a scene needs one at most.
    mainTheme.assign(SoundLibrary::ThemeNames().size(), nullptr);
    cubeSpawnAudio = library.Get(SoundLibrary::CUBE_SPAWN);
    cubeTapAudio = library.Get(SoundLibrary::CUBE_TAP);
    cubeThrowAudio = library.Get(SoundLibrary::CUBE_THROW);
    cubeCollideAudio = library.Get(SoundLibrary::CUBE_COLLIDE);
    cubeMatchAudio = library.Get(SoundLibrary::CUBE_MATCH);
    buttonTapAudio = library.Get(SoundLibrary::BUTTON_TAP);
    panelTweenAudio = library.Get(SoundLibrary::PANEL_TWEEN);
    explotionAudio = library.Get(SoundLibrary::EXPLOTION);
    explotionWoodAudio = library.Get(SoundLibrary::EXPLOTION_WOOD);
    explotionMetalAudio = library.Get(SoundLibrary::EXPLOTION_METAL);
    crashWood = library.Get(SoundLibrary::CRASH_WOOD);
    crashMetal = library.Get(SoundLibrary::CRASH_METAL);
    bombFalling = library.Get(SoundLibrary::BOMB_FALLING);
    unlockArchivment = library.Get(SoundLibrary::UNLOCK_ARCHIVMENT);
    wind = library.Get(SoundLibrary::WIND);
    whoosh = library.Get(SoundLibrary::WHOOSH);
    looseTournament = library.Get(SoundLibrary::LOOSE_TOURNAMENT);
    winTournament = library.Get(SoundLibrary::WIN_TOURNAMENT);
    coins = library.Get(SoundLibrary::COINS);
}

void SoundManager::Start() {
    instance = this;
    // Read even when there is no toggle to set, because the call also applies the stored switch to
    // the source.
    const bool music = MusicToogle();
    if (musicToogle) musicToogle->SetIsOnWithoutNotify(music);
    if (soundToogle) soundToogle->SetIsOnWithoutNotify(SoundToogle());
}

void SoundManager::OnDestroy() {
    // If another manager has started since, instance is already its own and must survive this
    // one's destruction.
    if (instance == this) instance = nullptr;
}

void SoundManager::Describe(nlohmann::json& out) const {
    out["soundToogle"] = SoundToogle();
    // Read straight from the preferences, since MusicToogle would also change the source and
    // cannot be called from a const method.
    out["musicToogle"] = GamePrefs::GetBool(GamePrefs::AUDIO_MUSIC, 1);
    out["themes"] = mainTheme.size();
}
