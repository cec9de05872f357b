/*
 * Synthesises the game's sound effects and looped themes in code and hands them out by name or
 * index, building each when first needed. Clips come from one of three places: a worker thread,
 * MakeNext called step by step, or the thread that asks for a clip not made yet. They share the
 * effect map and the theme slots under one mutex, which Get, Theme and the worker release while
 * they synthesise. Whoever stores a clip first wins, so later callers get that same clip. Effects
 * come before themes in both the worker and MakeNext.
 */
#include "game/presentation/SoundLibrary.h"

// Sections: [helpers] shared voices · [effects] one builder per clip · [music] the looped themes ·
// [library] lookup by name.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "game/presentation/SoundSynth.h"

using engine::AudioClipPtr;

namespace {

// [SECTION] helpers

float Hz(float midi) { return SoundSynth::NoteHz(midi); }

// A bell-like note: the fundamental with a soft octave and a faint, quickly fading high partial.
void Bell(SoundSynth& s, float start, float midi, float amplitude, float decay, float duration, bool wrap = false) {
    // The partial at 4.2 times the fundamental is deliberately not a whole multiple, which gives
    // the metallic strike; it lasts half as long as the note, so only the two pure tones ring on.
    const float f = Hz(midi);
    s.Add(Tone{start, duration, f, 0, Wave::Sine, amplitude, 0.003f, decay, duration * 0.3f}, wrap);
    s.Add(Tone{start, duration, f * 2.0f, 0, Wave::Sine, amplitude * 0.3f, 0.003f, decay * 0.6f, duration * 0.3f}, wrap);
    s.Add(Tone{start, duration * 0.5f, f * 4.2f, 0, Wave::Sine, amplitude * 0.08f, 0.002f, decay * 0.2f, duration * 0.15f},
          wrap);
}

// A struck metal: inharmonic partials (ratios of a free plate) with their own decays.
void Clang(SoundSynth& s, float start, float baseHz, float amplitude, float decay, float duration) {
    // Each ratio pairs with the level at the same index. Higher partials also fade sooner: with a
    // decay of 0.22 the first keeps 0.22, while the fifth gets 0.22 / 2.6, about 0.085.
    static constexpr float RATIOS[] = {1.0f, 1.59f, 2.14f, 2.65f, 3.91f};
    static constexpr float LEVELS[] = {1.0f, 0.7f, 0.5f, 0.35f, 0.2f};
    for (int i = 0; i < 5; ++i)
        s.Add(Tone{start, duration, baseHz * RATIOS[i], 0, Wave::Sine, amplitude * LEVELS[i], 0.002f,
                   decay / (1.0f + 0.4f * i), duration * 0.3f});
}

// A short wooden knock: a falling low sine and a burst of band-limited noise.
void Knock(SoundSynth& s, float start, float hz, float amplitude, float duration) {
    // The tone drops to 70 % of its pitch, so 230 Hz ends at 161 Hz. The noise lasts half as long,
    // leaving the tone alone at the end.
    s.Add(Tone{start, duration, hz, hz * 0.7f, Wave::Sine, amplitude, 0.002f, duration * 0.25f, duration * 0.4f});
    s.Add(NoiseBurst{start, duration * 0.5f, 300.0f, 2500.0f, 900.0f, amplitude * 0.6f, 0.001f, duration * 0.1f,
                     duration * 0.2f});
}

// The tap that carries a knock on a small speaker: a few milliseconds of 1–3 kHz, where a phone
// plays loudly and the music leaves room. The body under it is what a good speaker adds.
void Snap(SoundSynth& s, float start, float amplitude) {
    // All three partials sag by a tenth, 1250 Hz to 1125 Hz for the lowest, and stay inside or
    // close to the 1–3 kHz band.
    static constexpr float PARTIALS[] = {1250.0f, 1900.0f, 2750.0f};
    static constexpr float LEVELS[] = {1.0f, 0.8f, 0.5f};
    for (int i = 0; i < 3; ++i)
        s.Add(Tone{start, 0.04f, PARTIALS[i], PARTIALS[i] * 0.9f, Wave::Sine, amplitude * LEVELS[i], 0.0005f, 0.012f, 0.01f});
    s.Add(NoiseBurst{start, 0.02f, 1000.0f, 3000.0f, 0, amplitude * 0.4f, 0.0005f, 0.004f, 0.008f});
}

// A melodic line of notes of one timbre: {start, duration, midi} each.
struct Note {
    // Times are seconds for the effects but beats in the theme melodies, which multiply by the
    // beat length before use.
    float start, duration, midi;
};

void Line(SoundSynth& s, const std::vector<Note>& notes, Wave wave, float amplitude, float decay, bool wrap = false) {
    // The release is capped at 0.08 s, and for notes shorter than 0.2 s it shrinks to 40 % of the
    // length: a 0.14 s note gets 0.056 s, so it still has time to sound.
    for (const Note& n : notes)
        s.Add(Tone{n.start, n.duration, Hz(n.midi), 0, wave, amplitude, 0.006f, decay, std::min(0.08f, n.duration * 0.4f)},
              wrap);
}

// [SECTION] effects

AudioClipPtr CubeSpawn() {
    // The triangle runs exactly an octave above the sine at both ends (640 to 1440 Hz over 320 to
    // 720 Hz), so the two glide as one voice.
    SoundSynth s(0.12f, 11);
    s.Add(Tone{0.0f, 0.11f, 320.0f, 720.0f, Wave::Sine, 0.6f, 0.004f, 0.035f, 0.04f});
    s.Add(Tone{0.0f, 0.08f, 640.0f, 1440.0f, Wave::Triangle, 0.12f, 0.004f, 0.02f, 0.03f});
    return s.Finish(SoundLibrary::CUBE_SPAWN, 0.55f);
}

AudioClipPtr CubeTap() {
    SoundSynth s(0.05f, 12);
    s.Add(Tone{0.0f, 0.045f, 1400.0f, 1000.0f, Wave::Sine, 0.5f, 0.001f, 0.012f, 0.02f});
    s.Add(NoiseBurst{0.0f, 0.02f, 2000.0f, 7000.0f, 0, 0.2f, 0.0005f, 0.006f, 0.01f});
    return s.Finish(SoundLibrary::CUBE_TAP, 0.4f);
}

AudioClipPtr CubeThrow() {
    SoundSynth s(0.32f, 13);
    s.Add(NoiseBurst{0.0f, 0.32f, 250.0f, 900.0f, 4500.0f, 0.6f, 0.07f, 0.0f, 0.2f});
    s.Add(Tone{0.0f, 0.25f, 180.0f, 420.0f, Wave::Sine, 0.12f, 0.05f, 0.0f, 0.15f});
    return s.Finish(SoundLibrary::CUBE_THROW, 0.6f);
}

AudioClipPtr CubeCollide() {
    // Two falling low tones give the weight and the short noise the contact; Snap adds the part a
    // small speaker can reproduce.
    SoundSynth s(0.14f, 14);
    s.Add(Tone{0.0f, 0.14f, 190.0f, 120.0f, Wave::Sine, 0.7f, 0.002f, 0.035f, 0.05f});
    s.Add(Tone{0.0f, 0.09f, 95.0f, 70.0f, Wave::Triangle, 0.3f, 0.002f, 0.03f, 0.04f});
    s.Add(NoiseBurst{0.0f, 0.03f, 200.0f, 1800.0f, 600.0f, 0.35f, 0.001f, 0.008f, 0.015f});
    Snap(s, 0.0f, 0.5f);
    return s.Finish(SoundLibrary::CUBE_COLLIDE, 0.9f);
}

// The merge chime: a quick rising major arpeggio over a soft sparkle, raised by `semitones`.
AudioClipPtr Match(const std::string& name, int semitones) {
    SoundSynth s(0.5f, 15);
    const float root = 79.0f + static_cast<float>(semitones);  // G5
    // The notes lie 0, 4 and 7 semitones above the root and enter 55 ms apart: unraised they are
    // 79, 83 and 86, raised by 17 they are 96, 100 and 103. The last one ends at 0.49 s, just
    // inside the 0.5 s clip.
    Bell(s, 0.0f, root, 0.35f, 0.12f, 0.3f);
    Bell(s, 0.055f, root + 4.0f, 0.35f, 0.12f, 0.3f);
    Bell(s, 0.11f, root + 7.0f, 0.4f, 0.16f, 0.38f);
    s.Add(NoiseBurst{0.02f, 0.25f, 5000.0f, 11000.0f, 0, 0.05f, 0.02f, 0.08f, 0.1f});
    return s.Finish(name, 0.7f);
}

AudioClipPtr ButtonTap() {
    SoundSynth s(0.07f, 16);
    s.Add(Tone{0.0f, 0.07f, 880.0f, 820.0f, Wave::Sine, 0.6f, 0.001f, 0.018f, 0.03f});
    s.Add(Tone{0.0f, 0.03f, 1760.0f, 0, Wave::Triangle, 0.12f, 0.001f, 0.008f, 0.015f});
    return s.Finish(SoundLibrary::BUTTON_TAP, 0.5f);
}

AudioClipPtr PanelTween() {
    SoundSynth s(0.28f, 17);
    s.Add(NoiseBurst{0.0f, 0.28f, 300.0f, 500.0f, 2400.0f, 0.5f, 0.1f, 0.0f, 0.15f});
    s.Add(Tone{0.02f, 0.22f, 300.0f, 520.0f, Wave::Sine, 0.08f, 0.08f, 0.0f, 0.12f});
    return s.Finish(SoundLibrary::PANEL_TWEEN, 0.4f);
}

AudioClipPtr Explotion() {
    SoundSynth s(0.75f, 18);
    s.Add(NoiseBurst{0.0f, 0.75f, 40.0f, 2500.0f, 180.0f, 0.9f, 0.003f, 0.22f, 0.3f});
    s.Add(Tone{0.0f, 0.6f, 95.0f, 38.0f, Wave::Sine, 0.8f, 0.004f, 0.18f, 0.25f});
    s.Add(NoiseBurst{0.0f, 0.08f, 800.0f, 6000.0f, 0, 0.35f, 0.001f, 0.025f, 0.04f});
    return s.Finish(SoundLibrary::EXPLOTION, 0.88f);
}

AudioClipPtr ExplotionWood() {
    SoundSynth s(0.5f, 19);
    // The gaps between cracks widen from 35 ms to 90 ms, like splintering that runs out. Each
    // crack is also duller and softer than the one before: the fifth starts at 1800 Hz instead of
    // 3200 Hz, at level 0.3 instead of 0.7.
    static constexpr float CRACKS[] = {0.0f, 0.035f, 0.085f, 0.15f, 0.24f};
    for (int i = 0; i < 5; ++i)
        s.Add(NoiseBurst{CRACKS[i], 0.09f, 400.0f, 3200.0f - 350.0f * i, 900.0f, 0.7f - 0.1f * i, 0.001f, 0.02f, 0.04f});
    Knock(s, 0.0f, 160.0f, 0.6f, 0.3f);
    Knock(s, 0.12f, 120.0f, 0.35f, 0.25f);
    // Placed on the first and third cracks so that they sharpen an existing hit instead of adding
    // another one.
    Snap(s, 0.0f, 0.5f);
    Snap(s, 0.085f, 0.3f);
    return s.Finish(SoundLibrary::EXPLOTION_WOOD, 0.95f);
}

AudioClipPtr ExplotionMetal() {
    SoundSynth s(0.7f, 20);
    // Two plates of different pitch struck 60 ms apart, so that their partials do not fuse into a
    // single note.
    Clang(s, 0.0f, 420.0f, 0.35f, 0.22f, 0.7f);
    Clang(s, 0.06f, 610.0f, 0.2f, 0.15f, 0.55f);
    s.Add(NoiseBurst{0.0f, 0.4f, 2500.0f, 9000.0f, 4000.0f, 0.3f, 0.001f, 0.09f, 0.15f});
    return s.Finish(SoundLibrary::EXPLOTION_METAL, 0.8f);
}

AudioClipPtr CrashWood() {
    SoundSynth s(0.18f, 21);
    Knock(s, 0.0f, 230.0f, 0.7f, 0.18f);
    s.Add(NoiseBurst{0.0f, 0.05f, 600.0f, 3500.0f, 1200.0f, 0.35f, 0.001f, 0.012f, 0.02f});
    Snap(s, 0.0f, 0.5f);
    return s.Finish(SoundLibrary::CRASH_WOOD, 0.9f);
}

AudioClipPtr CrashMetal() {
    SoundSynth s(0.32f, 22);
    Clang(s, 0.0f, 780.0f, 0.35f, 0.09f, 0.32f);
    s.Add(NoiseBurst{0.0f, 0.05f, 3000.0f, 9000.0f, 0, 0.2f, 0.001f, 0.012f, 0.02f});
    return s.Finish(SoundLibrary::CRASH_METAL, 0.7f);
}

// Long on purpose: it sounds while a heavy cube falls (about 1.3 s from the drop points) and is
// cut off when it lands.
AudioClipPtr BombFalling() {
    SoundSynth s(1.6f, 23);
    s.Add(Tone{0.0f, 1.6f, 1900.0f, 520.0f, Wave::Sine, 0.45f, 0.08f, 0.0f, 0.15f, 5.5f, 0.008f});
    s.Add(NoiseBurst{0.0f, 1.6f, 1500.0f, 5000.0f, 2000.0f, 0.05f, 0.2f, 0.0f, 0.2f});
    return s.Finish(SoundLibrary::BOMB_FALLING, 0.5f);
}

AudioClipPtr UnlockArchivment() {
    SoundSynth s(0.9f, 24);
    // Each note starts 0.1 s after the last but sounds for 0.14 s, so the three overlap slightly
    // and lead into the bell chord at 0.3 s. That chord ends at 0.9 s, the length of the clip.
    Line(s, {{0.0f, 0.14f, 79}, {0.1f, 0.14f, 84}, {0.2f, 0.14f, 88}}, Wave::Triangle, 0.3f, 0.1f);
    for (float m : {84.0f, 88.0f, 91.0f}) Bell(s, 0.3f, m, 0.22f, 0.25f, 0.6f);
    s.Echo(0.11f, 0.25f, 0.2f);
    return s.Finish(SoundLibrary::UNLOCK_ARCHIVMENT, 0.7f);
}

// Long on purpose: the gust that goes with the tornado's swirl.
AudioClipPtr Wind() {
    SoundSynth s(1.4f, 25);
    // The two gusts sweep in opposite directions, the first up and the second down, and the second
    // enters 0.25 s later, so the wind swells and turns instead of just rising.
    s.Add(NoiseBurst{0.0f, 1.4f, 150.0f, 350.0f, 1400.0f, 0.6f, 0.45f, 0.0f, 0.6f});
    s.Add(NoiseBurst{0.25f, 1.1f, 400.0f, 1800.0f, 600.0f, 0.35f, 0.35f, 0.0f, 0.5f});
    s.Add(Tone{0.1f, 1.2f, 260.0f, 520.0f, Wave::Sine, 0.05f, 0.4f, 0.0f, 0.5f, 3.0f, 0.03f});
    return s.Finish(SoundLibrary::WIND, 0.7f);
}

AudioClipPtr Whoosh() {
    SoundSynth s(0.4f, 26);
    s.Add(NoiseBurst{0.0f, 0.4f, 200.0f, 600.0f, 5000.0f, 0.6f, 0.15f, 0.0f, 0.22f});
    return s.Finish(SoundLibrary::WHOOSH, 0.6f);
}

AudioClipPtr LooseTournament() {
    SoundSynth s(1.25f, 27);
    // The melody sinks by single semitones from 67 to 64 while the bass steps down below it; the
    // last notes of both start together at 0.66 s and are held.
    Line(s, {{0.0f, 0.22f, 67}, {0.22f, 0.22f, 66}, {0.44f, 0.22f, 65}, {0.66f, 0.55f, 64}}, Wave::Square, 0.18f, 0.25f);
    Line(s, {{0.0f, 0.44f, 55}, {0.44f, 0.22f, 53}, {0.66f, 0.55f, 48}}, Wave::Triangle, 0.25f, 0.35f);
    // Takes the edge off the square wave's upper harmonics. It comes after both lines, so the
    // filter covers the whole mix.
    s.LowPass(3500.0f);
    return s.Finish(SoundLibrary::LOOSE_TOURNAMENT, 0.65f);
}

AudioClipPtr WinTournament() {
    SoundSynth s(1.4f, 28);
    Line(s, {{0.0f, 0.13f, 72}, {0.12f, 0.13f, 76}, {0.24f, 0.13f, 79}, {0.36f, 0.2f, 84}, {0.6f, 0.13f, 79},
             {0.72f, 0.6f, 84}},
         Wave::Square, 0.15f, 0.3f);
    Line(s, {{0.0f, 0.36f, 48}, {0.36f, 0.36f, 55}, {0.72f, 0.6f, 60}}, Wave::Triangle, 0.3f, 0.4f);
    // The bells sound an octave above the listed notes (88, 91 and 96) and fall on the final
    // melody note at 0.72 s.
    for (float m : {76.0f, 79.0f, 84.0f}) Bell(s, 0.72f, m + 12.0f, 0.08f, 0.3f, 0.65f);
    s.LowPass(5000.0f);
    s.Echo(0.12f, 0.2f, 0.15f);
    return s.Finish(SoundLibrary::WIN_TOURNAMENT, 0.75f);
}

// Pings at fixed, uneven moments and pitches: a handful of coins, the same every time.
AudioClipPtr Coins() {
    SoundSynth s(0.6f, 29);
    static constexpr Note PINGS[] = {{0.0f, 0.2f, 96}, {0.04f, 0.2f, 100}, {0.09f, 0.2f, 98}, {0.15f, 0.2f, 103},
                                     {0.2f, 0.2f, 101}, {0.27f, 0.2f, 105}, {0.33f, 0.2f, 100}, {0.4f, 0.2f, 108}};
    // The pings sound an octave lower than listed, so 96 is played as 84. The last one starts at
    // 0.4 s and ends at 0.6 s, exactly the clip's length; a later ping needs a longer clip.
    for (const Note& p : PINGS) Bell(s, p.start, p.midi - 12.0f, 0.25f, 0.05f, p.duration);
    s.Add(NoiseBurst{0.0f, 0.5f, 6000.0f, 12000.0f, 0, 0.05f, 0.01f, 0.15f, 0.15f});
    return s.Finish(SoundLibrary::COINS, 0.6f);
}

AudioClipPtr CoinPickup() {
    SoundSynth s(0.28f, 30);
    // The first note runs 5 ms into the second, so the jump from 88 up to 93 has no gap.
    s.Add(Tone{0.0f, 0.07f, Hz(88), 0, Wave::Square, 0.25f, 0.002f, 0.0f, 0.015f});
    s.Add(Tone{0.065f, 0.21f, Hz(93), 0, Wave::Square, 0.25f, 0.002f, 0.07f, 0.08f});
    s.LowPass(7000.0f);
    return s.Finish(SoundLibrary::COIN_PICKUP, 0.45f);
}

AudioClipPtr Purchase() {
    SoundSynth s(0.6f, 31);
    Clang(s, 0.0f, 1250.0f, 0.12f, 0.05f, 0.2f);
    // The start time follows the pitch, which rolls the chord upwards: 84 enters at 0.08 s, 91 at
    // 0.136 s and 96 at 0.176 s.
    for (float m : {84.0f, 88.0f, 91.0f, 96.0f}) Bell(s, 0.08f + (m - 84.0f) * 0.008f, m, 0.18f, 0.15f, 0.5f);
    return s.Finish(SoundLibrary::PURCHASE, 0.65f);
}

AudioClipPtr Reward() {
    SoundSynth s(0.7f, 32);
    // The fourth note, 83, lies a semitone below the last and pulls towards it; the closing 84 is
    // held longest and ends with the clip at 0.7 s.
    Line(s, {{0.0f, 0.3f, 72}, {0.07f, 0.3f, 76}, {0.14f, 0.3f, 79}, {0.21f, 0.3f, 83}, {0.28f, 0.42f, 84}}, Wave::Sine,
         0.3f, 0.2f);
    s.Add(NoiseBurst{0.1f, 0.5f, 5000.0f, 10000.0f, 0, 0.05f, 0.1f, 0.15f, 0.2f});
    s.Echo(0.09f, 0.3f, 0.2f);
    return s.Finish(SoundLibrary::REWARD, 0.6f);
}

// A rising fanfare over a held chord, a cymbal-like shimmer and bells on top: bigger than the
// merge chime and the achievement call, as reaching 2048 is rarer than either.
AudioClipPtr Celebrate() {
    SoundSynth s(1.9f, 33);
    // The run arrives on 84 at 0.42 s, the moment the long bass note, the saw chord and the
    // shimmer come in. Moving that time means changing it in all four places.
    Line(s, {{0.0f, 0.12f, 67}, {0.1f, 0.12f, 72}, {0.2f, 0.12f, 76}, {0.3f, 0.12f, 79}, {0.42f, 0.9f, 84}},
         Wave::Square, 0.14f, 0.35f);
    Line(s, {{0.0f, 0.42f, 48}, {0.42f, 1.1f, 60}}, Wave::Triangle, 0.28f, 0.6f);
    for (float m : {72.0f, 76.0f, 79.0f}) s.Add(Tone{0.42f, 1.3f, Hz(m), 0, Wave::Saw, 0.05f, 0.05f, 0.9f, 0.4f});
    s.Add(NoiseBurst{0.42f, 1.2f, 5000.0f, 12000.0f, 0, 0.07f, 0.005f, 0.5f, 0.5f});
    // Rolled like the purchase chord: the bells enter at 0.5, 0.55 and 0.59 s, after the chord has
    // settled.
    for (float m : {91.0f, 96.0f, 100.0f}) Bell(s, 0.5f + (m - 91.0f) * 0.01f, m, 0.1f, 0.4f, 1.0f);
    s.LowPass(6500.0f);
    s.Echo(0.13f, 0.25f, 0.2f);
    return s.Finish(SoundLibrary::CELEBRATE, 0.8f);
}

// [SECTION] music
// Every voice is mixed with wrap, so what rings past the end of the loop is heard at its start and
// the loop has no seam. Music peaks lower than effects: it sits under them.

constexpr float MUSIC_PEAK = 0.55f;

// All three members are absolute midi notes, not intervals above the root: {57, 60, 64} is an A
// minor triad.
struct Chord {
    float root;  // midi of the lowest chord tone
    float third, fifth;
};

AudioClipPtr ThemeCalm() {
    const float beat = 0.6f;  // 100 per minute; a whole number of samples per beat
    // Four bars of four beats make a loop of 9.6 s. The beat count here must match the bars laid
    // out below, or the loop ends in silence or folds over its own start.
    SoundSynth s(16 * beat, 41);
    const Chord chords[] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        const float t0 = bar * 4 * beat;
        for (float m : {c.root, c.third, c.fifth}) {
            // Each chord sounds 0.3 s longer than its 2.4 s bar, so it fades under the next one.
            // In the last bar that excess passes the end of the loop and wraps to the start, where
            // it crosses into the first chord.
            s.Add(Tone{t0, 4 * beat + 0.3f, Hz(m), 0, Wave::Sine, 0.06f, 0.45f, 0.0f, 0.5f}, true);
            // A copy detuned by 0.3 % beats slowly against the first tone, under once a second at
            // middle C, and keeps the held chord from sounding static.
            s.Add(Tone{t0, 4 * beat + 0.3f, Hz(m) * 1.003f, 0, Wave::Sine, 0.04f, 0.5f, 0.0f, 0.5f}, true);
        }
        for (int b : {0, 2}) {
            s.Add(Tone{t0 + b * beat, 1.1f, Hz(c.root - 12), 0, Wave::Sine, 0.22f, 0.01f, 0.45f, 0.3f}, true);
            s.Add(Tone{t0 + b * beat, 0.6f, Hz(c.root - 12), 0, Wave::Triangle, 0.06f, 0.01f, 0.2f, 0.2f}, true);
        }
        const float tones[] = {c.root + 12, c.third + 12, c.fifth + 12, c.root + 24};
        // Indexes into `tones`, climbing the chord to the upper root and coming back. Eight
        // entries, one per half beat, fill the four-beat bar.
        static constexpr int PATTERN[] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int i = 0; i < 8; ++i)
            s.Add(Tone{t0 + i * beat * 0.5f, 0.5f, Hz(tones[PATTERN[i]]), 0, Wave::Triangle, 0.1f, 0.006f, 0.2f, 0.15f},
                  true);
    }
    // The 0.45 s delay is three quarters of a beat, so the echoes fall between the half-beat
    // arpeggio notes. Echo and filter wrap as the voices do; without that the seam would be
    // audible.
    s.Echo(0.45f, 0.3f, 0.22f, true);
    s.LowPass(6000.0f, true);
    return s.FinishLoop(SoundLibrary::THEME_1, MUSIC_PEAK);
}

