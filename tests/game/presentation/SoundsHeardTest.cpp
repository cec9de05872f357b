// A scripted game on the real gameplay scene, listening to what reaches the audio output: a launch
// that sets off a chain of three merges (and so a coin drop), then a drop of heavy wooden cubes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Input.h"
#include "game/foundation/GamePrefs.h"
#include "game/presentation/SoundLibrary.h"
#include "game/scenes/MainSceneFixture.h"

namespace {

class SoundsHeard : public vextor_test::MainSceneFixture {
protected:
    static std::map<std::string, int> Heard() {
        std::map<std::string, int> heard;
        for (const engine::PlayedSound& p : engine::Audio::Recording()->history()) ++heard[p.clip];
        return heard;
    }
    static std::vector<Cube*> Falling() {
        std::vector<Cube*> falling;
        for (Cube* c : ActiveCubes())
            if (c->isFalling) falling.push_back(c);
        return falling;
    }

    // A 2 ahead of the waiting 2, a 4 where the merged 4 comes down and an 8 against the far wall,
    // where the merged 8 comes down: one straight launch merges three times.
    void PlayAChainAndAHeavyDrop() {
        data = WithPattern(data, {{2, 0.0f, -6.0f}, {4, 0.0f, -2.0f}, {8, 0.0f, -0.5f}});
        Load();
        ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr && ActiveCubes().size() == 4; }, 3.0));
        Run(0.5);
        Launch(*Waiting(), 0.0f);
        ASSERT_TRUE(RunUntil([] { return SomeCubeHolds(16); }, 5.0));
        Run(1.0);  // the coins appear

        engine::Input::QueueKey(engine::KeyCode::A);  // a drop of wooden heavy cubes
        Frames(2);
        ASSERT_FALSE(Falling().empty());
    }
};

TEST_F(SoundsHeard, AChainAndAHeavyDropSoundEveryClipOfPlay) {
    ASSERT_NO_FATAL_FAILURE(PlayAChainAndAHeavyDrop());
    // The first heavy cube whistles while it falls and falls silent when it lands, before the
    // whistle would have ended by itself.
    const auto& history = engine::Audio::Recording()->history();
    auto whistle = std::find_if(history.begin(), history.end(),
                                [](const engine::PlayedSound& p) { return p.clip == SoundLibrary::BOMB_FALLING; });
    ASSERT_NE(whistle, history.end());
    const engine::VoiceId voice = whistle->voice;
    Cube* heavy = Falling().front();
    ASSERT_TRUE(RunUntil([&] { return !heavy->isFalling; }, 3.0));
    EXPECT_LT(runtime.time.realtime - whistle->time, SoundLibrary::Instance().Get(SoundLibrary::BOMB_FALLING)->length());
    EXPECT_FALSE(engine::Audio::Recording()->IsVoiceLive(voice));
    Run(4.0);  // the rest of the drop

    const std::map<std::string, int> heard = Heard();
    for (const char* clip : {SoundLibrary::CUBE_SPAWN, SoundLibrary::CUBE_THROW, SoundLibrary::CUBE_COLLIDE,
                             SoundLibrary::CUBE_MATCH, SoundLibrary::COIN_PICKUP, SoundLibrary::BOMB_FALLING})
        EXPECT_TRUE(heard.count(clip)) << clip << " was not heard";
    EXPECT_EQ(heard.at(SoundLibrary::CUBE_MATCH), 3);
    EXPECT_GE(heard.at(SoundLibrary::COIN_PICKUP), 4) << "one chime per coin: 3 or 4 coins and 1 or 2 piles";
    int themes = 0;
    for (const std::string& theme : SoundLibrary::ThemeNames()) themes += heard.count(theme) ? heard.at(theme) : 0;
    EXPECT_EQ(themes, 1);
}

TEST_F(SoundsHeard, WithEffectsOffNeitherCoinsNorTheWhistleSoundButTheMusicDoes) {
    engine::Prefs::SetInt(GamePrefs::AUDIO_SOUND, 0);
    ASSERT_NO_FATAL_FAILURE(PlayAChainAndAHeavyDrop());
    Run(3.0);
    ASSERT_TRUE(engine::Log::Contains("Coin gain"));
    const std::map<std::string, int> heard = Heard();
    EXPECT_EQ(heard.count(SoundLibrary::COIN_PICKUP), 0u);
    EXPECT_EQ(heard.count(SoundLibrary::BOMB_FALLING), 0u);
    EXPECT_EQ(heard.count(SoundLibrary::CUBE_MATCH), 0u);
    EXPECT_EQ(engine::Audio::Recording()->liveLoops(), 1u);
}

}  // namespace
