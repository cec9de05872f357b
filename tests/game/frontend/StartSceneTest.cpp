/*
 * Plays the start scene and the screens it leads to or comes from: splash, home, gameplay and the
 * legal dialogs. Most tests load a scene, run a frame, click by object path and then compare what
 * the click left behind: preferences, the snapshot file, the game mode and the scene reached.
 * Preferences and the snapshot outlive a scene load, so several tests load twice to tell stored
 * state from scene state. The rain tests count live cubes over long runs, and the last two tests
 * check the legal texts and their measured height without a scene.
 */
#include "game/frontend/StartSceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Input.h"
#include "engine/store/Files.h"
#include "engine/store/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/frontend/DecorCube.h"
#include "game/frontend/FrontendSceneFixture.h"
#include "game/frontend/PrivacyPolicyTool.h"
#include "game/frontend/UiCanvas_PrivacyPolicy.h"
#include "game/progression/KestroTool.h"
#include "game/progression/TournamentManager.h"
#include "game/play/StorageManager.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/SplashScene.h"

namespace {

using engine::Prefs;
using GameMode = GameConstants::GAME_MODE;

class StartScreen : public vextor_test::FrontendSceneFixture {
protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        // A day already claimed, so the sign-in prompt stays out of the way.
        SetClock("2027-01-05T09:00:00");
        // An hour before the clock set above and on the same date, so the result does not depend
        // on the day the test runs.
        Prefs::SetString("lastDay", "2027-01-05T08:00:00");
    }
    StartSceneManager& Manager() { return *Object("StartSceneManager").GetComponent<StartSceneManager>(); }
    int DecorCubes() {
        int n = 0;
        // Destroyed objects can still be in the list, so they are skipped; otherwise cubes already
        // gone would count towards the bound.
        for (const auto& o : runtime.objects())
            if (!o->isDestroyed() && o->GetComponent<DecorCube>()) ++n;
        return n;
    }
    std::filesystem::path Snapshot() const { return dataFolder / StorageManager::FILE_NAME; }
};

TEST_F(StartScreen, ShowsTheBestNormalScoreAndTheStoredSwitches) {
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/ScoreText"), "最高分: 0");
    Prefs::SetInt(GamePrefs::HIGHSCORE, 8192);
    Prefs::SetInt(GamePrefs::AUDIO_MUSIC, 0);
    // The values changed while the scene was up, so it is loaded again to make the label and the
    // switches read them.
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/ScoreText"), "最高分: 8192");
    EXPECT_FALSE(Object("Canvas/SettingPanel/Card/MusicToggle").GetComponent<engine::Toggle>()->isOn());
    EXPECT_TRUE(Object("Canvas/SettingPanel/Card/SoundToggle").GetComponent<engine::Toggle>()->isOn());
    EXPECT_FALSE(Click("Canvas/SettingPanel/Card/SoundToggle")) << "the switches live in the settings dialog";
    ASSERT_TRUE(Click("Canvas/SettingsButton"));
    ASSERT_TRUE(Click("Canvas/SettingPanel/Card/SoundToggle"));
    // The fallback is 1, so a switch that stored nothing fails this check instead of passing as
    // off.
    EXPECT_EQ(Prefs::GetInt(GamePrefs::AUDIO_SOUND, 1), 0);
    EXPECT_FALSE(Shown("Canvas/BlurPanel")) << "Android only";
}

TEST_F(StartScreen, ModeButtonsChooseTheModeEmptyTheSnapshotAndEnterTheGame) {
    for (auto [button, mode] : {std::pair{"Canvas/NormalButton", GameMode::NORMAL}, {"Canvas/ArcadeButton", GameMode::ARCADE}}) {
        SCOPED_TRACE(button);
        Load(GameScenes::MAIN_SCENE_START);
        Frames(1);
        // Something is left behind on purpose, a saved cube and an unlocked achievement, so that
        // clearing them can be seen. Both are set again for each button.
        engine::Files::WriteAllTextAtomic(Snapshot(), R"([{"value":8}])");
        KestroTool::UnLockAchievement64();
        ASSERT_TRUE(Click(button));
        EXPECT_EQ(GameConstants::gameMode(), mode);
        // The fallback "?" tells a missing file from an empty one: the file has to exist and hold
        // nothing. It is read before any further frame runs, so the click itself must have emptied
        // it.
        EXPECT_EQ(engine::Files::ReadAllText(Snapshot()).value_or("?"), "") << "emptied before the game loads";
        EXPECT_FALSE(KestroTool::IsUnlockAchievement64());
        EXPECT_TRUE(RunUntilScene(GameScenes::GAMEPLAY_SCENE_MAIN));
    }
}