AudioClipPtr ThemeBouncy() {
    const float beat = 0.5f;  // 120 per minute
    SoundSynth s(16 * beat, 42);
    const float roots[] = {53, 55, 52, 57};
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = bar * 4 * beat;
        for (int i = 0; i < 8; ++i) {
            // The bass alternates between the octave below the root and the root itself: with 53
            // it plays 41, 53, 41, 53 and so on, two notes to the beat.
            const float m = roots[bar] - 12 + (i % 2 == 1 ? 12.0f : 0.0f);
            s.Add(Tone{t0 + i * beat * 0.5f, 0.24f, Hz(m), 0, Wave::Square, 0.1f, 0.004f, 0.1f, 0.06f}, true);
        }
        // The kick, a tone dropping from 130 to 48 Hz, falls on the first and third beats; the
        // noise ticks of the next loop sit half a beat after every beat.
        for (int b : {0, 2})
            s.Add(Tone{t0 + b * beat, 0.16f, 130.0f, 48.0f, Wave::Sine, 0.28f, 0.002f, 0.05f, 0.06f}, true);
        for (int i = 0; i < 4; ++i)
            s.Add(NoiseBurst{t0 + (i + 0.5f) * beat, 0.05f, 6000.0f, 11000.0f, 0, 0.05f, 0.001f, 0.015f, 0.025f}, true);
    }
    // Starts and lengths are in beats and the last note ends at beat 16, the length of the loop.
    // The literals are not per bar, so changing the bar count means rewriting the tune.
    const std::vector<Note> melody = {
        {0.0f, 0.5f, 72}, {0.5f, 0.5f, 74}, {1.0f, 1.0f, 76}, {2.0f, 0.5f, 77}, {2.5f, 0.5f, 76}, {3.0f, 1.0f, 74},
        {4.0f, 0.5f, 74}, {4.5f, 0.5f, 76}, {5.0f, 1.0f, 79}, {6.0f, 0.5f, 77}, {6.5f, 0.5f, 76}, {7.0f, 1.0f, 74},
        {8.0f, 0.5f, 76}, {8.5f, 0.5f, 79}, {9.0f, 1.0f, 83}, {10.0f, 0.5f, 81}, {10.5f, 0.5f, 79}, {11.0f, 1.0f, 76},
        {12.0f, 0.5f, 72}, {12.5f, 0.5f, 76}, {13.0f, 1.5f, 81}, {14.5f, 0.5f, 79}, {15.0f, 1.0f, 76}};
    // Each note is held for 95 % of its length: half a beat is 0.25 s and sounds for about 0.24 s,
    // which separates repeated steps.
    for (const Note& n : melody)
        s.Add(Tone{n.start * beat, n.duration * beat * 0.95f, Hz(n.midi), 0, Wave::Square, 0.09f, 0.006f, 0.35f, 0.05f,
                   5.0f, 0.004f},
              true);
    s.LowPass(5500.0f, true);
    s.Echo(0.375f, 0.2f, 0.15f, true);
    return s.FinishLoop(SoundLibrary::THEME_2, MUSIC_PEAK);
}

