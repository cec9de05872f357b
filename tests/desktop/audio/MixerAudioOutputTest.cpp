#include "desktop/audio/MixerAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// The mixer on SDL's silent "dummy" device, installed behind the recording output as the shell
// does; torn down before the next test opens it again.
struct MixerScene {
    engine::Runtime rt;
    std::shared_ptr<desktop::MixerAudioOutput> mixer;

    MixerScene() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Audio::Reset();
        mixer = desktop::MixerAudioOutput::Open();
        if (mixer) engine::Audio::SetOutput(std::make_shared<engine::RecordingAudioOutput>(mixer));
    }
    ~MixerScene() {
        engine::Audio::Reset();
        mixer.reset();
    }
};

engine::AudioClipPtr Tone(const char* name, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100.0f), 0.25f);
    return engine::AudioClip::FromFloat(name, samples);
}

}  // namespace

TEST(MixerAudioOutput, OneShotsOfASourceSoundAndAreRecorded) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr) << "the dummy driver is always there";
    engine::GameObject& cube = engine::GameObject::Create("Cube");
    auto& source = cube.AddComponent<engine::AudioSource>();
    scene.rt.Frame(0.02);
    const engine::AudioClipPtr clip = Tone("cubeMatchAudio", 0.5f);
    source.PlayOneShot(clip);
    source.PlayOneShot(clip, 0.5f);
    const auto played = engine::Audio::Recording()->TakePlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].sourceVolume, 0.5f);
    EXPECT_EQ(scene.mixer->PlayCount("cubeMatchAudio"), 2u);
    EXPECT_EQ(scene.mixer->liveVoices(), 2u);
    source.Stop();
    EXPECT_EQ(scene.mixer->liveVoices(), 0u);
}

TEST(MixerAudioOutput, VolumesMultiplyWithTheListenersMaster) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    const engine::AudioClipPtr clip = Tone("tone", 2.0f);
    const engine::VoiceId voice = scene.mixer->Play(clip, 0.5f, 0, false, 1.0f);
    ASSERT_NE(voice, engine::NO_VOICE);
    EXPECT_NEAR(scene.mixer->HeardVolume(voice), 0.5f, 0.01f);
    engine::AudioListener::SetVolume(0.5f);  // reaches the voice already playing
    EXPECT_NEAR(scene.mixer->HeardVolume(voice), 0.25f, 0.01f);
    scene.mixer->SetVoiceVolume(voice, 1.0f);
    EXPECT_NEAR(scene.mixer->HeardVolume(voice), 0.5f, 0.01f);
    engine::AudioListener::SetVolume(0.0f);
    EXPECT_EQ(scene.mixer->HeardVolume(voice), 0.0f);
    // Bad numbers from a caller never turn into loud noise.
    scene.mixer->SetMasterVolume(1.0f);
    scene.mixer->SetVoiceVolume(voice, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(scene.mixer->HeardVolume(voice), 0.0f);
    scene.mixer->SetVoiceVolume(voice, 7.0f);
    EXPECT_NEAR(scene.mixer->HeardVolume(voice), 1.0f, 0.01f);
}

TEST(MixerAudioOutput, MusicLoopsUntilStoppedAndMutedSourcesPlayNothing) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    engine::GameObject& o = engine::GameObject::Create("Music");
    auto& music = o.AddComponent<engine::AudioSource>();
    music.clip = Tone("theme", 0.05f);
    music.loop = true;
    scene.rt.Frame(0.02);
    music.Play();
    ASSERT_EQ(scene.mixer->liveVoices(), 1u);
    const auto played = engine::Audio::Recording()->TakePlayed();
    ASSERT_EQ(played.size(), 1u);
    music.Stop();
    EXPECT_EQ(scene.mixer->liveVoices(), 0u);

    music.mute = true;
    music.PlayOneShot(Tone("shot", 0.5f));
    music.Play();
    EXPECT_EQ(scene.mixer->liveVoices(), 0u);
}

