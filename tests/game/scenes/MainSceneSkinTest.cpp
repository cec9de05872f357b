// Skins worn in the gameplay scene "Main": a new or restored cube of a value with an owned skin
// wears the skin's material, or shows the skin's own mesh in its look with the number on its faces;
// others keep the numbered look.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "MainSceneFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/CSVReader.h"
#include "game/play/StorageManager.h"
#include "game/presentation/SkinLooks.h"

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

// What a player sees of a cube: the one mesh shown, its look, and the numbers on its faces.
struct Seen {
    std::string mesh;  // "" for the rounded cube, else the shell's name of the mesh
    std::string material;
    engine::MaterialPattern pattern = engine::MaterialPattern::None;
    int meshesShown = 0;
    int labelsShowingValue = 0;
};

Seen SeenOf(const Cube& cube) {
    Seen seen;
    for (const engine::MeshRenderer* mesh : cube.meshRenderer) {
        if (!mesh || !mesh->gameObject().activeInHierarchy()) continue;
        ++seen.meshesShown;
        seen.mesh = mesh->mesh == engine::MeshKind::Custom ? mesh->meshName : "";
        seen.material = mesh->sharedMaterial ? mesh->sharedMaterial->name : "<none>";
        seen.pattern = mesh->sharedMaterial ? mesh->sharedMaterial->pattern : engine::MaterialPattern::None;
    }
    for (const engine::TextMesh* label : cube.valueText)
        seen.labelsShowingValue += label && label->gameObject().activeInHierarchy() && label->text == std::to_string(cube.GetValue());
    return seen;
}

// The skins whose type picks a mesh of their own, and the look that mesh wears.
struct MeshSkin {
    const char* key;
    engine::MaterialPattern pattern;
};
const MeshSkin MESH_SKINS[] = {{"jelly", engine::MaterialPattern::Jelly}, {"puzzle", engine::MaterialPattern::Jigsaw}};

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

// Every row's type names a mesh the gameplay cube has, so no owned skin falls back to the plain look.
TEST_F(MainSceneSkins, TheCubeHasTheMeshOfEveryRowOfTheTable) {
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    const Cube& cube = *Waiting();
    bool anyMesh = false;
    for (const SkinCube& row : CSVReader::Instance().Read()) {
        SCOPED_TRACE(row.cube);
        if (row.type == 0) continue;
        anyMesh = true;
        ASSERT_LT(static_cast<std::size_t>(row.type), cube.meshRenderer.size());
        const engine::MeshRenderer* mesh = cube.meshRenderer[static_cast<std::size_t>(row.type)];
        EXPECT_EQ(mesh->mesh, engine::MeshKind::Custom);
        EXPECT_EQ(mesh->meshName, SkinLooks::MeshName(row.type));
        ASSERT_NE(mesh->sharedMaterial, nullptr);
        EXPECT_EQ(mesh->sharedMaterial->pattern, SkinLooks::AlternativeMaterial(row.type)->pattern);
    }
    EXPECT_TRUE(anyMesh) << "a row of the table dresses with a mesh of its own";
}

TEST_F(MainSceneSkins, ANewCubeOfAMeshSkinShowsThatMeshInItsLookWithItsNumbers) {
    for (const MeshSkin& skin : MESH_SKINS) {
        SCOPED_TRACE(skin.key);
        const SkinCube row = Row(skin.key);
        ASSERT_GE(row.type, 1);
        for (bool owned : {false, true}) {
            SCOPED_TRACE(owned);
            SetUp();
            if (owned) engine::Prefs::SetInt(skin.key, 1);
            Load();
            ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
            Cube& cube = *Waiting();
            cube.SetValue(row.valueCube);
            const Seen seen = SeenOf(cube);
            EXPECT_EQ(seen.meshesShown, 1);
            EXPECT_EQ(seen.mesh, owned ? SkinLooks::MeshName(row.type) : "");
            EXPECT_EQ(seen.pattern == skin.pattern, owned) << seen.material;
            EXPECT_EQ(seen.labelsShowingValue, 6);
            // Merged on to the next value, it is a plain numbered cube again.
            cube.SetValue(row.valueCube * 2);
            EXPECT_EQ(SeenOf(cube).mesh, "");
            EXPECT_EQ(SeenOf(cube).meshesShown, 1);
            TearDown();
        }
    }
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

TEST_F(MainSceneSkins, ARestoredCubeShowsItsSkinsMesh) {
    nlohmann::json items = nlohmann::json::array();
    float x = -3.0f;
    for (const MeshSkin& skin : MESH_SKINS) {
        engine::Prefs::SetInt(skin.key, 1);
        items.push_back({{"position", {{"x", x}, {"y", 0.5f}, {"z", -3.0f}}},
                         {"quaternion", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}},
                         {"value", Row(skin.key).valueCube}});
        x += 2.0f;
    }
    std::ofstream(dataFolder / StorageManager::FILE_NAME) << nlohmann::json{{"Items", items}}.dump();
    GamePrefs::SetBool(GamePrefs::FIRST_TIME, false);
    Load();
    Run(1.0);
    for (const MeshSkin& skin : MESH_SKINS) {
        SCOPED_TRACE(skin.key);
        const SkinCube row = Row(skin.key);
        Cube* restored = CubeOf(row.valueCube);
        ASSERT_NE(restored, nullptr);
        const Seen seen = SeenOf(*restored);
        EXPECT_EQ(seen.meshesShown, 1);
        EXPECT_EQ(seen.mesh, SkinLooks::MeshName(row.type));
        EXPECT_EQ(seen.pattern, skin.pattern);
        EXPECT_EQ(seen.labelsShowingValue, 6);
    }
}