AudioClipPtr ThemeMusicBox() {
    const float beat = 0.5f;  // a waltz: three beats to the bar
    // Eight bars of three beats, 24 in all, last 12 s.
    SoundSynth s(24 * beat, 43);
    const Chord chords[] = {{48, 52, 55}, {43, 47, 50}, {45, 48, 52}, {40, 43, 47},
                            {41, 45, 48}, {48, 52, 55}, {41, 45, 48}, {43, 47, 50}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        const float t0 = bar * 3 * beat;
        // The waltz pattern: the low chord tone on the first beat, then the other two, an octave
        // higher and softer, on the second and third.
        Bell(s, t0, c.root, 0.16f, 0.45f, 1.2f, true);
        for (int b : {1, 2}) {
            Bell(s, t0 + b * beat, c.third + 12, 0.07f, 0.25f, 0.6f, true);
            Bell(s, t0 + b * beat, c.fifth + 12, 0.07f, 0.25f, 0.6f, true);
        }
    }
    static constexpr Note MELODY[] = {{0, 2, 76},  {2, 1, 79},  {3, 2, 74},  {5, 1, 71},  {6, 1, 72},  {7, 1, 76},
                                      {8, 1, 81},  {9, 2, 79},  {11, 1, 76}, {12, 1, 77}, {13, 1, 76}, {14, 1, 74},
                                      {15, 2, 72}, {17, 1, 76}, {18, 1, 74}, {19, 1, 72}, {20, 1, 69}, {21, 2, 71},
                                      {23, 1, 74}};
    // Every note rings 0.6 s beyond its written length. The final one starts at 11.5 s and lasts
    // 1.1 s, so its last 0.6 s is heard over the opening of the loop.
    for (const Note& n : MELODY) Bell(s, n.start * beat, n.midi, 0.2f, 0.5f, n.duration * beat + 0.6f, true);
    s.Echo(0.375f, 0.35f, 0.28f, true);
    return s.FinishLoop(SoundLibrary::THEME_3, MUSIC_PEAK);
}

