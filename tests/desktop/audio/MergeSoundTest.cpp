// The sound of the real gameplay scene, heard through the mixer (on SDL's silent "dummy" device)
// as the desktop shell installs it. The device is held and the test pulls, frame by frame, what
// the post-mix hook would hand to the sound card.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/audio/MixerAudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "game/foundation/GamePrefs.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"
#include "game/scenes/MainSceneFixture.h"

namespace {

class MergeSound : public vextor_test::MainSceneFixture {
protected:
    std::shared_ptr<desktop::MixerAudioOutput> mixer;
    std::int16_t peak = 0;   // loudest sample heard, either channel
    std::size_t railed = 0;  // samples at full scale

    void SetUp() override {
        MainSceneFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = desktop::MixerAudioOutput::Open();
        ASSERT_NE(mixer, nullptr);
        mixer->HoldDevice(true);
        engine::Audio::SetOutput(std::make_shared<engine::RecordingAudioOutput>(mixer));
    }
    void TearDown() override {
        engine::Audio::Reset();
        mixer.reset();
        MainSceneFixture::TearDown();
    }

    // Runs frames and, after each, the device's share of sound for that frame.
    void Hear(double seconds) {
        const int frames = static_cast<int>(seconds / FRAME + 0.5);
        const int perFrame = static_cast<int>(mixer->frequency() * FRAME + 0.5);
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(perFrame * mixer->deviceChannels()));
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            std::fill(pcm.begin(), pcm.end(), std::int16_t{0});
            mixer->MixInto(reinterpret_cast<std::uint8_t*>(pcm.data()), static_cast<int>(pcm.size() * sizeof(std::int16_t)));
            for (std::int16_t s : pcm) {
                const std::int16_t a = s == INT16_MIN ? INT16_MAX : static_cast<std::int16_t>(std::abs(s));
                peak = std::max(peak, a);
                railed += a >= INT16_MAX ? 1 : 0;
            }
        }
    }

    // A 2 on the lane ahead of the first waiting 2, then the launch that makes them meet.
    void MergeOnce() {
        ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
        Launch(*Waiting(), 0.0f);
        ASSERT_TRUE(RunUntil([] { return SomeCubeHolds(4); }, 3.0));
        Run(0.2);
    }
};

TEST_F(MergeSound, AMergePlaysTheMatchClipThroughTheMixerWhenEffectsAreOn) {
    MergeOnce();
    EXPECT_EQ(mixer->PlayCount(SoundLibrary::CUBE_MATCH), 1u);
    EXPECT_EQ(engine::Audio::Recording()->CountPlayed(SoundLibrary::CUBE_MATCH), 1u);
}

TEST_F(MergeSound, WithEffectsOffTheMixerHearsNoMatch) {
    engine::Prefs::SetInt(GamePrefs::AUDIO_SOUND, 0);
    MergeOnce();
    EXPECT_EQ(mixer->PlayCount(SoundLibrary::CUBE_MATCH), 0u);
}

// Both cubes of the contact knock at once, then the chime, all over the music.
TEST_F(MergeSound, AMergeOverTheMusicNeverReachesFullScaleNorMovesTheLimiter) {
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    Hear(0.5);
    mixer->TakeLowestLimiterGain();
    Launch(*Waiting(), 0.0f);
    bool merged = false;
    for (int i = 0; i < 150 && !merged; ++i) {
        Hear(FRAME);
        merged = SomeCubeHolds(4);
    }
    ASSERT_TRUE(merged);
    Hear(0.6);
    EXPECT_GE(mixer->PlayCount(SoundLibrary::CUBE_COLLIDE), 2u);
    EXPECT_EQ(railed, 0u);
    EXPECT_LT(peak, INT16_MAX);
    EXPECT_GT(peak, 3000) << "something was heard";
    // Ordinary play sits under the limiter: the music is never ducked by it.
    EXPECT_EQ(mixer->TakeLowestLimiterGain(), 1.0f);
}

TEST_F(MergeSound, EightExplosionsAtOnceStayBelowFullScale) {
    Load();
    Hear(0.5);
    SoundManager& sounds = *SoundManager::instance;
    // Eight bomb blasts on eight objects, and eight heavy cubes breaking with their own sources.
    std::vector<engine::GameObject*> blasts;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& o = engine::GameObject::Create("Blast" + std::to_string(i));
        o.AddComponent<engine::AudioSource>();
        blasts.push_back(&o);
    }
    Frames(1);
    for (engine::GameObject* o : blasts) {
        o->GetComponent<engine::AudioSource>()->PlayOneShot(sounds.explotionAudio);
        Spawner().ExplotionSmokeWhiteParticle(o->transform(), Cube::HEAVY_TYPE::WOOD);
    }
    Hear(1.0);
    EXPECT_EQ(mixer->PlayCount(SoundLibrary::EXPLOTION), 8u);
    EXPECT_EQ(mixer->PlayCount(SoundLibrary::EXPLOTION_WOOD), 8u);
    EXPECT_EQ(railed, 0u);
    EXPECT_LT(peak, INT16_MAX);
    EXPECT_GT(peak, 20000) << "still loud";
}

}  // namespace
