#pragma once
// Every clip the game plays, synthesised once and kept by name. The names are those of the sound
// manager's fields, so a scene builder wires `cubeMatchAudio` to the clip "cubeMatchAudio". The
// effects are made when the library is; the music themes, longer, when first asked for.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundLibrary {
public:
    // --- effects ---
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
    // --- music (looped) ---
    static constexpr const char* THEME_1 = "mainTheme1";  // a calm arpeggio over a soft pad
    static constexpr const char* THEME_2 = "mainTheme2";  // a bouncy chiptune
    static constexpr const char* THEME_3 = "mainTheme3";  // a slow music-box waltz

    // The game's one library, made on first use.
    static SoundLibrary& Instance();

    SoundLibrary();

    // The clip by name, themes and match steps included; null (with a log line) when unknown.
    engine::AudioClipPtr Get(std::string_view name);
    bool Has(std::string_view name) const;
    // The music themes, all made on the first call.
    const std::vector<engine::AudioClipPtr>& Themes();
    // One theme (index into ThemeNames()), made on its first call alone: synthesising a theme is
    // the dearest part of start-up, and only the one that plays is needed then. Null when out of range.
    engine::AudioClipPtr Theme(std::size_t index);
    // The merge chime raised by `step` semitones (0 is CUBE_MATCH itself; steps wrap within an
    // octave and a half), for a game that pitches merges by the value reached. Made on first use.
    engine::AudioClipPtr Match(int step);

    static const std::vector<std::string>& EffectNames();
    static const std::vector<std::string>& ThemeNames();

private:
    std::unordered_map<std::string, engine::AudioClipPtr> clips_;
    std::vector<engine::AudioClipPtr> themes_;  // one slot per theme name, null until made
    std::unordered_map<int, engine::AudioClipPtr> matchSteps_;
};