// [SECTION] library

using EffectBuilderList = std::vector<std::pair<std::string, std::function<AudioClipPtr()>>>;

// Never destroyed, like the library: the worker may still walk it while the process exits.
const EffectBuilderList& EffectBuilders() {
    // The order here is the order in which the worker and MakeNext build and in which EffectNames
    // lists. A clip without an entry is unknown to Has, and Get refuses it. Only the unraised
    // merge chime is listed; SoundLibrary::Match builds the raised ones.
    static const EffectBuilderList* builders = new EffectBuilderList{
        {SoundLibrary::CUBE_SPAWN, CubeSpawn},
        {SoundLibrary::CUBE_TAP, CubeTap},
        {SoundLibrary::CUBE_THROW, CubeThrow},
        {SoundLibrary::CUBE_COLLIDE, CubeCollide},
        {SoundLibrary::CUBE_MATCH, [] { return Match(SoundLibrary::CUBE_MATCH, 0); }},
        {SoundLibrary::BUTTON_TAP, ButtonTap},
        {SoundLibrary::PANEL_TWEEN, PanelTween},
        {SoundLibrary::EXPLOTION, Explotion},
        {SoundLibrary::EXPLOTION_WOOD, ExplotionWood},
        {SoundLibrary::EXPLOTION_METAL, ExplotionMetal},
        {SoundLibrary::CRASH_WOOD, CrashWood},
        {SoundLibrary::CRASH_METAL, CrashMetal},
        {SoundLibrary::BOMB_FALLING, BombFalling},
        {SoundLibrary::UNLOCK_ARCHIVMENT, UnlockArchivment},
        {SoundLibrary::WIND, Wind},
        {SoundLibrary::WHOOSH, Whoosh},
        {SoundLibrary::LOOSE_TOURNAMENT, LooseTournament},
        {SoundLibrary::WIN_TOURNAMENT, WinTournament},
        {SoundLibrary::COINS, Coins},
        {SoundLibrary::COIN_PICKUP, CoinPickup},
        {SoundLibrary::PURCHASE, Purchase},
        {SoundLibrary::REWARD, Reward},
        {SoundLibrary::CELEBRATE, Celebrate},
    };
    return *builders;
}

