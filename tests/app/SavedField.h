#pragma once
// Saved fields for end-to-end tests: a snapshot file written as the game writes one, so a test can
// start the binary on a field whose first physics steps do what the test needs.
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include <nlohmann/json.hpp>

namespace vextor::test {

// A cube standing on the floor, unturned, at (x, z).
struct SavedCube {
    double x;
    double z;
    int value;
};

// Writes `cubes` as the data folder's saved field, making the folder if need be.
inline void WriteSavedField(const std::filesystem::path& data, std::initializer_list<SavedCube> cubes) {
    std::filesystem::create_directories(data);
    nlohmann::json items = nlohmann::json::array();
    for (const SavedCube& c : cubes)
        items.push_back({{"position", {{"x", c.x}, {"y", 0.5}, {"z", c.z}}},
                         {"quaternion", {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}, {"w", 1.0}}},
                         {"value", c.value}});
    std::ofstream(data / "CubeStorage.json") << nlohmann::json{{"Items", items}}.dump();
}

// Two 16s touching on the lane: restored, they merge into the game's first 32 and its reward offer.
inline void WriteTwoSixteens(const std::filesystem::path& data) {
    WriteSavedField(data, {{0.0, -3.0, 16}, {0.0, -2.005, 16}});
}

// Two cubes of half the tournament's target side by side: restored, they merge into 262144.
inline void WriteTwoHalvesOfTheTarget(const std::filesystem::path& data) {
    WriteSavedField(data, {{-0.45, -3.0, 131072}, {0.45, -3.0, 131072}});
}

}  // namespace vextor::test
