/*
 * Checks audio sources by what reaches a recording output rather than by sound. The Speaker
 * fixture resets the global audio state, takes the recording output and puts one source on an
 * object; tests then play clips, step frames and inspect the recorded plays and live voices.
 * Changes to a source's volume and mute fields reach running voices at the end of a frame, so many
 * checks run one first. The last tests cover the master volume, swapping outputs, forwarding
 * between outputs and the clip's own arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

constexpr double FRAME = 0.1;

// A clip of `seconds` of silence at 1000 Hz: lengths stay easy to count in frames.
AudioClipPtr Clip(const char* name, float seconds) {
    // 0.25 s becomes 250 zero samples.
    return AudioClip::FromFloat(name, std::vector<float>(static_cast<std::size_t>(seconds * 1000.0f), 0.0f), 1000);
}

// A runtime with a fresh recording output and one source on an object.
struct Speaker {
    // Declared first because members initialise in order: the object below is created in this
    // runtime, and the source on that object.
    Runtime rt;
    RecordingAudioOutput* out = nullptr;
    GameObject& object = GameObject::Create("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    AudioClipPtr pop = Clip("pop", 0.25f);
    AudioClipPtr music = Clip("music", 2.0f);

    Speaker() {
        // Reset replaces the output, so the pointer has to be fetched after it.
        Audio::Reset();
        out = Audio::Recording();
        rt.Frame(FRAME);
    }
    // Runs before the members go, and keeps volume, pause and output changes from reaching the
    // next test.
    ~Speaker() { Audio::Reset(); }
};

}  // namespace

TEST(AudioSourceOneShot, RecordsTheClipAtSourceVolumeTimesScale) {
    Speaker s;
    s.source.volume = 0.5f;
    // 0.5 · 0.5 = 0.25; the call without a scale counts as 1 and keeps 0.5.
    s.source.PlayOneShot(s.pop, 0.5f);
    s.source.PlayOneShot(s.pop);
    const std::vector<PlayedSound> played = s.out->TakePlayed();
    ASSERT_EQ(played.size(), 2u) << "one-shots overlap";
    EXPECT_EQ(played[0].clip, "pop");
    EXPECT_FLOAT_EQ(played[0].sourceVolume, 0.25f);
    EXPECT_FLOAT_EQ(played[1].sourceVolume, 0.5f);
    EXPECT_FALSE(played[0].loop);
    EXPECT_EQ(played[0].sourceId, s.source.sourceId());
    EXPECT_TRUE(s.out->TakePlayed().empty()) << "taken once";
    // Taking the plays empties only that list; the count still sees both.
    EXPECT_EQ(s.out->CountPlayed("pop"), 2u);
    EXPECT_EQ(s.source.clip, nullptr) << "a one-shot leaves the source's own clip alone";
}

TEST(AudioSourceOneShot, NothingPlaysFromASilencedSource) {
    const struct {
        const char* name;
        std::function<void(Speaker&)> silence;
    } cases[] = {
        {"muted", [](Speaker& s) { s.source.mute = true; }},
        {"disabled", [](Speaker& s) { s.source.SetEnabled(false); }},
        {"object inactive", [](Speaker& s) { s.object.SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Speaker s;
        // Silenced before anything plays, then tried with both a one-shot and a loop.
        c.silence(s);
        s.source.PlayOneShot(s.pop);
        s.source.clip = s.music;
        s.source.loop = true;
        s.source.Play();
        s.rt.Frame(FRAME);
        EXPECT_TRUE(s.out->TakePlayed().empty());
        EXPECT_EQ(s.out->liveLoops(), 0u);
    }
    // A fresh, audible speaker, so that only the clip can be the reason for silence.
    Speaker s;
    s.source.PlayOneShot(nullptr);
    s.source.PlayOneShot(AudioClip::FromFloat("empty", {}));
    EXPECT_TRUE(s.out->TakePlayed().empty()) << "missing and empty clips are skipped";
}

TEST(AudioSourcePlay, ClipPlaysForItsLengthThenStops) {
    Speaker s;
    s.source.clip = s.music;
    s.source.Play();
    ASSERT_EQ(s.out->history().size(), 1u);
    const VoiceId voice = s.out->history().back().voice;
    // 1.9 s in, still inside the 2 s clip. The checks stay one frame clear of 2.0 on both sides,
    // where rounding could decide either way.
    s.rt.Frames(19, FRAME);
    EXPECT_TRUE(s.source.isPlaying());
    EXPECT_TRUE(s.out->IsVoiceLive(voice));
    s.rt.Frames(2, FRAME);
    EXPECT_FALSE(s.source.isPlaying()) << "2 s clip over after 2.1 s";
    EXPECT_FALSE(s.out->IsVoiceLive(voice));
}

TEST(AudioSourcePlay, PlayRestartsAndStopEndsLoopAndOneShots) {
    Speaker s;
    s.source.clip = s.music;
    s.source.loop = true;
    s.source.Play();
    s.source.Play();  // restart, not a second voice
    s.source.PlayOneShot(s.pop);
    EXPECT_EQ(s.out->liveLoops(), 1u);
    // 10 s is five times the clip's length, so a voice that did not loop would be long gone.
    s.rt.Frames(100, FRAME);
    EXPECT_TRUE(s.source.isPlaying()) << "a loop runs until stopped";
    // Entry 0 is the first Play, which the restart ended; entry 1 is the loop now running.
    const VoiceId loopVoice = s.out->history()[1].voice;
    EXPECT_TRUE(s.out->IsVoiceLive(loopVoice));

    // The earlier one-shot lasted 0.25 s and is over, so a new one is needed to show that Stop
    // ends those too.
    s.source.PlayOneShot(s.pop);
    const VoiceId shot = s.out->history().back().voice;
    s.source.Stop();
    EXPECT_FALSE(s.source.isPlaying());
    EXPECT_FALSE(s.out->IsVoiceLive(loopVoice));
    EXPECT_FALSE(s.out->IsVoiceLive(shot));
    EXPECT_EQ(s.out->liveLoops(), 0u);
}

TEST(AudioSourcePlay, DeactivatingOrDestroyingTheSourceStopsItsMusic) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Speaker s;
        s.source.clip = s.music;
        s.source.loop = true;
        s.source.Play();
        ASSERT_EQ(s.out->liveLoops(), 1u);
        if (destroy)
            Destroy(&s.object);
        else
            s.object.SetActive(false);
        // Gives the destruction or deactivation a full frame to take effect before the loops are
        // counted.
        s.rt.Frame(FRAME);
        EXPECT_EQ(s.out->liveLoops(), 0u);
    }
}

TEST(AudioSourceVolume, ChangesReachPlayingVoicesAtTheEndOfTheFrame) {
    Speaker s;
    s.source.clip = s.music;
    s.source.loop = true;
    s.source.Play();
    const VoiceId voice = s.out->history().back().voice;
    s.source.volume = 0.3f;
    // Volume is a plain field, so writing it tells the output nothing until the frame ends.
    EXPECT_FLOAT_EQ(s.out->VoiceVolume(voice), 1.0f);
    s.rt.Frame(FRAME);
    EXPECT_FLOAT_EQ(s.out->VoiceVolume(voice), 0.3f);
    s.source.mute = true;
    s.rt.Frame(FRAME);
    // Queried through the same voice id: muting turns a running voice down to 0.
    EXPECT_FLOAT_EQ(s.out->VoiceVolume(voice), 0.0f) << "muting silences what already plays";
}

TEST(AudioSourceVolume, UnmutingAMutedLoopStartsItForReal) {
    Speaker s;
    s.source.clip = s.music;
    s.source.loop = true;
    s.source.mute = true;
    s.source.Play();
    s.rt.Frame(FRAME);
    // A muted Play is remembered as playing although no voice was started, which is what lets
    // unmuting begin it later.
    EXPECT_TRUE(s.source.isPlaying());
    EXPECT_EQ(s.out->liveLoops(), 0u);
    s.source.mute = false;
    s.rt.Frame(FRAME);
    EXPECT_EQ(s.out->liveLoops(), 1u);
    // One record in total: the muted Play left none.
    EXPECT_EQ(s.out->CountPlayed("music"), 1u);
}

TEST(AudioSourcePlay, PlayOnAwakeWaitsForTheEndOfTheFrame) {
    Speaker s;
    GameObject& coin = GameObject::Create("Coin");
    AudioSource& src = coin.AddComponent<AudioSource>();
    src.clip = s.pop;
    src.playOnAwake = true;  // set after OnEnable ran: no play this time
    s.rt.Frame(FRAME);
    EXPECT_EQ(s.out->CountPlayed("pop"), 0u);
    coin.SetActive(false);
    // Switching the object off and on runs OnEnable again, this time with playOnAwake already set.
    coin.SetActive(true);
    src.mute = true;  // a sibling's OnEnable muting it in the same frame
    s.rt.Frame(FRAME);
    EXPECT_EQ(s.out->CountPlayed("pop"), 0u);
    src.mute = false;
    coin.SetActive(false);
    coin.SetActive(true);
    s.rt.Frame(FRAME);
    // Exactly one play: the request made while muted was not kept and added to this one.
    EXPECT_EQ(s.out->CountPlayed("pop"), 1u);
}

TEST(AudioListener, MasterVolumeScalesWhatIsHeardAndIsClamped) {
    Speaker s;
    const struct {
        // Out-of-range values clamp to 0..1 and NaN becomes 0. The last row leaves the master at
        // 0.25 for the play below.
        float set, expected;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
    for (auto c : cases) {
        AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(s.out->masterVolume(), c.expected);
    }
    s.source.volume = 0.8f;
    s.source.PlayOneShot(s.pop);
    const PlayedSound played = s.out->TakePlayed().back();
    EXPECT_FLOAT_EQ(played.sourceVolume, 0.8f);
    // 0.8 · 0.25 = 0.2: volume includes the master, while sourceVolume leaves it out.
    EXPECT_FLOAT_EQ(played.volume, 0.2f);
}

TEST(AudioListener, ANewOutputTakesOverVolumeAndPause) {
    Speaker s;
    AudioListener::SetVolume(0.4f);
    AudioListener::SetPause(true);
    // The test's own share keeps this output alive after Reset, so its address cannot be reused
    // and the final pointer comparison means something.
    auto next = std::make_shared<RecordingAudioOutput>();
    Audio::SetOutput(next);
    // Both settings were made before this output was installed, so SetOutput has to hand them
    // over.
    EXPECT_FLOAT_EQ(next->masterVolume(), 0.4f);
    EXPECT_TRUE(next->paused());
    s.source.PlayOneShot(s.pop);
    // A paused output still records the play.
    EXPECT_EQ(next->CountPlayed("pop"), 1u);
    Audio::Reset();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_NE(Audio::Recording(), next.get());
}

TEST(RecordingAudioOutput, ForwardsEveryCallToTheNextOutput) {
    Runtime rt;
    auto inner = std::make_shared<RecordingAudioOutput>();
    RecordingAudioOutput outer(inner);
    const AudioClipPtr clip = Clip("beep", 1.0f);
    const VoiceId v = outer.Play(clip, 0.7f, 3, true, 1.0f);
    ASSERT_NE(v, NO_VOICE);
    ASSERT_EQ(inner->history().size(), 1u);
    // The two outputs number their voices separately, so the inner id is read from the inner
    // history rather than assumed equal to v.
    const VoiceId forwarded = inner->history().back().voice;
    outer.SetVoiceVolume(v, 0.2f);
    EXPECT_FLOAT_EQ(inner->VoiceVolume(forwarded), 0.2f);
    outer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(inner->masterVolume(), 0.5f);
    outer.Stop(v);
    EXPECT_FALSE(inner->IsVoiceLive(forwarded));
    outer.Stop(12345);  // unknown voices are ignored
}

TEST(AudioClip, FloatSamplesAreClampedAndBrokenOnesSilenced) {
    const AudioClipPtr clip = AudioClip::FromFloat("c", {0.0f, 1.0f, -2.0f, std::nanf(""), 0.5f}, 10, 1);
    // Scaling is by 32767 on both sides, so -2 clamps to -1 and gives -32767, not -32768. 0.5
    // gives 16383.5, which rounds to 16384.
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{0, 32767, -32767, 0, 16384}));
    // Five mono samples at 10 Hz.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    AudioClip broken;
    broken.sampleRate = 0;
    broken.samples = {1, 2};
    // A zero sample rate must give length 0, not a division by zero; zero channels likewise give
    // no frames.
    EXPECT_EQ(broken.length(), 0.0f);
    broken.channels = 0;
    EXPECT_EQ(broken.frames(), 0u);
}