// Step 0 is the plain chime, and steps 1 to 17 raise it by as many semitones.
constexpr int MATCH_STEPS = 18;

// Indexed like ThemeNames and the theme slots: all three must keep the same order and length.
AudioClipPtr (*const THEME_BUILDERS[])() = {ThemeCalm, ThemeBouncy, ThemeMusicBox};

AudioClipPtr BuildEffect(std::string_view name) {
    for (const auto& [effect, build] : EffectBuilders())
        if (effect == name) return build();
    return nullptr;
}

}  // namespace

// Never destroyed: a worker still synthesising at exit must not outlive what it writes to.
SoundLibrary& SoundLibrary::Instance() {
    // The first call constructs the library, and C++ guarantees that this happens once even when
    // threads race to it.
    static SoundLibrary* library = new SoundLibrary();
    return *library;
}

void SoundLibrary::StartInBackground() {
    Instance().StartWorker();
    // From here on TryTheme answers null for a theme that is not ready, so its caller has to ask
    // again later. Theme and Get still build the theme on the spot.
    Instance().SetThemesWithoutWaiting(true);
}

// One empty slot per theme, and the vector keeps this size: later code only fills slots. That is
// why Theme and TryTheme can read its size before taking the lock.
SoundLibrary::SoundLibrary() : themes_(ThemeNames().size()) {}

