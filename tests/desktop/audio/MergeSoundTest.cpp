// The sound of a merge in the real gameplay scene, heard through the mixer (on SDL's silent
// "dummy" device) as the desktop shell installs it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/audio/MixerAudioOutput.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "game/foundation/GamePrefs.h"
#include "game/presentation/SoundLibrary.h"
#include "game/scenes/MainSceneFixture.h"

namespace {

class MergeSound : public vextor_test::MainSceneFixture {
protected:
    std::shared_ptr<desktop::MixerAudioOutput> mixer;

    void SetUp() override {
        MainSceneFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = desktop::MixerAudioOutput::Open();
        ASSERT_NE(mixer, nullptr);
        engine::Audio::SetOutput(std::make_shared<engine::RecordingAudioOutput>(mixer));
    }
    void TearDown() override {
        engine::Audio::Reset();
        mixer.reset();
        MainSceneFixture::TearDown();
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

}  // namespace
