// The cube with the whole play around it (spawner, score, driver), driven through touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/SpawnerScene.h"

using vextor_test::SpawnerScene;

namespace {

// Plays single cubes through a scene with working physics and checks what the rest of the play
// makes of them. Each test loads a SpawnerScene and runs one frame, after which the first cube
// waits in the spawner's tempCube. The play tests then launch that cube and let simulated time
// pass, while the skin test dresses a separate cube directly. Results are read from the spawner's
// field list and reached values, the score and the cubes' own state.
bool InField(const CubeSpawnController& spawner, const Cube* cube) {
    return std::any_of(spawner.cubesSpawns.begin(), spawner.cubesSpawns.end(),
                       [cube](const engine::Ref<Cube>& c) { return c.get() == cube; });
}

}  // namespace

TEST(CubeInPlay, LaunchedCubeMergesAndTheScoreRisesByTheNewValue) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    // Taken before the launch, because the spawner puts the next cube into tempCube half a second
    // later.
    Cube* launched = scene.spawner->tempCube.get();
    ASSERT_NE(launched, nullptr);
    ASSERT_EQ(launched->GetValue(), 2);
    // Same value as the launched cube and straight ahead of it at x 0, so the two meet and merge.
    Cube& resting = scene.PlaceCube(2, 0.0f, -3.0f);
    scene.Launch();
    scene.Seconds(1.5);

    EXPECT_EQ(scene.score->score, 4);
    // Exactly one of the pair is left on the field, as a 4.
    const bool launchedLeft = InField(*scene.spawner, launched), restingLeft = InField(*scene.spawner, &resting);
    // Either cube may survive the merge, so the test asks only that the two answers differ: both
    // left or both gone would fail.
    ASSERT_NE(launchedLeft, restingLeft);
    Cube& merged = launchedLeft ? *launched : resting;
    EXPECT_EQ(merged.GetValue(), 4);
    EXPECT_TRUE(merged.gameObject().activeSelf());
    // The used-up cube is switched off, not destroyed, so its pointer can still be read here.
    EXPECT_FALSE((launchedLeft ? resting : *launched).gameObject().activeSelf());
    EXPECT_EQ(scene.spawner->playfieldValues, (std::vector<int>{2, 4}));
}

TEST(CubeInPlay, LaunchedCubeAsksForOneNextCubeHoweverOftenItIsTouched) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    Cube* launched = scene.spawner->tempCube.get();
    ASSERT_NE(launched, nullptr);
    // A non-zero start makes the reset by the launch visible.
    scene.spawner->chainMergeCubes = 2;
    scene.Launch();
    EXPECT_EQ(scene.spawner->chainMergeCubes, 0);

    // A second lift, and a whole new touch on the cube while it flies.
    launched->OnTouchUp(engine::Vector3(0.0f));
    // The cube is moving, so its present position is projected to the screen for the new touch to
    // land on it.
    const engine::Vector3 p = scene.camera->WorldToScreenPoint(launched->transform().position());
    engine::Input::QueueTouch({0, {p.x, p.y}, engine::TouchPhase::Began});
    engine::Input::QueueTouch({0, {p.x, p.y}, engine::TouchPhase::Ended});
    scene.Seconds(1.5);

    int waiting = 0;
    // Counts player cubes still to be launched; a second request for a cube would leave two.
    for (Cube* cube : scene.ActiveCubes())
        if (cube != launched && cube->type == Cube::Type::PLAYER && !cube->IsShooted()) ++waiting;
    EXPECT_EQ(waiting, 1);
    EXPECT_EQ(scene.spawner->cubesSpawns.size(), 2u);
}