// Waits for the clip being built at that moment, since the worker looks at the flag only between
// clips. The lock must be released before the join: the worker needs it to see the flag, and
// holding it would block both threads for good.
SoundLibrary::~SoundLibrary() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (worker_.joinable()) worker_.join();
}

void SoundLibrary::StartWorker(bool themes) {
    std::lock_guard lock(mutex_);
    // The thread is joined only in the destructor, so it stays joinable after its work is done. A
    // second call therefore does nothing, and MakeNext and Get treat the library as worker-run
    // from then on.
    if (worker_.joinable()) return;
    worker_ = std::thread([this, themes] {
        // Effects first: a scene needs them all when it is built; then the themes, in order.
        for (const auto& [name, build] : EffectBuilders()) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                if (clips_.count(name)) continue;
            }
            // Built without the lock, so other threads can look up finished clips meanwhile.
            AudioClipPtr clip = build();
            std::lock_guard lock(mutex_);
            clips_.emplace(name, std::move(clip));
            // Wakes a Get that is waiting for an effect; it checks for its own key and sleeps
            // again if another clip arrived.
            made_.notify_all();
        }
        for (std::size_t i = 0; themes && i < themes_.size(); ++i) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                if (themes_[i]) continue;
            }
            AudioClipPtr theme = THEME_BUILDERS[i]();
            std::lock_guard lock(mutex_);
            // Theme may have filled the slot while this one was being built. The earlier clip is
            // kept, because callers may already hold it.
            if (!themes_[i]) themes_[i] = std::move(theme);
            made_.notify_all();
        }
    });
}