TEST_F(StartScreen, AStartedTournamentEmptiesTheSnapshotAndEntersTheGame) {
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    engine::Files::WriteAllTextAtomic(Snapshot(), R"([{"value":8}])");
    ASSERT_NE(TournamentManager::instance, nullptr);
    // Called on the manager directly, with no button between, so the start scene has to react to
    // the tournament starting by itself.
    TournamentManager::instance->StartTournament();
    EXPECT_EQ(GameConstants::gameMode(), GameMode::TOURNAMENT);
    EXPECT_EQ(engine::Files::ReadAllText(Snapshot()).value_or("?"), "") << "emptied before the game loads";
    EXPECT_TRUE(RunUntilScene(GameScenes::GAMEPLAY_SCENE_MAIN));
}

TEST_F(StartScreen, TheDecorativeRainStaysBoundedOverAnHour) {
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    const std::size_t objectsAtStart = runtime.objects().size();
    int most = 0;
    std::size_t mostObjects = 0;
    // Whole minutes of game time in frames of 0.1 s (five physics steps each).
    for (int minute = 0; minute < 60; ++minute) {
        // 600 frames of 0.1 s make one minute, and 60 rounds make the hour. Counts are taken once
        // a minute, which is enough to show cubes that pile up.
        runtime.Frames(600, 0.1);
        most = std::max(most, DecorCubes());
        mostObjects = std::max(mostObjects, runtime.objects().size());
    }
    // Without this the upper bounds below would also hold for a scene in which no rain falls.
    EXPECT_GT(Manager().decorativeSequences(), 0);
    EXPECT_LE(most, 12) << "only the cubes still falling through the view";
    // Twelve cubes of five objects allow 60 objects above the count taken after the first frame.
    EXPECT_LE(mostObjects, objectsAtStart + 12 * 5) << "each cube is five objects at most";
}

TEST_F(StartScreen, EveryDecorativeSequenceAddsItsOwnCubes) {
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    // The scene starts one sequence by itself; the Space key adds the second and the direct call
    // the third.
    EXPECT_EQ(Manager().decorativeSequences(), 1);
    engine::Input::QueueKey(engine::KeyCode::Space);
    Frames(1);
    EXPECT_EQ(Manager().decorativeSequences(), 2);
    Manager().SpawnCubeArcade();
    EXPECT_EQ(Manager().decorativeSequences(), 3);
    EXPECT_GE(DecorCubes(), 3) << "each sequence places its first cube at once";
}

TEST_F(StartScreen, WithoutSpawnPointsTheRainStopsQuietly) {
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    engine::Destroy(&Object("SpawnPoints"));
    runtime.Frames(600, 0.1);  // the running sequence wakes up to no points
    // Taken after the minute has passed and with no frame run before the comparison below, so a
    // difference could come only from the call in between.
    const int cubes = DecorCubes();
    Manager().SpawnCubeArcade();
    // Still the one sequence from the load: a call that finds no points is not counted.
    EXPECT_EQ(Manager().decorativeSequences(), 1);
    EXPECT_TRUE(engine::Log::Contains("no spawn points"));
    EXPECT_EQ(DecorCubes(), cubes);
}

TEST_F(StartScreen, TheSplashFadesIntoTheStartAndGrantsTheFirstLaunchStockOnce) {
    Load(SplashScene::NAME);
    Frames(1);
    EXPECT_EQ(KestroTool::Coins(), 0);
    EXPECT_EQ((std::vector<int>{KestroTool::GetBomb(), KestroTool::GetHearth(), KestroTool::GetTornado()}),
              (std::vector<int>{3, 3, 2}));
    EXPECT_TRUE(RunUntilScene(GameScenes::MAIN_SCENE_START, 3.0));
    EXPECT_NE(runtime.FindByPath("FirstIn"), nullptr) << "the start-up object lives on";

    // Both stocks are moved off their first-launch values, coins to 40 and bombs from 3 to 2. A
    // second grant would show whether it added to the stock or set it afresh.
    KestroTool::GetCoins(40);
    KestroTool::AddBomb(-1);
    Load(SplashScene::NAME);
    Frames(1);
    EXPECT_EQ(KestroTool::Coins(), 40) << "a second start-up in the run grants nothing";
    EXPECT_EQ(KestroTool::GetBomb(), 2);
}