TEST(CubeInPlay, HeavyCubesLastHitLeavesAFieldCubeOfAReachedValue) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    // The first cube already recorded 2, so the replacement has 2 and 8 to choose from.
    scene.spawner->AddValue(8);
    engine::GameObject* object =
        scene.pool->GetCube({0.0f, 0.5f, -3.0f}, engine::IdentityRotation(), false, Cube::Type::HEAVY);
    Cube& heavy = *object->GetComponent<Cube>();
    heavy.SetRef(scene.spawner);
    heavy.SetSpecial(Cube::HEAVY_TYPE::WOOD);
    // One hit left, so the launched cube's first contact breaks it.
    heavy.countToBroken = 1;
    scene.spawner->cubesSpawns.emplace_back(&heavy);
    // This reference turns empty once the object is destroyed, which the check after the launch
    // relies on. The plain reference heavy must not be used from then on.
    engine::Ref<engine::GameObject> heavyObject(object);
    scene.Seconds(0.5);

    Cube* launched = scene.spawner->tempCube.get();
    scene.Launch();
    scene.Seconds(1.0);
    EXPECT_FALSE(heavyObject);
    EXPECT_EQ(launched->type, Cube::Type::NORMAL);

    // The replacement jumped as a merge of the value it held (0: new from the template), then
    // took a value of the field.
    std::vector<Cube*> replacements;
    // The broken cube may leave an empty reference in the list, so each entry is tested before
    // use. Without the launched and the waiting cube, the replacement remains.
    for (const engine::Ref<Cube>& c : scene.spawner->cubesSpawns)
        if (c && c.get() != launched && c.get() != scene.spawner->tempCube.get()) replacements.push_back(c.get());
    ASSERT_EQ(replacements.size(), 1u);
    Cube& made = *replacements[0];
    EXPECT_EQ(made.type, Cube::Type::NORMAL);
    EXPECT_EQ(made.heavyType, Cube::HEAVY_TYPE::NONE);
    EXPECT_FALSE(made.aimLine->activeSelf());
    const std::vector<int>& reached = scene.spawner->playfieldValues;
    EXPECT_NE(std::find(reached.begin(), reached.end(), made.GetValue()), reached.end()) << made.GetValue();
    EXPECT_GE(made.GetValue(), 2);
}

struct SkinCase {
    const char* name;
    int type;             // the skin row's mesh index
    int shownMesh;        // the one mesh left visible
    bool wearsSkinMaterial;  // mesh 0 wears the skin's material
};

class CubeSkin : public ::testing::TestWithParam<SkinCase> {};

TEST_P(CubeSkin, OwnedSkinOfTheValueDressesTheCube) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    const auto material = engine::Material::Create("Skin_Cheese", engine::Color::Hex(0xF2C94C), engine::MaterialPattern::Cheese);
    SkinCube row;
    row.cube = "skin_cheese";
    row.valueCube = 16;
    row.type = GetParam().type;
    // Row and material belong together by index, here both at 0.
    scene.spawner->skinCubesData = {row};
    scene.spawner->skinsMaterial = {material};
    // The row's cube name is also the key that marks the skin as owned.
    engine::Prefs::SetInt("skin_cheese", 1);

    CubeTemplateSettings settings = CubeTemplateSettings::Numbered();
    // Two alternatives beside mesh 0 give indices 0 to 2, so type 7 has no mesh to show.
    settings.alternativeMeshes = 2;
    Cube& cube = *engine::Instantiate(MakeCubePrefab(settings), {3.0f, 0.5f, 5.0f}, engine::IdentityRotation())
                      .GetComponent<Cube>();
    // The skin rows live on the spawner, so the cube needs this reference before it is given a
    // value.
    cube.SetRef(scene.spawner);
    cube.SetValue(16);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cube.meshRenderer[i]->gameObject().activeSelf(), i == GetParam().shownMesh) << "mesh " << i;
    EXPECT_EQ(cube.meshRenderer[0]->sharedMaterial == material, GetParam().wearsSkinMaterial);

    // Another value has no skin: back to the numbered look on mesh 0.
    cube.SetValue(32);
    EXPECT_TRUE(cube.meshRenderer[0]->gameObject().activeSelf());
    EXPECT_FALSE(cube.meshRenderer[1]->gameObject().activeSelf());
    EXPECT_NE(cube.meshRenderer[0]->sharedMaterial, material);
}

// Type 0 puts the skin's material on mesh 0, type 2 shows mesh 2 instead, and type 7 falls back to
// mesh 0 without the skin's material. The names become test name suffixes, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, CubeSkin,
                         ::testing::Values(SkinCase{"Material", 0, 0, true}, SkinCase{"AlternativeMesh", 2, 2, false},
                                           SkinCase{"MissingMesh", 7, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });
