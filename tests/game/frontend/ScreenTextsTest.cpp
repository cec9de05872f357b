// The screens show the texts of the table and survive a broken layout, on the real scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/frontend/FrontendSceneFixture.h"
#include "game/monetisation/AdvertinsingManager.h"
#include "game/play/Cube.h"
#include "game/play/GameplayManager.h"
#include "game/play/ScoreManager.h"
#include "game/progression/TournamentManager.h"
#include "game/ui/UiLayout.h"

namespace {

namespace fs = std::filesystem;

// Lets free functions bring a screen to a wanted state: they take the fixture by reference and use
// its public helpers to load scenes, click and move the clock.
class ScreenTexts : public vextor_test::FrontendSceneFixture {
public:
    // Each screen starts from a store of its own: on a Tuesday, the day's sign-in claimed.
    void FreshStore() {
        // Swaps in an empty store, so results, scores and purchases written for one table row
        // cannot reach the next.
        engine::Prefs::OpenInMemory();
        SetClock("2027-01-05T09:00:00");
        engine::Prefs::SetString("lastDay", "2027-01-05T08:00:00");
    }

protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        FreshStore();
    }
    void TearDown() override {
        // The assets folder is a static setting and would outlast the test. It is cleared before
        // the base fixture tears down, since the copy lies inside that fixture's data folder.
        engine::Paths::SetAssetsFolder({});
        FrontendSceneFixture::TearDown();
    }
    // A copy of the game's assets in which `file` (under ui/) holds `text`.
    void UseAssetsWith(const std::string& file, const std::string& text) {
        // Call this at most once per test: a second call would find the copy as the current assets
        // folder and try to copy it onto itself, which throws.
        const fs::path copy = dataFolder / "assets";
        fs::copy(engine::Paths::AssetsFolder(), copy, fs::copy_options::recursive);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the folder is switched over.
        std::ofstream(copy / "ui" / file, std::ios::trunc) << text;
        engine::Paths::SetAssetsFolder(copy);
    }
    // Reads from whichever assets folder is set at the time, so the shipped table must be fetched
    // before UseAssetsWith. A missing file is not handled: the optional is dereferenced directly.
    static nlohmann::json Table() { return nlohmann::json::parse(*engine::Resources::LoadText("ui/texts.json")); }
};

// Where each text of the table shows: `show` brings the screen to the state that shows it, from a
// fresh store; `vars` fill the table's text.
struct Shown {
    const char* path;
    const char* id;
    // Empty for texts without placeholders.
    UiLayout::Vars vars;
    // A plain function pointer, so only free functions and lambdas without captures fit; rows
    // needing a score or mode write it inside their lambda.
    void (*show)(ScreenTexts&);
};

using Mode = GameConstants::GAME_MODE;
const std::string TOURNAMENT_CARD = "Canvas/TournamentPanel/Card/";

void Open(ScreenTexts& t, const std::string& scene) {
    t.Load(scene);
    t.Frames(2);
}
void Start(ScreenTexts& t) { Open(t, "Start"); }
// An ASSERT in a helper leaves only that helper. The caller runs on and then fails on the text it
// reads.
void OpenTournamentPanel(ScreenTexts& t) {
    Start(t);
    ASSERT_TRUE(t.Click("Canvas/TournamentButton"));
    t.Frames(1);
}
// Writes the stored outcome before the scene opens, as the panel reads it from there. The same
// amount goes under both keys: 2000 leads to the won text, 100 to the lost one.
void TournamentResult(ScreenTexts& t, int reward) {
    engine::Prefs::SetInt(TournamentManager::KEY_RESULT, reward);
    engine::Prefs::SetInt(TournamentManager::KEY_REWARD, reward);
    OpenTournamentPanel(t);
}
// The three bests differ (20, 7 and 3), so a screen showing the score of another mode is caught.
// The mode is global and is set before loading, because the scene builds its labels for it.
void MainIn(ScreenTexts& t, Mode mode) {
    engine::Prefs::SetInt(GamePrefs::HIGHSCORE, 20);
    engine::Prefs::SetInt(GamePrefs::HIGHSCORE_ARCADE, 7);
    engine::Prefs::SetInt(GamePrefs::HIGHSCORE_TOURNAMENT, 3);
    GameConstants::SetgameMode(mode);
    Open(t, GameScenes::GAMEPLAY_SCENE_MAIN);
}
void Main(ScreenTexts& t) { MainIn(t, Mode::NORMAL); }
void Event(ScreenTexts& t, Zephyn::ClientEventType type) {
    Main(t);
    Zephyn::EventManager::Instance().DispatchClientEvent(type);
}
void RewardWindow(ScreenTexts& t, int value) {
    Main(t);
    AdvertinsingManager::instance->OpenReward(value);
    // The title is read only after this wait, whereas RewardOffer is read straight away.
    t.Seconds(1.1);
}
void RewardOffer(ScreenTexts& t, int type) {
    Main(t);
    AdvertinsingManager::instance->SetType(type);
}
// The game over after a score of `score` against a best of 20.
void GameOverAfter(ScreenTexts& t, int score) {
    Main(t);
    // Against the stored best of 20, a score of 50 yields the new-best line and 4 the plain best
    // line.
    ScoreManager::instance->AddScore(score);
    GameplayManager::instance->SetGameOver(false);
    t.Frames(1);
}
// A merge makes a cube of 32 for the first time: the new-cube panel opens.
void FirstThirtyTwo(ScreenTexts& t) {
    Main(t);
    // Calls the notice on one cube directly instead of playing a merge. Tagged objects without a
    // Cube component are skipped, and if none had one the panel would stay shut and the row would
    // fail.
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("cube"))
        if (Cube* cube = o->GetComponent<Cube>()) {
            cube->ShowAchievement(32);
            break;
        }
    t.Frames(1);
}

