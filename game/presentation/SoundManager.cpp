/*
 * Fills the manager's clip fields from a SoundLibrary and plays them through one audio source, as
 * one-shots or as a looping theme. One table ties each clip field to its library name, and bulk
 * loading, frame-by-frame filling and fetching at play time all walk it. LoadClips lays out the
 * theme slots that SetTheme picks from, so without it, or another filling of mainTheme, SetTheme
 * only logs a warning. What isn't made in time is left to Update, through clipsMissing_ for
 * effects and pendingTheme_ for music.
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

namespace {

struct ClipField {
    engine::AudioClipPtr SoundManager::* field;
    const char* name;
};

// A new clip field needs a row here: without one LoadClips leaves it null, Clip can't find its
// name and PlayShot stays silent.
const ClipField CLIP_FIELDS[] = {
    {&SoundManager::cubeSpawnAudio, SoundLibrary::CUBE_SPAWN},
    {&SoundManager::cubeTapAudio, SoundLibrary::CUBE_TAP},
    {&SoundManager::cubeThrowAudio, SoundLibrary::CUBE_THROW},
    {&SoundManager::cubeCollideAudio, SoundLibrary::CUBE_COLLIDE},
    {&SoundManager::cubeMatchAudio, SoundLibrary::CUBE_MATCH},
    {&SoundManager::buttonTapAudio, SoundLibrary::BUTTON_TAP},
    {&SoundManager::panelTweenAudio, SoundLibrary::PANEL_TWEEN},
    {&SoundManager::explotionAudio, SoundLibrary::EXPLOTION},
    {&SoundManager::explotionWoodAudio, SoundLibrary::EXPLOTION_WOOD},
    {&SoundManager::explotionMetalAudio, SoundLibrary::EXPLOTION_METAL},
    {&SoundManager::crashWood, SoundLibrary::CRASH_WOOD},
    {&SoundManager::crashMetal, SoundLibrary::CRASH_METAL},
    {&SoundManager::bombFalling, SoundLibrary::BOMB_FALLING},
    {&SoundManager::unlockArchivment, SoundLibrary::UNLOCK_ARCHIVMENT},
    {&SoundManager::wind, SoundLibrary::WIND},
    {&SoundManager::whoosh, SoundLibrary::WHOOSH},
    {&SoundManager::looseTournament, SoundLibrary::LOOSE_TOURNAMENT},
    {&SoundManager::winTournament, SoundLibrary::WIN_TOURNAMENT},
    {&SoundManager::coins, SoundLibrary::COINS},
};

}  // namespace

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
    // Drops a theme still waited for from an earlier call, or Update would later start it over the
    // one chosen now.
    pendingTheme_ = -1;
    // A theme is synthesised when it first plays, or ahead on the library's worker (see LoadClips);
    // one still being made starts from Update as soon as it is there.
    if (!mainTheme[index]) mainTheme[index] = Library().TryTheme(index);
    // Not made yet: the source is left as it is and the index is parked for Update.
    if (!mainTheme[index]) {
        pendingTheme_ = static_cast<int>(index);
        return;
    }
    StartTheme(mainTheme[index]);
}

// Uses uiAudioSource unchecked, so callers test it first, as SetTheme and Update do.
void SoundManager::StartTheme(const engine::AudioClipPtr& theme) {
    uiAudioSource->clip = theme;
    uiAudioSource->loop = true;
    uiAudioSource->Play();
}

// Clears the flag, then sets it again if any field is still null, so Update repeats the pass until
// none is. With 12 of the 19 clips made, 7 fields stay null and the next pass peeks for those 7
// alone.
void SoundManager::TakeMadeClips() {
    SoundLibrary& library = Library();
    clipsMissing_ = false;
    for (const ClipField& f : CLIP_FIELDS) {
        engine::AudioClipPtr& clip = this->*f.field;
        if (!clip) clip = library.Peek(f.name);
        if (!clip) clipsMissing_ = true;
    }
}

const engine::AudioClipPtr& SoundManager::Clip(engine::AudioClipPtr& field) {
    if (field) return field;
    // Matches by address, not by value, since several fields can be null at once. The argument
    // must therefore be this object's own member; a copy of a null pointer matches no row and
    // comes back null.
    for (const ClipField& f : CLIP_FIELDS)
        if (&(this->*f.field) == &field) field = Library().Get(f.name);
    return field;
}

void SoundManager::Update() {
    if (clipsMissing_) TakeMadeClips();
    if (pendingTheme_ < 0 || !uiAudioSource) return;
    const auto index = static_cast<std::size_t>(pendingTheme_);
    // mainTheme may have been refilled with fewer slots since the index was parked.
    if (index >= mainTheme.size()) {
        pendingTheme_ = -1;
        return;
    }
    if (!mainTheme[index]) mainTheme[index] = Library().TryTheme(index);
    if (!mainTheme[index]) return;
    pendingTheme_ = -1;
    StartTheme(mainTheme[index]);
}

void SoundManager::PlayShot(engine::AudioClipPtr& clip) {
    // Clip comes last so that nothing is synthesised or waited for while effects are off or there
    // is no source. It fills the field in place, which is why `clip` can be played directly below.
    if (!SoundToogle() || !uiAudioSource || !Clip(clip)) return;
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
    // PlayShot tests the switch too; this test keeps the log line out when effects are off.
    if (!SoundToogle()) return;
    PlayShot(explotionAudio);
    engine::Log::Info("PlayExplotion");
}

void SoundManager::LoadClips() {
    SoundLibrary& library = Library();
    // One slot per theme; each is made by the library when it first plays, as the themes are the
    // dearest clips to make and a scene needs one at most.
    mainTheme.assign(SoundLibrary::ThemeNames().size(), nullptr);
    // A page makes its clips between frames: its first scene takes what is made and never waits.
    if (library.MadeBetweenFrames()) {
        TakeMadeClips();
        return;
    }
    // Get waits for a clip the worker has not reached, so this path can block until the effects
    // are made.
    for (const ClipField& f : CLIP_FIELDS) this->*f.field = library.Get(f.name);
}

void SoundManager::Start() {
    instance = this;
    const bool music = MusicToogle();
    if (musicToogle) musicToogle->SetIsOnWithoutNotify(music);
    if (soundToogle) soundToogle->SetIsOnWithoutNotify(SoundToogle());
}

void SoundManager::OnDestroy() {
    // Another manager may have started and taken over `instance` before this one is destroyed; its
    // pointer must stay.
    if (instance == this) instance = nullptr;
}

void SoundManager::Describe(nlohmann::json& out) const {
    out["soundToogle"] = SoundToogle();
    // Reads the stored value directly because MusicToogle() is not const and would also switch the
    // source.
    out["musicToogle"] = GamePrefs::GetBool(GamePrefs::AUDIO_MUSIC, 1);
    out["themes"] = mainTheme.size();
}