TEST_F(StartScreen, TheHomeScreenStartsTheGameByItsOtherName) {
    Prefs::SetInt(GamePrefs::HIGHSCORE, 512);
    Load(HomeScene::NAME);
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/HighScoreText"), "512");
    // The second load gives the scene the chance to make another host object beside the one kept
    // from the first, which the count below would reveal.
    Load(HomeScene::NAME);
    Frames(1);
    int admob = 0;
    for (const auto& o : runtime.objects())
        if (!o->isDestroyed() && o->CompareTag("admob")) ++admob;
    EXPECT_EQ(admob, 1) << "one advertisement host object, kept across loads";
    ASSERT_TRUE(Click("Canvas/StartButton"));
    EXPECT_TRUE(RunUntilScene(GameScenes::GAMEPLAY_SCENE_NAME));
    // The scene was reached under its other name, so an object from the gameplay scene proves that
    // both names lead to the same place.
    EXPECT_NE(runtime.FindByPath("CubeSpawnController"), nullptr) << "the gameplay scene";
}

TEST_F(StartScreen, TheGameplaySceneGoesHomeToTheStart) {
    Load(GameScenes::GAMEPLAY_SCENE_MAIN);
    Frames(2);
    // Switched on by hand, so the button can be clicked without playing a game to its end.
    Object("Canvas/GameOver").SetActive(true);
    ASSERT_TRUE(Click("Canvas/GameOver/Card/HomeButton"));
    EXPECT_TRUE(RunUntilScene(GameScenes::MAIN_SCENE_START));
}

TEST_F(StartScreen, ThePrivacyDialogScrollsOverTheWholeTextAndClosesOnce) {
    PrivacyPolicyTool::Reset();
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/PrivacyPolicyPanel"));
    ASSERT_TRUE(Click("Canvas/PrivacyPolicyButton"));
    ASSERT_TRUE(Click("Canvas/PrivacyPolicyButton")) << "a second opening while shown changes nothing";
    ASSERT_TRUE(Shown("Canvas/PrivacyPolicyPanel"));
    const std::string label = "Canvas/PrivacyPolicyPanel/Card/Scroll/Content/" + std::string(UiCanvas_PrivacyPolicy::CONTENT);
    const std::string& text = TextOf(label);
    EXPECT_NE(text.find("不会把任何信息发送到你的设备之外"), std::string::npos);
    EXPECT_NE(text.find("删除"), std::string::npos);
    const float height = engine::RectTransform::Of(Object(label)).sizeDelta.y;
    EXPECT_EQ(height, static_cast<float>(PrivacyPolicyTool::PrivacyPolicyHeight));
    // The scrolled area is as tall as the label, so scrolling ends where the text area ends.
    EXPECT_EQ(engine::RectTransform::Of(Object("Canvas/PrivacyPolicyPanel/Card/Scroll/Content")).sizeDelta.y, height);
    // Every line of the text, wrapped at the label's width, fits in the area.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    // Counts the breaks written in the text and not those added by wrapping, so it is a lower
    // bound. Wrapping is covered by the TextHeight test below.
    EXPECT_GT(height, static_cast<float>(lines * PrivacyPolicyTool::FONT_SIZE));
    EXPECT_GT(height, 940.0f) << "taller than the view, so it scrolls";

    ASSERT_TRUE(Click("Canvas/PrivacyPolicyPanel/Card/CloseButton_PrivacyPolicy"));
    // One click closes it although the opening button was pressed twice, so the second press
    // stacked nothing on top.
    EXPECT_FALSE(Shown("Canvas/PrivacyPolicyPanel"));
    ASSERT_TRUE(Click("Canvas/UserAgreementButton"));
    EXPECT_NE(TextOf("Canvas/UserAgreementPanel/Card/Scroll/Content/UserContent_UserAgreement").find("用户协议"),
              std::string::npos);
}

