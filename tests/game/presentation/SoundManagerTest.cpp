/*
 * Drives SoundManager and SoundButton headlessly: preferences live in memory, sounds land in a
 * recording output, and a test steps frames by hand to see what was played. The tests share one
 * pattern, which is to store the switches first, then build the objects, run a frame so they
 * start, act, and read back the recording. SoundManager's effects and music switches and
 * SoundButton's volume switch are separate stored values. Preferences, the audio output and the
 * log are global, so the scene struct or the test body reopens or resets the first two before it
 * creates objects.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/GamePrefs.h"
#include "game/presentation/SoundButton.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"

namespace {

// An in-memory store, a fresh recording output and a sound manager with the library's clips.
struct SoundScene {
    engine::Runtime rt;
    SoundManager* manager = nullptr;
    engine::AudioSource* source = nullptr;

    // Clears the global state only and creates no objects, so that a test can store switches
    // between constructing the scene and calling Build.
    SoundScene() {
        engine::Prefs::OpenInMemory();
        engine::Audio::Reset();
    }

    // The references and clips are in place before the frame runs, because that first frame starts
    // the components. A switch stored later than this is not seen at start-up.
    void Build() {
        engine::GameObject& o = engine::GameObject::Create("SoundManager");
        source = &o.AddComponent<engine::AudioSource>();
        manager = &o.AddComponent<SoundManager>();
        manager->uiAudioSource = source;
        manager->LoadClips();
        rt.Frame(0.02);
    }

    // Steps one frame before reading, then takes the recorded sounds out of the output. A second
    // call therefore reports only what began since the first, which lets the tests tell "played
    // once" from "played again".
    std::vector<engine::PlayedSound> Played() {
        rt.Frame(0.02);
        return engine::Audio::Recording()->TakePlayed();
    }
};

using OneShot = void (SoundManager::*)();

}  // namespace

// The in-memory store begins empty, so neither switch has a key here and the defaults alone decide
// the answer.
TEST(SoundManagerSwitches, AbsentSwitchesReadAsOn) {
    SoundScene scene;
    scene.Build();
    EXPECT_EQ(SoundManager::instance, scene.manager);
    EXPECT_TRUE(scene.manager->SoundToogle());
    EXPECT_TRUE(scene.manager->MusicToogle());
    EXPECT_TRUE(scene.source->enabled());
}

TEST(SoundManagerSwitches, MusicOffDisablesTheSourceWhenRead) {
    SoundScene scene;
    // Stored before Build, so the source is already disabled once the first frame has run.
    engine::Prefs::SetInt(GamePrefs::AUDIO_MUSIC, 0);
    scene.Build();
    EXPECT_FALSE(scene.source->enabled());
    // Writing only stores; the source follows at the next read.
    scene.manager->SetMusicToogle(true);
    EXPECT_FALSE(scene.source->enabled());
    // Reading the switch has a side effect: it brings the source's enabled flag into line. The
    // check before this line must come first, since the source would already be enabled after it.
    EXPECT_TRUE(scene.manager->MusicToogle());
    EXPECT_TRUE(scene.source->enabled());
}

TEST(SoundManagerOneShots, EachPlaysItsClipOnlyWhileEffectsAreOn) {
    struct Case {
        OneShot play;
        const char* clip;
    };
    const Case cases[] = {
        {&SoundManager::PlayWind, SoundLibrary::WIND},
        {&SoundManager::PlayCoins, SoundLibrary::COINS},
        {&SoundManager::PlayWinTournament, SoundLibrary::WIN_TOURNAMENT},
        {&SoundManager::PlayLooseTournament, SoundLibrary::LOOSE_TOURNAMENT},
        {&SoundManager::PlayWoosh, SoundLibrary::WHOOSH},
        {&SoundManager::PlayArchivment, SoundLibrary::UNLOCK_ARCHIVMENT},
        {&SoundManager::PlayExplotion, SoundLibrary::EXPLOTION},
        {&SoundManager::PlayButtonTapSound, SoundLibrary::BUTTON_TAP},
        {&SoundManager::PlayPanelSlideSound, SoundLibrary::PANEL_TWEEN},
    };
    SoundScene scene;
    scene.Build();
    // Empties the recording of anything start-up played, so that the count of one below belongs to
    // the effect alone.
    scene.Played();
    for (const Case& c : cases) {
        // Needed on every turn, because the previous case ended with effects switched off.
        scene.manager->SetSoundToogle(true);
        (scene.manager->*c.play)();
        std::vector<engine::PlayedSound> played = scene.Played();
        ASSERT_EQ(played.size(), 1u) << c.clip;
        EXPECT_EQ(played[0].clip, c.clip);
        EXPECT_EQ(played[0].sourceId, scene.source->sourceId());

        scene.manager->SetSoundToogle(false);
        (scene.manager->*c.play)();
        // Silence here is meaningful because the same call has just produced exactly one sound
        // with the switch on.
        EXPECT_TRUE(scene.Played().empty()) << c.clip;
    }
}

TEST(SoundManagerOneShots, EffectsOffLeavesTheMusicPlaying) {
    SoundScene scene;
    // Only the effects switch is stored as 0. The music switch stays absent, which reads as on, so
    // the theme may play.
    engine::Prefs::SetInt(GamePrefs::AUDIO_SOUND, 0);
    scene.Build();
    scene.manager->SetTheme();
    scene.manager->PlayCoins();
    std::vector<engine::PlayedSound> played = scene.Played();
    // Both a theme and the coins were asked for, so a single entry means one was held back. The
    // loop flag checked next shows that the theme is the one that got through.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].loop);
    EXPECT_TRUE(scene.source->isPlaying());
    EXPECT_TRUE(engine::Log::Contains("SetTheme"));
}

TEST(SoundManagerTheme, PicksAThemeFromTheListAndLoopsIt) {
    SoundScene scene;
    scene.Build();
    ASSERT_FALSE(scene.manager->mainTheme.empty());
    scene.manager->SetTheme();
    ASSERT_TRUE(scene.source->clip);
    bool listed = false;
    // Any listed theme is accepted, so the test does not depend on which one SetTheme picks.
    for (const engine::AudioClipPtr& theme : scene.manager->mainTheme) listed = listed || theme == scene.source->clip;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(scene.source->loop);
}

TEST(SoundManagerTheme, NoThemesIsLoggedNotFatal) {
    SoundScene scene;
    scene.Build();
    // Emptied after Build, because LoadClips fills the list and would undo an earlier clear.
    scene.manager->mainTheme.clear();
    scene.manager->SetTheme();
    EXPECT_FALSE(scene.source->isPlaying());
    EXPECT_TRUE(engine::Log::Contains("no theme"));
}

TEST(SoundButtonVolume, StoredSwitchSetsVolumeAndPictures) {
    struct Case {
        bool stored;
        int value;
        float volume;
    };
    // Only a stored 1 or an absent key means full volume. A stored 2 gives 0.0 just as 0 does, so
    // the value is compared with 1 and not treated as a truth value. In the first case nothing is
    // written and its 1 serves only the failure message.
    const Case cases[] = {{false, 1, 1.0f}, {true, 1, 1.0f}, {true, 0, 0.0f}, {true, 2, 0.0f}};
    for (const Case& c : cases) {
        // Each case gets its own runtime, store and audio state, so neither a volume nor a stored
        // switch carries over from the case before.
        engine::Runtime rt;
        engine::Prefs::OpenInMemory();
        engine::Audio::Reset();
        if (c.stored) engine::Prefs::SetInt(GamePrefs::SOUND, c.value);
        rt.BeginConstruction();  // as a scene build: Awake after the references are set
        engine::GameObject& on = engine::GameObject::Create("On");
        engine::GameObject& off = engine::GameObject::Create("Off");
        engine::GameObject& b = engine::GameObject::Create("SoundButton");
        SoundButton& button = b.AddComponent<SoundButton>();
        button.soundOnObject = &on;
        button.soundOffObject = &off;
        rt.EndConstruction();
        rt.Frame(0.02);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume) << c.value;
        // Exactly one picture shows: "On" at volume 1.0 and "Off" at 0.0.
        EXPECT_EQ(on.activeSelf(), c.volume > 0.0f);
        EXPECT_EQ(off.activeSelf(), c.volume == 0.0f);
    }
}

// Starting from 2, which is heard as off, the first press stores 1 and the second stores 0. The
// press thus maps 1 to 0 and the tested other value to 1, where an arithmetic flip such as 1 - 2
// would store -1.
TEST(SoundButtonVolume, PressFlipsAnyOtherValueToOn) {
    engine::Runtime rt;
    engine::Prefs::OpenInMemory();
    engine::Audio::Reset();
    engine::Prefs::SetInt(GamePrefs::SOUND, 2);
    // No picture objects are assigned to this button, so the test also covers starting and
    // pressing without them.
    engine::GameObject& b = engine::GameObject::Create("SoundButton");
    SoundButton& button = b.AddComponent<SoundButton>();
    rt.Frame(0.02);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    button.SetSoundStatus();
    // The fallback of -1 is a value the button does not store in this test, so a missing key
    // cannot pass for a stored 0 or 1.
    EXPECT_EQ(engine::Prefs::GetInt(GamePrefs::SOUND, -1), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    button.SetSoundStatus();
    EXPECT_EQ(engine::Prefs::GetInt(GamePrefs::SOUND, -1), 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST(SoundManagerSwitches, TogglesShowTheStoredSwitchesWhenTheSceneStarts) {
    struct Case {
        int music, effects;
    };
    // All four combinations are run, so a manager that mixed up the two switches would fail on the
    // unequal pairs.
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        engine::Runtime rt;
        engine::Prefs::OpenInMemory();
        engine::Audio::Reset();
        engine::Prefs::SetInt(GamePrefs::AUDIO_MUSIC, c.music);
        engine::Prefs::SetInt(GamePrefs::AUDIO_SOUND, c.effects);
        engine::GameObject& o = engine::GameObject::Create("SoundManager");
        auto& manager = o.AddComponent<SoundManager>();
        auto& musicToggle = engine::GameObject::Create("MusicToggle").AddComponent<engine::Toggle>();
        auto& soundToggle = engine::GameObject::Create("SoundToggle").AddComponent<engine::Toggle>();
        // Each toggle starts at the opposite of its stored switch, so it can pass only if the
        // manager sets it. With music stored as 0 the toggle starts on and must end off. The
        // silent setter keeps this preparation from notifying listeners.
        musicToggle.SetIsOnWithoutNotify(!c.music);
        soundToggle.SetIsOnWithoutNotify(!c.effects);
        // Assigned before the first frame, which is when the manager copies the stored switches to
        // the toggles.
        manager.musicToogle = &musicToggle;
        manager.soundToogle = &soundToggle;
        rt.Frame(0.02);
        EXPECT_EQ(musicToggle.isOn(), c.music != 0);
        EXPECT_EQ(soundToggle.isOn(), c.effects != 0);
    }
}

// On screen the themes are made on a worker: a game that starts before its theme is made plays
// on without it and the theme comes in once it is there.
TEST(SoundManagerTheme, AThemeStillBeingMadeStartsOnTheFrameAfterItIsMade) {
    // Build is not used here, because the manager must be given its own library before LoadClips
    // runs.
    SoundScene scene;
    // A separate library whose worker has not been started, which holds the themes back until the
    // test lets them be made.
    SoundLibrary library;
    library.SetThemesWithoutWaiting(true);
    engine::GameObject& o = engine::GameObject::Create("SoundManager");
    scene.source = &o.AddComponent<engine::AudioSource>();
    scene.manager = &o.AddComponent<SoundManager>();
    scene.manager->uiAudioSource = scene.source;
    scene.manager->library = &library;
    scene.manager->LoadClips();
    scene.rt.Frame(0.02);

    scene.manager->SetTheme();
    EXPECT_TRUE(engine::Log::Contains("SetTheme"));
    // Each Played call steps a frame, so the manager gets five chances to start a theme that is
    // not there yet.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(scene.Played().empty()) << "nothing waits, nothing plays yet";
    EXPECT_FALSE(scene.source->isPlaying());

    library.StartWorker();
    // Returns once the themes are made, so the single frame that follows is enough for the manager
    // to find its theme and start it.
    const std::vector<engine::AudioClipPtr> themes = library.Themes();  // the test waits, not the game
    const std::vector<engine::PlayedSound> played = scene.Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].loop);
    // The recording holds clip names, so the sound is matched to a theme by name.
    EXPECT_TRUE(std::find_if(themes.begin(), themes.end(), [&](const auto& t) { return t->name == played[0].clip; }) !=
                themes.end());
    EXPECT_TRUE(scene.Played().empty()) << "started once";
}
