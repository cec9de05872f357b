#pragma once
// Every clip the game plays, synthesised once and kept by name. The names are those of the sound
// manager's fields, so a scene builder wires `cubeMatchAudio` to the clip "cubeMatchAudio".
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
//
// Two ways to make them. By default each clip is made on the calling thread when first asked for:
// deterministic, and what tests and the headless game use, where no frame is watched. A game on
// screen calls StartInBackground() at start-up instead: a worker thread makes every effect and
// then every theme while the window opens, and asking for a theme never waits for it (TryTheme
// answers null until it is made), so no frame stalls on synthesis. Where there are no threads,
// MakeNext() does the worker's work one clip per call instead.
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundLibrary {
public:
    // [SECTION] effects
    static constexpr const char* CUBE_SPAWN = "cubeSpawnAudio";            // a soft pop as a cube appears
    static constexpr const char* CUBE_TAP = "cubeTapAudio";                // a light tick at touch-down
    static constexpr const char* CUBE_THROW = "cubeThrowAudio";            // the launch whoosh
    static constexpr const char* CUBE_COLLIDE = "cubeCollideAudio";        // a soft knock; played at speed-scaled volume
    static constexpr const char* CUBE_MATCH = "cubeMatchAudio";            // the merge: a rising chime
    static constexpr const char* BUTTON_TAP = "buttonTapAudio";            // a UI click
    static constexpr const char* PANEL_TWEEN = "panelTweenAudio";          // a panel sliding in
    static constexpr const char* EXPLOTION = "explotionAudio";             // the bomb
    static constexpr const char* EXPLOTION_WOOD = "explotionWoodAudio";    // a heavy wood or rock cube breaking
    static constexpr const char* EXPLOTION_METAL = "explotionMetalAudio";  // a heavy iron cube breaking
    static constexpr const char* CRASH_WOOD = "crashWood";                 // a hit on a wooden cube
    static constexpr const char* CRASH_METAL = "crashMetal";               // a hit on an iron cube
    static constexpr const char* BOMB_FALLING = "bombFalling";             // the whistle of a dropped heavy cube
    static constexpr const char* UNLOCK_ARCHIVMENT = "unlockArchivment";   // an achievement fanfare
    static constexpr const char* WIND = "wind";                            // the tornado's gust
    static constexpr const char* WHOOSH = "whoosh";                        // a tornado cube's contact
    static constexpr const char* LOOSE_TOURNAMENT = "looseTournament";     // a falling consolation jingle
    static constexpr const char* WIN_TOURNAMENT = "winTournament";         // a bright victory jingle
    static constexpr const char* COINS = "coins";                          // sparkling coins
    static constexpr const char* COIN_PICKUP = "coinPickup";               // one coin landing
    static constexpr const char* PURCHASE = "purchase";                    // a skin bought
    static constexpr const char* REWARD = "reward";                        // a reward effect appearing
    static constexpr const char* CELEBRATE = "celebrate";                  // a new highest cube from 2048 on
    // [SECTION] music (looped)
    static constexpr const char* THEME_1 = "mainTheme1";  // a calm arpeggio over a soft pad
    static constexpr const char* THEME_2 = "mainTheme2";  // a bouncy chiptune
    static constexpr const char* THEME_3 = "mainTheme3";  // a slow music-box waltz

    // The game's one library, made on first use.
    static SoundLibrary& Instance();
    // The game's library makes everything on a worker and themes are never waited for (above).
    static void StartInBackground();

    SoundLibrary();
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Starts the worker that makes every effect not made yet, then (with `themes`) every theme;
    // once it runs, effects are only made there. Starting it again does nothing.
    void StartWorker(bool themes = true);
    // When on, TryTheme never makes or waits for a theme.
    void SetThemesWithoutWaiting(bool on);
    // Without a worker (a page has no threads): makes the first clip not made yet, effects first,
    // on the calling thread, so a caller can spread the work over frames. False once all are made.
    bool MakeNext();
    // Where clips are made between frames (MakeNext), a scene's preload takes only the clips made so
    // far (Peek) and never stalls its first frame on synthesis; a clip played before it is made is
    // made then, one effect being cheap.
    void SetMadeBetweenFrames(bool on);
    bool MadeBetweenFrames() const;
    // The clip by name if it is made, themes included; null otherwise. Never makes or waits.
    engine::AudioClipPtr Peek(std::string_view name) const;
    // How many clips were made on a caller's own path (Get, Theme, Match) rather than by MakeNext
    // or the worker: what a page's start pays for synthesis.
    std::size_t MadeOnRequest() const;

    // The clip by name, themes included; null (with a log line) when unknown. Waits for the worker
    // when it has not reached the clip yet.
    engine::AudioClipPtr Get(std::string_view name);
    bool Has(std::string_view name) const;
    // The music themes, all made (or waited for) on the first call.
    const std::vector<engine::AudioClipPtr>& Themes();
    // One theme (index into ThemeNames()), made here when not made yet; null when out of range.
    engine::AudioClipPtr Theme(std::size_t index);
    // The same, but while themes are taken without waiting: the theme if it is made, else null.
    engine::AudioClipPtr TryTheme(std::size_t index);
    // The merge chime raised by `step` semitones (0 is CUBE_MATCH itself; steps wrap within an
    // octave and a half), for a game that pitches merges by the value reached. Made on first use.
    engine::AudioClipPtr Match(int step);

    static const std::vector<std::string>& EffectNames();
    static const std::vector<std::string>& ThemeNames();

private:
    mutable std::mutex mutex_;  // guards the clips and flags below, shared with the worker
    std::condition_variable made_;
    std::unordered_map<std::string, engine::AudioClipPtr> clips_;  // the effects made so far
    std::vector<engine::AudioClipPtr> themes_;  // one slot per theme name, null until made
    bool themesWithoutWaiting_ = false;
    bool madeBetweenFrames_ = false;
    std::size_t madeOnRequest_ = 0;
    bool stopping_ = false;
    std::thread worker_;
    std::unordered_map<int, engine::AudioClipPtr> matchSteps_;  // the calling thread's only
};
