/*
 * Tracks when an effect was last started and whether it still shows, and derives a repeatable seed
 * for drawing it. Enabling may call Play, which restarts the clock; disabling calls Stop.
 */
#include "engine/render/ParticleBurst.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

const char* ParticleKindName(ParticleKind kind) {
    switch (kind) {
        case ParticleKind::Merge: return "Merge";
        case ParticleKind::Smoke: return "Smoke";
        case ParticleKind::WhiteSmoke: return "WhiteSmoke";
        case ParticleKind::Heart: return "Heart";
        case ParticleKind::Stars: return "Stars";
        case ParticleKind::Tornado: return "Tornado";
        case ParticleKind::Coins: return "Coins";
        case ParticleKind::Confetti: return "Confetti";
        case ParticleKind::Sparkle: return "Sparkle";
    }
    return "Merge";
}

void ParticleBurst::Play() {
    // Calling this during a burst restarts it from zero, and the new play count changes a derived
    // seed.
    startTime_ = Time::time();
    ++playCount_;
    playing_ = true;
}

void ParticleBurst::Stop() { playing_ = false; }

float ParticleBurst::elapsed() const { return static_cast<float>(Time::time() - startTime_); }

bool ParticleBurst::isPlaying() const {
    if (!playing_) return false;
    // A particle emitted at the very end still lives its full lifetime: duration 0.5 and lifetime
    // 1 play for 1.5 seconds.
    return loop || elapsed() < duration + lifetime;
}

std::uint32_t ParticleBurst::effectiveSeed() const {
    if (seed != 0) return seed;
    // Object ids follow creation order, so a replayed game draws the same particles.
    std::uint64_t h = gameObject().id() * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(playCount_);
    // Folds high bits into the low half, since the cast below keeps only 32 bits.
    h ^= h >> 31;
    // Setting the lowest bit keeps the result from being 0, the value that means "derive one".
    return static_cast<std::uint32_t>(h) | 1u;
}

void ParticleBurst::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleBurst::OnDisable() { Stop(); }

void ParticleBurst::Describe(nlohmann::json& out) const {
    out["kind"] = ParticleKindName(kind);
    out["isPlaying"] = isPlaying();
}

}  // namespace engine
