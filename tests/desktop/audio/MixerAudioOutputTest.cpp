/*
 * Drives the mixer on SDL's dummy driver from two sides. The first tests ask for its bookkeeping:
 * live voices, play counts, heard volumes, pause state. The bus tests hold the device and pull
 * blocks of samples themselves, so fades and peaks can be measured exactly. MixerScene installs
 * the mixer behind the recording output, which lets calls made through AudioSource and
 * AudioListener reach the same mixer the tests query directly. In the bus tests HoldDevice(true)
 * comes before the first Play, so that a pull starts at the beginning of the voice.
 */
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
    // Constructed before the mixer is opened and destroyed last, after the destructor body has let
    // go of the mixer.
    engine::Runtime rt;
    std::shared_ptr<desktop::MixerAudioOutput> mixer;

    MixerScene() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Audio::Reset();
        mixer = desktop::MixerAudioOutput::Open();
        // A failed open leaves the pointer null and installs nothing. A constructor cannot use
        // ASSERT macros, so each test checks the pointer before going on.
        if (mixer) engine::Audio::SetOutput(std::make_shared<engine::RecordingAudioOutput>(mixer));
    }
    ~MixerScene() {
        // The installed recording output was given a share of the mixer, so it is dropped before
        // the scene's own share.
        engine::Audio::Reset();
        mixer.reset();
    }
};

engine::AudioClipPtr Tone(const char* name, float seconds) {
    // The sample count is cut to a whole number: 0.5 s gives 22050 samples.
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
    // The two clips must differ: the same clip twice on one source within a frame would be joined
    // into a single voice.
    const engine::AudioClipPtr clip = Tone("cubeMatchAudio", 0.5f);
    const engine::AudioClipPtr other = Tone("cubeCollideAudio", 0.5f);
    source.PlayOneShot(clip);
    source.PlayOneShot(other, 0.5f);
    const auto played = engine::Audio::Recording()->TakePlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].sourceVolume, 0.5f);
    EXPECT_EQ(scene.mixer->PlayCount("cubeMatchAudio"), 1u);
    EXPECT_EQ(scene.mixer->liveVoices(), 2u);
    // Stopping the source also ends its one-shots, so the count falls from two to zero.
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
    // The heard volume is voice volume times master: 0.5 × 0.5 = 0.25 here, then 1.0 × 0.5 = 0.5
    // once the voice is raised. Neither change needs the voice to be started again.
    engine::AudioListener::SetVolume(0.5f);  // reaches the voice already playing
    EXPECT_NEAR(scene.mixer->HeardVolume(voice), 0.25f, 0.01f);
    scene.mixer->SetVoiceVolume(voice, 1.0f);
    EXPECT_NEAR(scene.mixer->HeardVolume(voice), 0.5f, 0.01f);
    engine::AudioListener::SetVolume(0.0f);
    EXPECT_EQ(scene.mixer->HeardVolume(voice), 0.0f);
    // Bad numbers from a caller never turn into loud noise.
    scene.mixer->SetMasterVolume(1.0f);
    // Not-a-number counts as silence, while a volume above the range is cut to 1: the 7.0 below is
    // heard as 1.0.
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

    // Nothing is live at this point, so a count of zero afterwards means that neither the one-shot
    // nor the loop was started while muted.
    music.mute = true;
    music.PlayOneShot(Tone("shot", 0.5f));
    music.Play();
    EXPECT_EQ(scene.mixer->liveVoices(), 0u);
}

TEST(MixerAudioOutput, ABusyMixerDropsTheOldestOneShotButKeepsTheMusic) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    const engine::AudioClipPtr clip = Tone("long", 5.0f);
    // The music is started first on purpose: it is the oldest voice of all, so a rule that dropped
    // the oldest voice without looking at looping would take it.
    const engine::VoiceId music = scene.mixer->Play(clip, 1.0f, 0, true, 1.0f);
    const engine::VoiceId first = scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    // Counting starts at 2 because the music and the first one-shot already hold two channels.
    // These plays share a clip and a frame yet stay separate voices, since source id 0 is not
    // subject to the joining that a numbered source gets.
    for (int i = 2; i < desktop::MixerAudioOutput::CHANNELS; ++i) scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    EXPECT_EQ(scene.mixer->liveVoices(), static_cast<std::size_t>(desktop::MixerAudioOutput::CHANNELS));
    const engine::VoiceId extra = scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    EXPECT_NE(extra, engine::NO_VOICE);
    // A negative heard volume means the voice no longer exists; a voice that is merely silent
    // reports 0.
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
    // Samples are filled in so that the clip is not refused for being empty; the channel count is
    // what makes it unplayable.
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
    // The environment belongs to the whole process, so the working driver name is put back for the
    // tests that run after this one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A quit leaves the device to close on its own thread; a device opened meanwhile waits for that
