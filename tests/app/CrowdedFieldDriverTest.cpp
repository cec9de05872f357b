// A saved field of more cubes than the pool first makes, restored in the real binary and played
// through the driver's touches: every waiting cube is a cube of its own, and every launch leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

// Forty-five cubes beside the lane in two layers, no two of a value near each other and none of a
// value a few launches reach: a field that cannot merge.
json CrowdedSnapshot() {
    json items = json::array();
    for (float y : {0.5f, 1.5f})
        for (float x : {-4.1f, -3.0f, -1.9f, 1.9f, 3.0f, 4.1f})
            for (float z : {-0.7f, -1.9f, -3.1f, -4.3f, -5.5f}) {
                if (items.size() == 45) break;
                items.push_back({{"position", {{"x", x}, {"y", y}, {"z", z}}},
                                 {"quaternion", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
                                 {"value", 1 << (6 + static_cast<int>(items.size() % 23))}});
            }
    return json{{"Items", items}};
}

json Cubes(VextorProcess& vextor) {
    json answer = vextor.Send({{"cmd", "objects"}, {"tag", "cube"}});
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    return answer.value("objects", json::array());
}

double Distance(const json& a, const json& b) {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) sum += std::pow(a[i].get<double>() - b[i].get<double>(), 2.0);
    return std::sqrt(sum);
}

TEST(CrowdedFieldDriver, FortyFiveSavedCubesThenTenLaunchesEachLeavingTheSpawnPoint) {
    VextorProcess::TempFolder home;
    const std::filesystem::path data = home.path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "CubeStorage.json") << CrowdedSnapshot().dump();
    VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", data.string(), "--seed", "1"},
                         home.path());
    vextor.Send({{"cmd", "frames"}, {"count", 60}});
    const json spawn = vextor.Send({{"cmd", "find"}, {"path", "Field/CUBE_SPAWN_POINT"}})["object"]["position"];

    // The waiting cube: unlaunched, at the spawn point.
    const auto waiting = [&](const json& cubes) {
        for (const json& o : cubes)
            if (o["components"]["Cube"]["isShooted"] == false && Distance(o["position"], spawn) < 0.1) return o;
        return json();
    };
    std::set<std::string> restored;
    const json first = Cubes(vextor);
    const json firstWaiting = waiting(first);
    ASSERT_TRUE(firstWaiting.is_object());
    for (const json& o : first)
        if (o["path"] != firstWaiting["path"]) restored.insert(o["path"].get<std::string>());
    ASSERT_EQ(restored.size(), 45u) << "the whole field comes back";

    for (int launch = 0; launch < 10; ++launch) {
        SCOPED_TRACE(launch);
        json cube;
        for (int tries = 0; tries < 30 && !cube.is_object(); ++tries) {
            cube = waiting(Cubes(vextor));
            if (!cube.is_object()) vextor.Send({{"cmd", "frames"}, {"count", 5}});
        }
        ASSERT_TRUE(cube.is_object()) << "no cube waits at the spawn point";
        const std::string path = cube["path"];
        EXPECT_EQ(restored.count(path), 0u) << path << " was taken from the field";

        const json at = vextor.Send({{"cmd", "world_to_screen"}, {"x", spawn[0]}, {"y", spawn[1]}, {"z", spawn[2]}});
        const double x = at["x"], y = at["y"];
        const double aside = (launch % 3 - 1) * 20.0;
        vextor.Send({{"cmd", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}});
        vextor.Send({{"cmd", "touch"}, {"phase", "moved"}, {"x", x + aside}, {"y", y}});
        vextor.Send({{"cmd", "touch"}, {"phase", "ended"}, {"x", x + aside}, {"y", y}});
        vextor.Send({{"cmd", "frames"}, {"count", 20}});

        const json after = vextor.Send({{"cmd", "find"}, {"path", path}})["object"];
        EXPECT_EQ(after["components"]["Cube"]["isShooted"], true) << after.dump();
        // Merged away (back in the pool), or well down the lane.
        EXPECT_TRUE(after["active"] == false || after["position"][2].get<double>() > spawn[2].get<double>() + 3.0)
            << after.dump();
        ASSERT_EQ(vextor.Send({{"cmd", "find"}, {"path", "GameplayManager"}})["object"]["components"]["GameplayManager"]
                      ["isGameOver"],
                  false);
    }
    std::set<std::string> active;
    for (const json& o : Cubes(vextor)) active.insert(o["path"].get<std::string>());
    for (const std::string& path : restored) EXPECT_EQ(active.count(path), 1u) << path << " left the field";
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

}  // namespace
}  // namespace vextor::test
