// The cube templates: what a made cube consists of, and settings shared with the prefab.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "game/foundation/GameTags.h"
#include "game/play/Cube.h"
#include "game/play/CubeTemplate.h"

// Builds cubes from MakeCubePrefab and inspects what instantiation leaves behind; no test here
// runs a frame or a physics step. Each test declares its own engine::Runtime first, because the
// objects are created inside it. The settings reach MakeCubePrefab either by value or through a
// shared_ptr. The last test depends on the shared form: the prefab reads the settings again at
// each Instantiate, so an edit affects later cubes and leaves earlier ones alone.
TEST(CubeTemplate, NumberedCubeHasEveryPartTheCubeRulesUse) {
    engine::Runtime runtime;
    engine::GameObject& root = engine::Instantiate(MakeCubePrefab(CubeTemplateSettings::Numbered()));
    Cube* cube = root.GetComponent<Cube>();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(root.tag, GameTags::CUBE);
    auto* body = root.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->collisionDetectionContinuous);  // launched at 45 units per second
    ASSERT_NE(root.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(cube->cubeAudio, root.GetComponent<engine::AudioSource>());

    ASSERT_EQ(cube->valueText.size(), 6u);
    for (engine::TextMesh* label : cube->valueText) EXPECT_EQ(label->text, "0");  // the template's value
    ASSERT_EQ(cube->meshRenderer.size(), 1u);
    EXPECT_EQ(cube->meshRenderer[0]->mesh, engine::MeshKind::RoundedCube);
    ASSERT_NE(cube->aimLine, nullptr);
    EXPECT_NE(cube->aimLine->GetComponent<engine::LineRenderer>(), nullptr);
    auto* trail = root.GetComponentInChildren<engine::TrailRenderer>(true);
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->enabled());
    EXPECT_EQ(root.transform().Find("HeartParticle"), nullptr);
    EXPECT_TRUE(cube->cubeMaterial && cube->wood && cube->iron && cube->rock);
}

TEST(CubeTemplate, PowerUpsWearTheirPatternAndOnlyTheHeartCarriesHearts) {
    engine::Runtime runtime;
    const struct {
        CubeTemplateSettings settings;
        engine::MaterialPattern pattern;
        bool hearts;
    } cases[] = {{CubeTemplateSettings::Bomb(), engine::MaterialPattern::Bomb, false},
                 {CubeTemplateSettings::Heart(), engine::MaterialPattern::Heart, true},
                 {CubeTemplateSettings::Tornado(), engine::MaterialPattern::Tornado, false}};
    // Each round compares the presence of hearts in both directions, so a bomb or tornado that
    // gained a HeartParticle child fails just as a heart without one does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.name);
        engine::GameObject& root = engine::Instantiate(MakeCubePrefab(c.settings));
        Cube& cube = *root.GetComponent<Cube>();
        EXPECT_TRUE(cube.valueText.empty());
        EXPECT_EQ(cube.meshRenderer[0]->sharedMaterial->pattern, c.pattern);
        engine::Transform* hearts = root.transform().Find("HeartParticle");
        EXPECT_EQ(hearts != nullptr, c.hearts);
        if (hearts) {
            // The hearts exist from the start but are inactive; the launch switches them on, so an
            // active child here would show them while the cube still waits.
            EXPECT_FALSE(hearts->gameObject().activeSelf());
            EXPECT_NE(hearts->gameObject().GetComponent<engine::ParticleBurst>(), nullptr);
        }
    }
}

TEST(CubeTemplate, ChangedSettingsReachEveryCubeMadeAfterwards) {
    engine::Runtime runtime;
    auto settings = std::make_shared<CubeTemplateSettings>(CubeTemplateSettings::Numbered());
    // The prefab shares this settings object instead of taking a copy, which is what lets the edit
    // below reach it after the prefab is made.
    engine::Prefab prefab = MakeCubePrefab(settings);
    engine::GameObject& before = engine::Instantiate(prefab);
    settings->mass = 3.5f;
    engine::GameObject& after = engine::Instantiate(prefab);
    // Mass is fixed when a cube is instantiated: the first cube keeps 1.0 although the settings
    // now say 3.5, and the second takes 3.5.
    EXPECT_EQ(before.GetComponent<engine::Rigidbody>()->mass, 1.0f);
    EXPECT_EQ(after.GetComponent<engine::Rigidbody>()->mass, 3.5f);
}