// close instead of meeting it halfway inside SDL.
TEST(MixerAudioOutput, ADeviceStillClosingInTheBackgroundLetsTheNextOneOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Audio::Reset();
    for (int round = 0; round < 3; ++round) {
        std::shared_ptr<desktop::MixerAudioOutput> mixer = desktop::MixerAudioOutput::Open();
        ASSERT_NE(mixer, nullptr) << round;
        // A looping voice never runs out by itself, so each close in the background meets a voice
        // that is still playing.
        EXPECT_NE(mixer->Play(Tone("tone", 0.5f), 1.0f, 0, true, 1.0f), engine::NO_VOICE);
        // The move gives up the test's share, leaving the close entirely to the background while
        // the next round opens a device straight away.
        desktop::MixerAudioOutput::CloseInBackground(std::move(mixer));
    }
    std::shared_ptr<desktop::MixerAudioOutput> last = desktop::MixerAudioOutput::Open();
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->Play(Tone("tone", 0.5f), 1.0f, 0, false, 1.0f), engine::NO_VOICE);
}

TEST(MixerAudioOutput, ConversionsStayBoundedWhateverThePitches) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    const engine::AudioClipPtr clip = Tone("blip", 0.01f);
    scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    // Pitches this close share one conversion, so the count stays at 1 after two plays.
    scene.mixer->Play(clip, 1.0f, 0, false, 1.001f);  // the same conversion
    EXPECT_EQ(scene.mixer->conversions(), 1u);
    // The pitches run from 0.5 up to 4.49 in steps of 0.01, far enough apart to ask for many
    // different conversions. The bound below allows one more per channel on top of
    // MAX_CONVERSIONS.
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
    // Started during the pause, this voice gets a valid id but is held from the outset; lifting
    // the pause releases it together with the older one.
    const engine::VoiceId during = scene.mixer->Play(clip, 1.0f, 0, false, 1.0f);
    EXPECT_TRUE(scene.mixer->IsPaused(during));
    engine::AudioListener::SetPause(false);
    EXPECT_FALSE(scene.mixer->IsPaused(before));
    EXPECT_FALSE(scene.mixer->IsPaused(during));
}

// [SECTION] what the device gets: the post-mix hook's work, pulled by the test with the device held

namespace {

constexpr float FULL = 32767.0f;

// A constant level: what the mixer does to it is plain to read off the samples.
engine::AudioClipPtr Level(const char* name, float seconds, float level) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100.0f), level);
    return engine::AudioClip::FromFloat(name, samples);
}

// `frames` of the device's output, one channel's samples as fractions of full scale.
std::vector<float> Pull(desktop::MixerAudioOutput& mixer, int frames) {
    // The buffer holds one sample per channel for each frame, while MixInto takes its length in
    // bytes. With two channels, 512 frames are 1024 samples and 2048 bytes.
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames * mixer.deviceChannels()), 0);
    mixer.MixInto(reinterpret_cast<std::uint8_t*>(pcm.data()), static_cast<int>(pcm.size() * sizeof(std::int16_t)));
    std::vector<float> left;
    // Channels are interleaved, so stepping by the channel count picks the first channel of each
    // frame.
    for (std::size_t i = 0; i < pcm.size(); i += static_cast<std::size_t>(mixer.deviceChannels()))
        left.push_back(static_cast<float>(pcm[i]) / FULL);
    return left;
}

int Frames(float seconds) { return static_cast<int>(seconds * 44100.0f); }

// The largest change from one sample to the next: a cut shows as one big step, a fade as many small.
float LargestStep(const std::vector<float>& samples) {
    // Only neighbours within one block are compared; a jump between two pulls has to be checked
    // separately. Fewer than two samples give 0.
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

}  // namespace

