// The gameplay scene "Main" through the automation driver of the real binary, on an empty data
// folder: the first spawn, a launch by touches, the next spawn and the snapshot it saves.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <sstream>

#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

json Objects(VextorProcess& vextor, const char* tag) {
    json answer = vextor.Send({{"cmd", "objects"}, {"tag", tag}});
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    return answer.value("objects", json::array());
}

// The cubes waiting at the spawn point, not yet launched: a player cube, now and then a heavy one.
std::vector<json> Waiting(VextorProcess& vextor) {
    std::vector<json> out;
    for (const json& o : Objects(vextor, "cube")) {
        const json& cube = o["components"]["Cube"];
        const bool kind = cube["type"] == "PLAYER" || cube["type"] == "HEAVY";
        if (kind && cube["isShooted"] == false && o["position"][2].get<double>() < -8.0) out.push_back(o);
    }
    return out;
}

TEST(MainSceneDriver, FirstSpawnLaunchNextSpawnAndSnapshot) {
    VextorProcess::TempFolder home;
    const std::filesystem::path data = home.path() / "data";
    VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", data.string(), "--seed", "1"},
                         home.path());
    ASSERT_EQ(vextor.Send({{"cmd", "scene"}})["scene"], "Main");
    vextor.Send({{"cmd", "frames"}, {"count", 1}});

    // The first spawn: a player cube of 2 at the spawn point, with its aim line.
    std::vector<json> waiting = Waiting(vextor);
    ASSERT_EQ(waiting.size(), 1u);
    const json first = waiting[0];
    EXPECT_EQ(first["components"]["Cube"]["type"], "PLAYER");
    EXPECT_EQ(first["components"]["Cube"]["value"], 2);
    EXPECT_EQ(first["components"]["Cube"]["heavyType"], "NONE");
    const json spawn = vextor.Send({{"cmd", "find"}, {"path", "Field/CUBE_SPAWN_POINT"}})["object"]["position"];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(first["position"][i].get<double>(), spawn[i].get<double>(), 1e-4);
    const std::string path = first["path"];
    json aim = vextor.Send({{"cmd", "find"}, {"path", path + "/AimLine"}});
    ASSERT_EQ(aim["ok"], true) << aim.dump();
    EXPECT_EQ(aim["object"]["active"], true);

    // Touch began, moved and ended on it: launched straight down the lane at 45.
    json screen = vextor.Send({{"cmd", "world_to_screen"}, {"x", spawn[0]}, {"y", spawn[1]}, {"z", spawn[2]}});
    const double x = screen["x"], y = screen["y"];
    vextor.Send({{"cmd", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}});
    vextor.Send({{"cmd", "frames"}, {"count", 1}});
    vextor.Send({{"cmd", "touch"}, {"phase", "moved"}, {"x", x}, {"y", y}});
    vextor.Send({{"cmd", "frames"}, {"count", 1}});
    vextor.Send({{"cmd", "touch"}, {"phase", "ended"}, {"x", x}, {"y", y}});
    vextor.Send({{"cmd", "frames"}, {"count", 1}});
    json launched = vextor.Send({{"cmd", "find"}, {"path", path}})["object"];
    EXPECT_EQ(launched["components"]["Rigidbody"]["velocity"], json::array({0, 0, 45}));
    EXPECT_EQ(launched["components"]["Cube"]["isShooted"], true);

    // Half a second later the next cube waits; the launched one has been saved with the field.
    vextor.Send({{"cmd", "advance"}, {"seconds", 0.55}});
    waiting = Waiting(vextor);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_NE(waiting[0]["path"], path);

    std::ifstream file(data / "CubeStorage.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const json snapshot = json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(snapshot.is_object()) << text.str();
    ASSERT_TRUE(snapshot["Items"].is_array());
    bool found = false;
    for (const json& item : snapshot["Items"]) {
        ASSERT_EQ(item.size(), 3u) << item.dump();
        ASSERT_EQ(item["position"].size(), 3u);
        ASSERT_EQ(item["quaternion"].size(), 4u);
        for (const char* k : {"x", "y", "z"}) EXPECT_TRUE(item["position"][k].is_number());
        for (const char* k : {"x", "y", "z", "w"}) EXPECT_TRUE(item["quaternion"][k].is_number());
        EXPECT_TRUE(item["value"].is_number_integer());
        // The launched cube is the one well down the lane from the spawn point.
        if (item["value"] == 2 && item["position"]["z"].get<double>() > spawn[2].get<double>() + 5.0) found = true;
    }
    EXPECT_TRUE(found) << text.str();
    // Compact: no spaces or line breaks.
    EXPECT_EQ(text.str().find_first_of(" \n"), std::string::npos);
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

// At the very second a phase begins the background already shows it (the night runs from 20:00
// across midnight to 6:00), taken from the scene's own colours.
TEST(MainSceneDriver, BackgroundShowsThePhaseThatBeginsAtTheExactHour) {
    std::ifstream file(std::string(VEXTOR_SOURCE_DIR) + "/assets/scenes/Main.json");
    std::stringstream text;
    text << file.rdbuf();
    const json background = json::parse(text.str(), nullptr, false)["background"];
    ASSERT_TRUE(background.is_object()) << "no background in the scene data";
    auto rgb = [&](const char* phase) {
        const unsigned hex = static_cast<unsigned>(std::stoul(background[phase].get<std::string>().substr(1), nullptr, 16));
        return std::array<double, 3>{((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
    };
    struct Case {
        const char* now;
        const char* phase;  // its key in the scene data
        const char* colorDay;
    };
    const Case cases[] = {
        {"2026-03-06T06:00:00", "morning", "MORNING"},   {"2026-03-06T12:00:00", "day", "DAY"},
        {"2026-03-06T18:00:00", "afternoon", "AFTERNOON"}, {"2026-03-06T20:00:00", "night", "NIGHT"},
        {"2026-03-07T00:00:00", "night", "NIGHT"},
    };
    VextorProcess::TempFolder home;
    VextorProcess vextor({"--headless", "--drive", "--scene", "Empty", "--data-dir", (home.path() / "data").string()},
                         home.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        ASSERT_EQ(vextor.Send({{"cmd", "clock"}, {"now", c.now}})["ok"], true);
        ASSERT_EQ(vextor.Send({{"cmd", "load"}, {"scene", "Main"}})["ok"], true);
        // The load lands at the end of the next frame; the colour is set when the scene starts.
        vextor.Send({{"cmd", "frames"}, {"count", 2}});
        json factory = vextor.Send({{"cmd", "find"}, {"path", "ColorFactory"}});
        ASSERT_EQ(factory["ok"], true) << factory;
        EXPECT_EQ(factory["object"]["components"]["ColorFactory"]["colorDay"], c.colorDay);
        json camera = vextor.Send({{"cmd", "objects"}, {"tag", "MainCamera"}});
        ASSERT_EQ(camera["objects"].size(), 1u);
        const json seen = camera["objects"][0]["components"]["Camera"]["backgroundColor"];
        const std::array<double, 3> expected = rgb(c.phase);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i].get<double>(), expected[i], 1e-3) << c.phase << " channel " << i;
    }
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

}  // namespace
}  // namespace vextor::test