// The legal texts speak to players, not to people who start the program from a shell: no
// command-line flags and no environment variables, in either edition's copy.
// A page makes its clips between frames: building its first scene must not synthesise them on the
// spot (dozens of milliseconds before the first frame). The scene takes what is made, picks up the
// rest as the library makes them, and a sound played before its clip is made gets it made then.
TEST_F(StartScreen, ABetweenFramesLibraryMakesNoClipWhileTheSceneIsBuilt) {
    SoundLibrary& library = SoundLibrary::Instance();
    // ctest runs each test in a process of its own, so the game's library starts empty.
    ASSERT_EQ(library.Peek(SoundLibrary::CUBE_SPAWN), nullptr) << "run this test in a process of its own";
    // Switched before the load, because building the scene is the step being measured.
    library.SetMadeBetweenFrames(true);
    // Kept as a starting value, so that the checks below look at the increase and not at the
    // total.
    const std::size_t before = library.MadeOnRequest();

    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_EQ(library.MadeOnRequest(), before);
    SoundManager* sounds = SoundManager::instance;
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->cubeSpawnAudio, nullptr);

    // The first clip the library makes reaches the scene's manager on its next frame.
    ASSERT_TRUE(library.MakeNext());
    Frames(1);
    EXPECT_EQ(sounds->cubeSpawnAudio, library.Peek(SoundLibrary::CUBE_SPAWN));
    ASSERT_NE(sounds->cubeSpawnAudio, nullptr);
    EXPECT_EQ(sounds->buttonTapAudio, nullptr);

    // A click before its clip is made is heard all the same: that one clip is made on the spot.
    sounds->PlayButtonTapSound();
    Frames(1);
    EXPECT_EQ(engine::Audio::Recording()->CountPlayed(SoundLibrary::BUTTON_TAP), 1u);
    // One more and not two, because the clip from MakeNext does not count as made on request.
    EXPECT_EQ(library.MadeOnRequest(), before + 1);
    EXPECT_EQ(sounds->buttonTapAudio, library.Peek(SoundLibrary::BUTTON_TAP));
    // The library is a single shared object, so the mode is put back for whatever runs later in
    // the same process.
    library.SetMadeBetweenFrames(false);
}

TEST(LegalTexts, NameNoCommandLineFlags) {
    for (const char* name : {"legal/隐私政策_Kavrett.txt", "legal/用户协议_Kavrett.txt", "legal/隐私政策_Quenmar.txt",
                             "legal/用户协议_Quenmar.txt"}) {
        SCOPED_TRACE(name);
        const std::optional<std::string> text = engine::Resources::LoadText(name);
        // Stops at a text that fails to load, since the searches below read through the optional.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->find("--"), std::string::npos);
        EXPECT_EQ(text->find('$'), std::string::npos);
        EXPECT_EQ(text->find("XDG"), std::string::npos);
    }
}

TEST(LegalTextHeight, GrowsWithWrappedLinesAndNeverUnderstatesThem) {
    const struct {
        std::string text;
        int minLines;
    } cases[] = {
        {"", 1},
        {"一行", 1},
        {"一\n二\n三", 3},
        {std::string(60, 'a'), 2},                // 60 narrow letters wrap once at 524 wide
        {"中文中文中文中文中文中文中文中文中文中文中文", 2},  // 21 full-width characters
    };
    for (const auto& c : cases) {
        const int h = PrivacyPolicyTool::TextHeight(c.text, 26, 524.0f);
        // Asks for at least 1.2 times the font size per line, in whole numbers with the division
        // last: one line gives 312 / 10 = 31, two give 62, three give 93. Empty text still has to
        // get one line. In the full-width case 20 characters of 26 take 520 of the 524 units, so a
        // 21st needs a second line.
        EXPECT_GE(h, c.minLines * 26 * 12 / 10) << c.text;
    }
    EXPECT_GT(PrivacyPolicyTool::TextHeight(std::string(2000, 'a'), 26, 524.0f),
              PrivacyPolicyTool::TextHeight(std::string(1000, 'a'), 26, 524.0f));
}

}  // namespace