void SoundLibrary::SetThemesWithoutWaiting(bool on) {
    std::lock_guard lock(mutex_);
    themesWithoutWaiting_ = on;
}

// Builds at most one clip per call and returns true if it did; false means that everything is made
// or that a worker exists. Unlike the other paths it keeps the lock during synthesis, so any other
// thread asking the library waits until the clip is done.
bool SoundLibrary::MakeNext() {
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) return false;  // the worker makes them
    for (const auto& [name, build] : EffectBuilders()) {
        if (clips_.count(name)) continue;
        clips_.emplace(name, build());
        return true;
    }
    for (std::size_t i = 0; i < themes_.size(); ++i) {
        if (themes_[i]) continue;
        themes_[i] = THEME_BUILDERS[i]();
        return true;
    }
    return false;
}

void SoundLibrary::SetMadeBetweenFrames(bool on) {
    std::lock_guard lock(mutex_);
    madeBetweenFrames_ = on;
}

bool SoundLibrary::MadeBetweenFrames() const {
    std::lock_guard lock(mutex_);
    return madeBetweenFrames_;
}

// Looks without building anything. Null means either not made yet or not a known name; raised
// merge chimes also read as null, since they are kept apart from the effect map.
AudioClipPtr SoundLibrary::Peek(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto theme = std::find(ThemeNames().begin(), ThemeNames().end(), name);
    if (theme != ThemeNames().end()) return themes_[static_cast<std::size_t>(theme - ThemeNames().begin())];
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : it->second;
}

