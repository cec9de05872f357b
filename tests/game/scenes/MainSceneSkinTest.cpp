// Skins worn in the gameplay scene "Main": a new or restored cube of a value with an owned skin
// wears the skin's material; others keep the numbered look.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "MainSceneFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GamePrefs.h"
#include "game/frontend/CSVReader.h"
#include "game/progression/StorageManager.h"

using vextor_test::MainSceneFixture;

namespace {

// The shipped table's row for a key.
SkinCube Row(const std::string& key) {
    for (const SkinCube& row : CSVReader::Instance().Read())
        if (row.cube == key) return row;
    ADD_FAILURE() << "no skin " << key;
    return {};
}

std::string Look(const Cube& cube) {
    const engine::MeshRenderer* base = cube.meshRenderer.empty() ? nullptr : cube.meshRenderer[0];
    return base && base->sharedMaterial ? base->sharedMaterial->name : "<none>";
}

}  // namespace

class MainSceneSkins : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        data.patterns.clear();
    }
    Cube* CubeOf(int value) {
        for (Cube* c : ActiveCubes())
            if (c->GetValue() == value) return c;
        return nullptr;
    }
};

TEST_F(MainSceneSkins, EveryRowOfTheTableHasItsMaterial) {
    Load();
    Frames(1);
    for (const SkinCube& row : CSVReader::Instance().Read()) {
        SCOPED_TRACE(row.cube);
        const engine::MaterialPtr material = engine::MaterialLibrary::Load("Skins/" + row.cube);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->name, "Skins/" + row.cube);
    }
}

TEST_F(MainSceneSkins, ANewCubeWearsTheOwnedSkinOfItsValueOnly) {
    const SkinCube sushi = Row("sushi");
    ASSERT_EQ(sushi.valueCube, 2) << "the first waiting cube is a 2";
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        SetUp();
        if (owned) engine::Prefs::SetInt("sushi", 1);
        Load();
        ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
        EXPECT_EQ(Look(*Waiting()) == "Skins/sushi", owned) << Look(*Waiting());
        // The same cube made a 4 takes the 4's look.
        Waiting()->SetValue(4);
        EXPECT_NE(Look(*Waiting()), "Skins/sushi");
        TearDown();
    }
}

// Ownership is read whenever a cube is dressed: a skin bought during a game dresses the cubes
// made after it, not the ones already out.
TEST_F(MainSceneSkins, ASkinOwnedDuringAGameDressesTheCubesMadeAfterIt) {
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    Cube* first = Waiting();
    ASSERT_NE(Look(*first), "Skins/sushi");
    engine::Prefs::SetInt("sushi", 1);
    EXPECT_NE(Look(*first), "Skins/sushi");
    first->SetValue(2);
    EXPECT_EQ(Look(*first), "Skins/sushi");
}

TEST_F(MainSceneSkins, ARestoredCubeWearsItsSkin) {
    const SkinCube cookie = Row("cookie");
    engine::Prefs::SetInt("cookie", 1);
    nlohmann::json items = nlohmann::json::array();
    items.push_back({{"position", {{"x", 0.0f}, {"y", 0.5f}, {"z", -3.0f}}},
                     {"quaternion", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}},
                     {"value", cookie.valueCube}});
    items.push_back({{"position", {{"x", 2.0f}, {"y", 0.5f}, {"z", -3.0f}}},
                     {"quaternion", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}},
                     {"value", cookie.valueCube * 2}});
    std::ofstream(dataFolder / StorageManager::FILE_NAME) << nlohmann::json{{"Items", items}}.dump();
    GamePrefs::SetBool(GamePrefs::FIRST_TIME, false);
    Load();
    Run(1.0);
    Cube* skinned = CubeOf(cookie.valueCube);
    Cube* plain = CubeOf(cookie.valueCube * 2);
    ASSERT_NE(skinned, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Look(*skinned), "Skins/cookie");
    EXPECT_NE(Look(*plain), "Skins/cookie");
}
