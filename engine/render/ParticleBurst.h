#pragma once
// A short visual effect at its object: a burst (or, looped, a steady stream) of particles of one
// kind. Only its parameters and its start time live here; the shell draws the particles
// procedurally from them, so headless it costs nothing. Effects play when they appear, as effect
// templates are made to.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ParticleKind {
    Merge,       // bright shards flung outwards when two cubes merge
    Smoke,       // dark puffs (the bomb)
    WhiteSmoke,  // pale puffs (a heavy cube breaking)
    Heart,       // hearts rising
    Stars,       // small stars around a hit
    Tornado,     // a swirling column
    Coins,       // spinning coins
    Confetti,    // a purchase or a win
    Sparkle,     // a soft glitter
};

const char* ParticleKindName(ParticleKind kind);

class ParticleBurst : public Component {
public:
    ParticleKind kind = ParticleKind::Merge;
    Color color = Color::White();
    int count = 24;           // particles per burst (per second when looped)
    float lifetime = 1.0f;    // seconds each particle lives
    float duration = 0.0f;    // seconds over which a burst emits; 0 emits all at once
    float speed = 4.0f;       // initial speed, units per second
    float size = 0.25f;       // world units
    float gravity = 0.0f;     // downward acceleration, units per second squared
    bool loop = false;        // emit on until Stop
    bool playOnAwake = true;  // Play each time the effect becomes enabled
    std::uint32_t seed = 0;   // 0: derived from the object and the play count (deterministic)

    void Play();
    void Stop();
    // Emitting or still showing particles.
    bool isPlaying() const;
    // Game time of the last Play; elapsed game seconds since.
    double startTime() const { return startTime_; }
    float elapsed() const;
    int playCount() const { return playCount_; }
    std::uint32_t effectiveSeed() const;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

private:
    double startTime_ = 0.0;
    int playCount_ = 0;
    bool playing_ = false;
};

}  // namespace engine