// Walked twice, once per text table, so a row must reach its state from an empty store both times.
// Number formats are part of the expectation: the offer groups thousands (262,144), the won text
// does not (262144).
const Shown SHOWN[] = {
    {"Canvas/NormalButton/Text", "start.normal", {}, Start},
    {"Canvas/SignPanel/Card/Days/Day_3/Caption", "sign.day", {{"n", "3"}}, Start},
    {"Canvas/SettingPanel/Card/Title", "settings.title", {}, Start},
    {"Canvas/TournamentPanel/Card/StartButton/Text", "tournament.start", {}, Start},
    {"Canvas/StartButton/Text", "home.start", {}, [](ScreenTexts& t) { Open(t, "Home"); }},
    {"Canvas/Scroll/Content/Row_sushi/BuyButton/Text", "skins.buy", {}, [](ScreenTexts& t) { Open(t, "Skins"); }},
    // The texts the behaviours write while the game runs.
    {"Canvas/TournamentPanel/Card/Description", "tournament.next", {}, OpenTournamentPanel},
    {"Canvas/TournamentPanel/Card/Description", "tournament.offer", {{"points", "262,144"}, {"coins", "2,000"}},
     [](ScreenTexts& t) {
         // Runs after FreshStore, so it replaces the Tuesday with a Friday, when the panel makes
         // the offer instead of naming the next tournament.
         t.SetClock("2027-01-01T12:00:00");
         OpenTournamentPanel(t);
     }},
    {"Canvas/TournamentPanel/Card/Description", "tournament.won", {{"points", "262144"}, {"coins", "2000"}},
     [](ScreenTexts& t) { TournamentResult(t, 2000); }},
    {"Canvas/TournamentPanel/Card/Description", "tournament.lost", {{"coins", "100"}},
     [](ScreenTexts& t) { TournamentResult(t, 100); }},
    {"Canvas/TournamentPanel/Card/Description", "tournament.endsIn", {{"time", "02:00:00"}},
     [](ScreenTexts& t) {
         // Starts a tournament on Friday at 12:00, then returns on Sunday at 10:00. The 02:00:00
         // expected puts the end at Sunday 12:00, 48 hours after the start. The clock moves before
         // the panel reopens, because the remaining time is worked out from it.
         t.SetClock("2027-01-01T12:00:00");
         OpenTournamentPanel(t);
         ASSERT_TRUE(t.Click(TOURNAMENT_CARD + "StartButton"));
         ASSERT_TRUE(t.RunUntilScene(GameScenes::GAMEPLAY_SCENE_MAIN));
         t.SetClock("2027-01-03T10:00:00");
         OpenTournamentPanel(t);
     }},
    {"Canvas/HighScoreText", "main.best", {{"score", "20"}}, Main},
    {"Canvas/HighScoreText", "main.bestArcade", {{"score", "7"}}, [](ScreenTexts& t) { MainIn(t, Mode::ARCADE); }},
    {"Canvas/HighScoreText", "main.bestTournament", {{"score", "3"}},
     [](ScreenTexts& t) { MainIn(t, Mode::TOURNAMENT); }},
    {"Canvas/WaveObject/WaveText", "main.waveCount", {{"wave", "0"}}, [](ScreenTexts& t) { MainIn(t, Mode::ARCADE); }},
    {"TipCanvas/Card/TipText", "tip.noVideo", {}, [](ScreenTexts& t) { Event(t, Zephyn::ClientEventType::OpenNoAdTip); }},
    {"TipCanvas/Card/TipText", "tip.playTimeUp", {}, [](ScreenTexts& t) { Event(t, Zephyn::ClientEventType::OpenNonAge); }},
    {"Canvas/RewardWindow/Card/Title", "reward.newCube", {}, [](ScreenTexts& t) { RewardWindow(t, 64); }},
    {"Canvas/RewardWindow/Card/ButtonRewardCheese/ContinueButton/Text", "reward.continue", {},
     [](ScreenTexts& t) { RewardWindow(t, GameConstants::LIMIT_POINTS_RATE); }},
    {"Canvas/RewardWindow/Card/Title", "reward.bomb", {}, [](ScreenTexts& t) { RewardOffer(t, 0); }},
    {"Canvas/RewardWindow/Card/Title", "reward.heart", {}, [](ScreenTexts& t) { RewardOffer(t, 1); }},
    {"Canvas/RewardWindow/Card/Title", "reward.tornado", {}, [](ScreenTexts& t) { RewardOffer(t, 2); }},
    {"Canvas/RewardUI/Card/Title", "achievement.title", {}, FirstThirtyTwo},
    {"Canvas/GameOver/Card/NewHighScore", "gameOver.newBest", {}, [](ScreenTexts& t) { GameOverAfter(t, 50); }},
    {"Canvas/GameOver/Card/NewHighScore", "gameOver.best", {}, [](ScreenTexts& t) { GameOverAfter(t, 4); }},
};

