/*
 * Checks an output that takes calls before a sound device exists and hands them on once one is
 * there. Before the opening, calls can only be held: loops get an id at once, and volume, pause
 * and stop requests are kept against it. StartOpening runs the opener, WaitOpened blocks until its
 * result is in, and Poll then reports true whether or not a device came. A RecordingAudioOutput
 * plays the device, so its history shows what was passed on.
 */
#include "desktop/audio/DeferredAudioOutput.h"

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Log.h"

namespace {

using desktop::DeferredAudioOutput;

engine::AudioClipPtr Clip(const char* name) {
    return engine::AudioClip::FromFloat(name, std::vector<float>(4410, 0.25f));
}

// A recording output stands for the device; the opener hands it over as the mixer's would be.
DeferredAudioOutput::Opener OpensOnto(std::shared_ptr<engine::RecordingAudioOutput> device) {
    // The lambda holds its own share of the device, so the device lives as long as the opener
    // does.
    return [device] { return DeferredAudioOutput::Opened{device, engine::LogLevel::Info, "audio: test device"}; };
}

TEST(DeferredAudioOutput, MusicAskedForBeforeTheDeviceStartsOnItWithWhatWasSetMeanwhile) {
    DeferredAudioOutput out;
    out.SetMasterVolume(0.5f);
    out.SetPaused(true);
    const engine::VoiceId music = out.Play(Clip("theme"), 0.8f, 7, true, 1.0f);
    const engine::VoiceId stopped = out.Play(Clip("other theme"), 1.0f, 8, true, 1.0f);
    EXPECT_NE(music, engine::NO_VOICE);
    EXPECT_NE(stopped, engine::NO_VOICE);
    EXPECT_NE(music, stopped);
    out.SetVoiceVolume(music, 0.3f);
    out.Stop(stopped);
    // A one-shot would be over by the time a device opens.
    EXPECT_EQ(out.Play(Clip("pop"), 1.0f, 9, false, 1.0f), engine::NO_VOICE);

    auto device = std::make_shared<engine::RecordingAudioOutput>();
    engine::Log::Clear();
    out.StartOpening(OpensOnto(device));
    out.WaitOpened();
    ASSERT_EQ(out.device(), device.get());
    EXPECT_TRUE(out.Poll());
    EXPECT_TRUE(engine::Log::Contains("audio: test device"));

    const std::vector<engine::PlayedSound> played = device->TakePlayed();
    // Three plays were asked for and one arrives: "other theme" was stopped while waiting and
    // "pop" was refused. The volume is the later 0.3, not the 0.8 given to Play.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "theme");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].sourceId, 7u);
    EXPECT_FLOAT_EQ(played[0].sourceVolume, 0.3f);
    EXPECT_FLOAT_EQ(device->masterVolume(), 0.5f);
    EXPECT_TRUE(device->paused());

    // The early voice's id still reaches its voice on the device.
    ASSERT_EQ(device->liveLoops(), 1u);
    // This id was given out before the device had any voice, so it has to be translated; the
    // device itself is asked by its own id.
    out.SetVoiceVolume(music, 0.6f);
    EXPECT_FLOAT_EQ(device->VoiceVolume(played[0].voice), 0.6f);
    out.Stop(music);
    EXPECT_EQ(device->liveLoops(), 0u);
}

TEST(DeferredAudioOutput, OnceOpenEveryPlayGoesToTheDeviceUnderItsOwnId) {
    DeferredAudioOutput out;
    auto device = std::make_shared<engine::RecordingAudioOutput>();
    out.StartOpening(OpensOnto(device));
    out.WaitOpened();
    const engine::VoiceId shot = out.Play(Clip("pop"), 1.0f, 1, false, 1.0f);
    const engine::VoiceId loop = out.Play(Clip("theme"), 1.0f, 2, true, 1.0f);
    ASSERT_EQ(device->history().size(), 2u);
    EXPECT_EQ(shot, device->history()[0].voice);
    EXPECT_EQ(loop, device->history()[1].voice);
    out.Stop(loop);
    EXPECT_EQ(device->liveLoops(), 0u);
    EXPECT_EQ(out.Play(nullptr, 1.0f, 3, false, 1.0f), engine::NO_VOICE);
}

TEST(DeferredAudioOutput, WithoutADeviceItStaysSilentAndSaysSo) {
    DeferredAudioOutput out;
    const engine::VoiceId music = out.Play(Clip("theme"), 1.0f, 1, true, 1.0f);
    // No opening has been started, so there is no outcome to report yet.
    EXPECT_FALSE(out.Poll());
    engine::Log::Clear();
    out.StartOpening([] { return DeferredAudioOutput::Opened{nullptr, engine::LogLevel::Warn, "audio: no audio device"}; });
    out.WaitOpened();
    EXPECT_TRUE(out.Poll());
    EXPECT_EQ(out.device(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("audio: no audio device"));
    // Nothing is kept for a device that will not come.
    EXPECT_EQ(out.Play(Clip("theme"), 1.0f, 1, true, 1.0f), engine::NO_VOICE);
    // The id of the early loop may still be used after the failed opening; both calls only have to
    // return.
    out.Stop(music);
    out.SetVoiceVolume(music, 0.5f);
}

}  // namespace