TEST(MixerAudioOutput, ABusyMixerDropsTheOldestOneShotButKeepsTheMusic) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    const engine::AudioClipPtr clip = Tone("long", 5.0f);
    const engine::VoiceId music = scene.mixer->Play(clip, 1.0f, 0, true, 1.0f);
    const engine::VoiceId first = scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    for (int i = 2; i < desktop::MixerAudioOutput::CHANNELS; ++i) scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    EXPECT_EQ(scene.mixer->liveVoices(), static_cast<std::size_t>(desktop::MixerAudioOutput::CHANNELS));
    const engine::VoiceId extra = scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    EXPECT_NE(extra, engine::NO_VOICE);
    EXPECT_LT(scene.mixer->HeardVolume(first), 0.0f);  // gone
    EXPECT_TRUE(scene.mixer->IsLooping(music));
    EXPECT_EQ(scene.mixer->liveVoices(), static_cast<std::size_t>(desktop::MixerAudioOutput::CHANNELS));
}

TEST(MixerAudioOutput, UnplayableClipsAreRefusedWithALogLine) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    engine::Log::Clear();
    EXPECT_EQ(scene.mixer->Play(nullptr, 1.0f, 0, false, 1.0f), engine::NO_VOICE);
    EXPECT_EQ(scene.mixer->Play(std::make_shared<engine::AudioClip>(), 1.0f, 0, false, 1.0f), engine::NO_VOICE);
    auto sixChannels = std::make_shared<engine::AudioClip>();
    sixChannels->name = "odd";
    sixChannels->channels = 6;
    sixChannels->samples.assign(600, 100);
    EXPECT_EQ(scene.mixer->Play(sixChannels, 1.0f, 0, false, 1.0f), engine::NO_VOICE);
    EXPECT_TRUE(engine::Log::Contains("clip 'odd' has an unplayable format"));
    // A strange pitch plays at a clamped rate rather than failing or dividing by zero.
    EXPECT_NE(scene.mixer->Play(Tone("p", 0.2f), 1.0f, 0, false, 0.0f), engine::NO_VOICE);
    EXPECT_NE(scene.mixer->Play(Tone("p", 0.2f), 1.0f, 0, false, std::numeric_limits<float>::infinity()), engine::NO_VOICE);
}

TEST(MixerAudioOutput, NoDeviceMeansOneLogLineAndTheRecordingOutputStays) {
    engine::Audio::Reset();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Log::Clear();
    EXPECT_FALSE(desktop::MixerAudioOutput::Install());
    EXPECT_TRUE(engine::Log::Contains("no audio device"));
    EXPECT_NE(engine::Audio::Recording(), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(MixerAudioOutput, ConversionsStayBoundedWhateverThePitches) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    const engine::AudioClipPtr clip = Tone("blip", 0.01f);
    scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    scene.mixer->Play(clip, 1.0f, 0, false, 1.001f);  // the same conversion
    EXPECT_EQ(scene.mixer->conversions(), 1u);
    for (int i = 0; i < 400; ++i) scene.mixer->Play(clip, 1.0f, 0, false, 0.5f + 0.01f * static_cast<float>(i));
    EXPECT_LE(scene.mixer->conversions(), desktop::MixerAudioOutput::MAX_CONVERSIONS + desktop::MixerAudioOutput::CHANNELS);
}

TEST(MixerAudioOutput, ListenerPauseHoldsEveryVoiceAndNewOnesStartHeld) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    const engine::AudioClipPtr clip = Tone("tone", 2.0f);
    const engine::VoiceId before = scene.mixer->Play(clip, 1.0f, 0, true, 1.0f);
    engine::AudioListener::SetPause(true);
    EXPECT_TRUE(scene.mixer->IsPaused(before));
    const engine::VoiceId during = scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    EXPECT_TRUE(scene.mixer->IsPaused(during));
    engine::AudioListener::SetPause(false);
    EXPECT_FALSE(scene.mixer->IsPaused(before));
    EXPECT_FALSE(scene.mixer->IsPaused(during));
}
