#pragma once
// The game's clips, the source that plays music and interface sounds, and the two persisted audio
// switches (effects and music). Other behaviours ask it for one-shots by name or read its clips.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class SoundLibrary;

namespace engine {
class AudioSource;
class Toggle;
}  // namespace engine

class SoundManager : public engine::Behaviour {
public:
    // The sound manager of the current scene; set when the object starts.
    static SoundManager* instance;

    engine::AudioSource* uiAudioSource = nullptr;
    std::vector<engine::AudioClipPtr> mainTheme;  // a slot per theme; null until it first plays
    engine::AudioClipPtr cubeSpawnAudio, cubeTapAudio, cubeThrowAudio, cubeCollideAudio, cubeMatchAudio,
        buttonTapAudio, panelTweenAudio, explotionAudio, explotionWoodAudio, explotionMetalAudio, crashWood,
        crashMetal, bombFalling, unlockArchivment, wind, whoosh, looseTournament, winTournament, coins;
    engine::Toggle* musicToogle = nullptr;
    engine::Toggle* soundToogle = nullptr;
    SoundLibrary* library = nullptr;  // where the clips come from; null: the game's one library

    // The effects switch ("audio_sound", on when absent).
    bool SoundToogle() const;
    void SetSoundToogle(bool on);
    // The music switch ("audio_music", on when absent). Reading it also enables or disables the
    // music source to match; writing only stores it.
    bool MusicToogle();
    void SetMusicToogle(bool on);

    // Picks a music theme at random and starts it looping; a theme still being synthesised in the
    // background starts on the first frame after it is made, never holding this one up.
    void SetTheme();

    // [SECTION] one-shots on the interface source, silent while effects are off
    void PlayWind();
    void PlayCoins();
    void PlayWinTournament();
    void PlayLooseTournament();
    void PlayWoosh();
    void PlayArchivment();
    void PlayExplotion();
    void PlayButtonTapSound();
    void PlayPanelSlideSound();

    // Fills every clip field from the synthesised library (what the scene builder uses). Where the
    // library makes clips between frames, only those made so far; the rest fill in as they are made.
    void LoadClips();
    // One of the clip fields above, made now if it is still missing (a sound played before the
    // library reached it). Null only for a field that is not one of the clips.
    const engine::AudioClipPtr& Clip(engine::AudioClipPtr& field);

    // When the scene starts: becomes the instance and sets both toggles from the switches.
    void Start() override;
    // Each frame: starts a theme that SetTheme found still being made, once it is.
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    void PlayShot(engine::AudioClipPtr& clip);
    void TakeMadeClips();
    void StartTheme(const engine::AudioClipPtr& theme);
    SoundLibrary& Library() const;

    int pendingTheme_ = -1;  // index into mainTheme of a theme waited for, or -1
    bool clipsMissing_ = false;  // some clip field is waiting for the library to make it
};