TEST(MixerAudioOutputBus, AnyPileOfLoudVoicesStaysBelowFullScale) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    scene.mixer->HoldDevice(true);
    // Thirty-two voices at full scale: thirty-two times what a sample can hold, summed.
    for (float sign : {1.0f, -1.0f}) {
        for (int i = 0; i < desktop::MixerAudioOutput::CHANNELS; ++i)
            scene.mixer->Play(Level("loud", 0.3f, sign), 1.0f, 0, false, 1.0f);
        // The 0.2 s measured lies inside the 0.3 s clips, so the whole pile sounds throughout.
        // Both signs are tried because a sample can overflow at either end of its range.
        const std::vector<float> out = Pull(*scene.mixer, Frames(0.2f));
        float peak = 0.0f;
        for (float s : out) peak = std::max(peak, std::abs(s));
        // One step of a 16-bit sample is allowed on top of the ceiling for rounding.
        EXPECT_LE(peak, desktop::MixerAudioOutput::CEILING + 1.0f / FULL);
        EXPECT_GT(peak, 0.8f) << "the pile is still loud, only not clipped";
        Pull(*scene.mixer, Frames(0.5f));  // the pile ends and the limiter lets go
    }
}

TEST(MixerAudioOutputBus, QuietMaterialPassesUntouchedUnderTheHeadroom) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    scene.mixer->HoldDevice(true);
    scene.mixer->Play(Level("music", 1.0f, 0.6f), 1.0f, 0, false, 1.0f);
    scene.mixer->Play(Level("effect", 1.0f, 0.8f), 1.0f, 0, false, 1.0f);
    // The check below leaves out the first 200 samples and then looks at every 500th, which
    // spreads it over the whole 0.1 s.
    const std::vector<float> out = Pull(*scene.mixer, Frames(0.1f));
    // (0.6 + 0.8) × headroom is under the limiter's threshold: linear, no gain riding.
    for (std::size_t i = 200; i < out.size(); i += 500)
        EXPECT_NEAR(out[i], 1.4f * desktop::MixerAudioOutput::HEADROOM, 0.002f) << i;
}

TEST(MixerAudioOutputBus, MusicRisesFromSilence) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    scene.mixer->HoldDevice(true);
    scene.mixer->Play(Level("theme", 2.0f, 0.8f), 1.0f, 0, true, 1.0f);
    const std::vector<float> out = Pull(*scene.mixer, Frames(0.4f));
    const float steady = 0.8f * desktop::MixerAudioOutput::HEADROOM;
    // A loop starts near zero and climbs slowly: it must still be under 30 percent of its level
    // after 0.05 s and have settled by 0.4 s. One-shots are quicker, and the tests below expect
    // them at full level within 512 frames.
    EXPECT_LT(std::abs(out[0]), 0.001f);
    EXPECT_LT(out[static_cast<std::size_t>(Frames(0.05f))], steady * 0.3f);
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_GE(out[i] + 1e-4f, out[i - 1]) << "a rise, no jump back: " << i;
    EXPECT_NEAR(out.back(), steady, 0.002f);
}

// A voice that ends early, by a stop or by giving its channel away, fades instead of jumping to 0.
TEST(MixerAudioOutputBus, StoppedAndStolenVoicesFadeOut) {
    for (const bool steal : {false, true}) {
        SCOPED_TRACE(steal ? "stolen" : "stopped");
        MixerScene scene;
        ASSERT_NE(scene.mixer, nullptr);
        scene.mixer->HoldDevice(true);
        const engine::VoiceId voice = scene.mixer->Play(Level("long", 3.0f, 0.5f), 1.0f, 0, false, 1.0f);
        // The other channels are filled with clips of level zero, so the mixer is full but the
        // output is still the one audible voice. Being the oldest one-shot, that voice is the one
        // to give way to the next play.
        if (steal)
            for (int i = 1; i < desktop::MixerAudioOutput::CHANNELS; ++i)
                scene.mixer->Play(Level("silent", 3.0f, 0.0f), 1.0f, 0, false, 1.0f);
        // The last sample of this block is the level just before the cut, and the measure for
        // every bound below.
        const float before = Pull(*scene.mixer, 512).back();
        ASSERT_NEAR(before, 0.5f * desktop::MixerAudioOutput::HEADROOM, 0.002f);
        if (steal)
            scene.mixer->Play(Level("silent", 3.0f, 0.0f), 1.0f, 0, false, 1.0f);
        else
            scene.mixer->Stop(voice);
        EXPECT_LT(scene.mixer->HeardVolume(voice), 0.0f) << "gone for the game at once";
        const std::vector<float> after = Pull(*scene.mixer, Frames(0.05f));
        // The step from the previous block to this one is not seen by LargestStep, so the first
        // sample is compared with the earlier level here. The limit of 5 percent per step then
        // means the fall is spread over at least 20 samples.
        EXPECT_GT(after[0], before * 0.9f) << "no jump at the stop";
        EXPECT_LT(LargestStep(after), before * 0.05f) << "no jump at the stop";
        for (std::size_t i = 1; i < after.size(); ++i) ASSERT_LE(after[i], after[i - 1] + 1e-4f) << i;
        EXPECT_EQ(after[static_cast<std::size_t>(Frames(0.03f))], 0.0f) << "silent within a few milliseconds";
    }
}