std::size_t SoundLibrary::MadeOnRequest() const {
    // Counts clips built by the thread that asked for them, through Theme, Get or Match, including
    // one discarded because another thread stored its own first. Clips from the worker and from
    // MakeNext are not counted.
    std::lock_guard lock(mutex_);
    return madeOnRequest_;
}

const std::vector<std::string>& SoundLibrary::EffectNames() {
    // Derived from the builder table, so a new effect shows up here without a second list to
    // maintain. Themes are not included.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : EffectBuilders()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

const std::vector<std::string>& SoundLibrary::ThemeNames() {
    static const std::vector<std::string> names = {THEME_1, THEME_2, THEME_3};
    return names;
}

AudioClipPtr SoundLibrary::Theme(std::size_t index) {
    if (index >= themes_.size()) return nullptr;
    std::unique_lock lock(mutex_);
    // Made here even beside the worker: it makes the themes last, in order, and a theme asked
    // for now should not wait for every clip before it. A theme is the same whoever makes it.
    if (!themes_[index]) {
        // Synthesis runs unlocked, so the slot has to be checked again afterwards: the worker or
        // another caller may have filled it, and then this copy is dropped.
        lock.unlock();
        AudioClipPtr theme = THEME_BUILDERS[index]();
        lock.lock();
        ++madeOnRequest_;
        if (!themes_[index]) themes_[index] = std::move(theme);
    }
    return themes_[index];
}

AudioClipPtr SoundLibrary::TryTheme(std::size_t index) {
    if (index >= themes_.size()) return nullptr;
    {
        // The lock is confined to this block because Theme, called below, takes the same mutex
        // itself.
        std::lock_guard lock(mutex_);
        if (themesWithoutWaiting_ || themes_[index]) return themes_[index];
    }
    return Theme(index);
}

const std::vector<AudioClipPtr>& SoundLibrary::Themes() {
    // Builds whatever is absent, in order. Once the loop is done every slot is filled, and filled
    // slots are not written again, so the returned reference stays unchanged.
    for (std::size_t i = 0; i < themes_.size(); ++i) Theme(i);
    return themes_;
}

AudioClipPtr SoundLibrary::Get(std::string_view name) {
    // Themes go first because they live in their own slots: they are not in the effect map, and
    // the wait below would not find them.
    auto theme = std::find(ThemeNames().begin(), ThemeNames().end(), name);
    if (theme != ThemeNames().end()) return Theme(static_cast<std::size_t>(theme - ThemeNames().begin()));
    // Unknown names must be turned away here. With a worker running, the wait below would
    // otherwise never end, as no builder would ever add the key.
    if (!Has(name)) {
        engine::Log::Warn("no sound clip named '" + std::string(name) + "'");
        return nullptr;
    }
    const std::string key(name);
    std::unique_lock lock(mutex_);
    // Waiting gives up the lock until the worker signals, and the same effect is not synthesised
    // twice.
    if (worker_.joinable()) {
        // Only right after start-up, before the worker has reached it.
        made_.wait(lock, [&] { return clips_.count(key) != 0; });
        return clips_.at(key);
    }
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    lock.unlock();
    AudioClipPtr clip = BuildEffect(name);
    lock.lock();
    ++madeOnRequest_;
    // If another thread stored the clip in the meantime, emplace leaves that one in place and it
    // is returned instead of the new one.
    return clips_.emplace(key, std::move(clip)).first->second;
}

bool SoundLibrary::Has(std::string_view name) const {
    return std::find(EffectNames().begin(), EffectNames().end(), name) != EffectNames().end() ||
           std::find(ThemeNames().begin(), ThemeNames().end(), name) != ThemeNames().end();
}

AudioClipPtr SoundLibrary::Match(int step) {
    // C++ keeps the sign of the dividend in a remainder, hence the second addition: -1 becomes 17,
    // 18 becomes 0 and 19 becomes 1.
    const int wrapped = ((step % MATCH_STEPS) + MATCH_STEPS) % MATCH_STEPS;
    if (wrapped == 0) return Get(CUBE_MATCH);
    auto& clip = matchSteps_[wrapped];
    if (!clip) {
        // The leading :: selects the free function; inside the class the plain name would find
        // this method. The raised chime is named after its step, for example with "+3" at the end,
        // and Get does not accept such a name.
        clip = ::Match(std::string(CUBE_MATCH) + "+" + std::to_string(wrapped), wrapped);
        std::lock_guard lock(mutex_);
        ++madeOnRequest_;
    }
    return clip;
}
