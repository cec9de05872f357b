// The screens show the texts of the table and survive a broken layout, on the real scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/Paths.h"
#include "engine/store/Resources.h"
#include "game/frontend/FrontendSceneFixture.h"

namespace {

namespace fs = std::filesystem;

class ScreenTexts : public vextor_test::FrontendSceneFixture {
protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        SetClock("2027-01-05T09:00:00");
        engine::Prefs::SetString("lastDay", "2027-01-05T08:00:00");
    }
    void TearDown() override {
        engine::Paths::SetAssetsFolder({});
        FrontendSceneFixture::TearDown();
    }
    // A copy of the game's assets in which `file` (under ui/) holds `text`.
    void UseAssetsWith(const std::string& file, const std::string& text) {
        const fs::path copy = dataFolder / "assets";
        fs::copy(engine::Paths::AssetsFolder(), copy, fs::copy_options::recursive);
        std::ofstream(copy / "ui" / file, std::ios::trunc) << text;
        engine::Paths::SetAssetsFolder(copy);
    }
    static nlohmann::json Table() { return nlohmann::json::parse(*engine::Resources::LoadText("ui/texts.json")); }
};

// Where each text of the table shows, in the scene that shows it.
const struct {
    const char* scene;
    const char* path;
    const char* id;
} SHOWN[] = {
    {"Start", "Canvas/NormalButton/Text", "start.normal"},
    {"Start", "Canvas/SignPanel/Card/Days/Day_3/Caption", "sign.day"},
    {"Start", "Canvas/SettingPanel/Card/Title", "settings.title"},
    {"Start", "Canvas/TournamentPanel/Card/StartButton/Text", "tournament.start"},
    {"Home", "Canvas/StartButton/Text", "home.start"},
    {"Skins", "Canvas/Scroll/Content/Row_sushi/BuyButton/Text", "skins.buy"},
};

TEST_F(ScreenTexts, EachTextOnScreenIsTheTablesAndChangesWithIt) {
    const nlohmann::json table = Table();
    for (const auto& s : SHOWN) {
        SCOPED_TRACE(s.path);
        Load(s.scene);
        Frames(2);
        std::string expected = table.at(s.id).get<std::string>();
        if (std::string(s.id) == "sign.day") expected.replace(expected.find("{n}"), 3, "3");
        EXPECT_EQ(TextOf(s.path), expected);
    }

    // A second table in its place: the screens speak it.
    nlohmann::json other = table;
    for (auto& [id, text] : other.items()) text = "[" + id + "]";
    UseAssetsWith("texts.json", other.dump());
    for (const auto& s : SHOWN) {
        SCOPED_TRACE(s.path);
        Load(s.scene);
        Frames(2);
        std::string expected = std::string("[") + s.id + "]";
        EXPECT_EQ(TextOf(s.path), expected);
    }
}

TEST_F(ScreenTexts, ABrokenLayoutFileIsLoggedAndTheScreenStillWorks) {
    UseAssetsWith("Start.json", "{\"Canvas\": [");
    Load("Start");
    Frames(2);
    EXPECT_TRUE(engine::Log::Contains("ui/Start.json: not a JSON object"));
    // The buttons stand in empty, still wired: the normal game starts from its button.
    EXPECT_TRUE(Click("Canvas/NormalButton"));
    EXPECT_TRUE(RunUntilScene("Main"));
}

}  // namespace