// A pause in the middle of a note neither clicks at its start nor at its end: the sound fades out,
// holds silent, and fades back in where it stopped.
TEST(MixerAudioOutputBus, APauseFadesOutAndItsEndFadesBackIn) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    scene.mixer->HoldDevice(true);
    // The clip lasts 3 s and all the pulls together take a little over 0.2 s, so the silence
    // measured below cannot come from the clip running out.
    scene.mixer->Play(Level("long", 3.0f, 0.5f), 1.0f, 0, false, 1.0f);
    const float steady = 0.5f * desktop::MixerAudioOutput::HEADROOM;
    ASSERT_NEAR(Pull(*scene.mixer, 512).back(), steady, 0.002f);

    engine::AudioListener::SetPause(true);
    const std::vector<float> out = Pull(*scene.mixer, Frames(0.05f));
    // At 2 percent of the level per step, the fade needs at least 50 samples; a plain cut would be
    // a single step of 100 percent.
    EXPECT_LT(LargestStep(out), steady * 0.02f) << "no jump at the pause";
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1] + 1e-4f) << i;
    EXPECT_EQ(out[static_cast<std::size_t>(Frames(0.03f))], 0.0f) << "silent within a few milliseconds";
    EXPECT_EQ(Pull(*scene.mixer, Frames(0.1f)).back(), 0.0f) << "held while paused";

    engine::AudioListener::SetPause(false);
    const std::vector<float> back = Pull(*scene.mixer, Frames(0.05f));
    EXPECT_LT(LargestStep(back), steady * 0.02f) << "no jump at the end of the pause";
    for (std::size_t i = 1; i < back.size(); ++i) ASSERT_GE(back[i] + 1e-4f, back[i - 1]) << i;
    // The voice is back at its full level within 0.05 s, unlike the slow rise of newly started
    // music.
    EXPECT_NEAR(back.back(), steady, 0.002f);
}

TEST(MixerAudioOutputBus, OneClipTwiceOnOneSourceInOneFrameIsOneVoiceAtTheLouderVolume) {
    MixerScene scene;
    ASSERT_NE(scene.mixer, nullptr);
    scene.mixer->HoldDevice(true);
    const engine::AudioClipPtr knock = Level("knock", 1.0f, 0.5f);
    // The first request is the quieter one, so the joined voice has to be raised from 0.4 to 0.8
    // rather than keep the volume it started with.
    const engine::VoiceId a = scene.mixer->Play(knock, 0.4f, 7, false, 1.0f);
    const engine::VoiceId b = scene.mixer->Play(knock, 0.8f, 7, false, 1.0f);
    EXPECT_EQ(a, b);
    EXPECT_NEAR(scene.mixer->HeardVolume(a), 0.8f, 1e-6f);
    // Another source, or the next frame, is a voice of its own.
    EXPECT_NE(scene.mixer->Play(knock, 0.8f, 8, false, 1.0f), a);
    // Joining holds only within one frame, so after this step the same clip on source 7 starts
    // anew.
    scene.rt.Frame(0.02);
    EXPECT_NE(scene.mixer->Play(knock, 0.8f, 7, false, 1.0f), a);
    EXPECT_EQ(scene.mixer->liveVoices(), 3u);
    // The play count takes in the joined request as well: four plays were asked for, but only
    // three voices came of them.
    EXPECT_EQ(scene.mixer->PlayCount("knock"), 4u);
}