// Replaces every {key} by its value; the 2 added to the key length covers the braces, so with n =
// 3 the three characters "{n}" become "3". A value must not contain its own placeholder, or the
// inner loop would never end.
std::string Filled(std::string text, const UiLayout::Vars& vars) {
    for (const auto& [key, value] : vars)
        for (auto at = text.find("{" + key + "}"); at != std::string::npos; at = text.find("{" + key + "}"))
            text.replace(at, key.size() + 2, value);
    return text;
}

TEST_F(ScreenTexts, EachTextOnScreenIsTheTablesAndChangesWithIt) {
    // Taken from the shipped assets, before they are replaced further down.
    const nlohmann::json table = Table();
    for (const auto& s : SHOWN) {
        SCOPED_TRACE(s.id);
        FreshStore();
        s.show(*this);
        // An id missing from the table makes at() throw, so a renamed text fails here rather than
        // comparing as empty.
        EXPECT_EQ(TextOf(s.path), Filled(table.at(s.id).get<std::string>(), s.vars));
    }

    // A second table in its place: the screens speak it.
    nlohmann::json other = table;
    // The loop variable refers into the JSON, so this rewrites the table in place: start.normal
    // becomes "[start.normal]". The new texts have no placeholders, which is why the second pass
    // compares without filling any.
    for (auto& [id, text] : other.items()) text = "[" + id + "]";
    UseAssetsWith("texts.json", other.dump());
    // A text fixed in code or in a layout could match the shipped table by chance, but not its
    // bracketed id. It also shows that the table is read again after the folder changes.
    for (const auto& s : SHOWN) {
        SCOPED_TRACE(s.id);
        FreshStore();
        s.show(*this);
        EXPECT_EQ(TextOf(s.path), std::string("[") + s.id + "]");
    }
}

TEST_F(ScreenTexts, ABrokenLayoutFileIsLoggedAndTheScreenStillWorks) {
    // Cut off inside an array, so it cannot parse. Only this layout is spoilt; the rest of the
    // copied assets stay whole, so the Main scene can still be reached.
    UseAssetsWith("Start.json", "{\"Canvas\": [");
    Load("Start");
    Frames(2);
    EXPECT_TRUE(engine::Log::Contains("ui/Start.json: not a JSON object"));
    // The buttons stand in empty, still wired: the normal game starts from its button.
    EXPECT_TRUE(Click("Canvas/NormalButton"));
    EXPECT_TRUE(RunUntilScene("Main"));
}

}  // namespace
