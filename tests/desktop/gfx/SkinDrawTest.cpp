// The skins as the renderer draws them on a real window: every skin's look and every alternative
// mesh comes out on screen, no two skins look alike, and an alternative mesh has its own outline.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/DesktopShell.h"
#include "desktop/VirtualDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/SkinLooks.h"

namespace desktop {
namespace {

constexpr unsigned BACKGROUND = 0x202830;

struct Shot {
    FramePixels frame;
    std::vector<bool> covered;  // pixels not the background
    int coveredCount = 0;
    int meshes = 0;
};

class SkinDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vextor::test::VirtualDisplay::OpenShell(shell, true));
        SkinLooks::RegisterAll();
        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        // Close, from above and behind, as the gameplay camera sees a waiting cube.
        camera.transform().SetPosition({0.0f, 1.6f, -2.2f});
        camera.transform().SetRotation(engine::Euler(34.0f, 0.0f, 0.0f));
        auto& cam = camera.AddComponent<engine::Camera>();
        cam.fieldOfView = 45.0f;
        cam.backgroundColor = engine::Color::Hex(BACKGROUND);
    }

    // One object, the only one drawn: a mesh of `kind` (named `meshName`) wearing `material`.
    engine::GameObject& Add(const std::string& name, engine::MeshKind kind, const std::string& meshName,
                            engine::MaterialPtr material) {
        engine::GameObject& o = engine::GameObject::Create(name);
        auto& mr = o.AddComponent<engine::MeshRenderer>();
        mr.mesh = kind;
        mr.meshName = meshName;
        mr.sharedMaterial = std::move(material);
        o.SetActive(false);
        objects.push_back(&o);
        return o;
    }

    Shot Draw(engine::GameObject& only) {
        for (engine::GameObject* o : objects) o->SetActive(o == &only);
        runtime.Frame(1.0 / 60.0);
        Shot shot;
        shot.frame = shell.ReadFrame();
        shot.meshes = shell.stats().meshes;
        const engine::Color bg = engine::Color::Hex(BACKGROUND);
        const int pixels = shot.frame.width * shot.frame.height;
        shot.covered.resize(static_cast<std::size_t>(pixels));
        for (int i = 0; i < pixels; ++i) {
            const std::uint8_t* p = &shot.frame.rgba[static_cast<std::size_t>(i) * 4];
            const bool differs = std::abs(p[0] - bg.r * 255.0f) > 6.0f || std::abs(p[1] - bg.g * 255.0f) > 6.0f ||
                                 std::abs(p[2] - bg.b * 255.0f) > 6.0f;
            shot.covered[static_cast<std::size_t>(i)] = differs;
            shot.coveredCount += differs;
        }
        return shot;
    }

    engine::Runtime runtime;
    DesktopShell shell;
    std::vector<engine::GameObject*> objects;
};

// Pixels where both shots cover the frame and differ clearly in colour.
int DifferentPixels(const Shot& a, const Shot& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.covered.size(); ++i) {
        if (!a.covered[i] || !b.covered[i]) continue;
        const std::uint8_t* p = &a.frame.rgba[i * 4];
        const std::uint8_t* q = &b.frame.rgba[i * 4];
        n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
    }
    return n;
}

TEST_F(SkinDraw, EverySkinLookDrawsAndNoTwoLookAlike) {
    std::vector<std::string> names;
    for (const std::string& key : SkinLooks::Keys()) {
        names.push_back("Skins/" + key);
        Add(names.back(), engine::MeshKind::RoundedCube, "", engine::MaterialLibrary::Load(names.back()));
    }
    for (int type = 1; type <= SkinLooks::AlternativeMeshes(); ++type) {
        names.push_back(SkinLooks::MeshName(type));
        Add(names.back(), engine::MeshKind::Custom, names.back(), SkinLooks::AlternativeMaterial(type));
    }
    std::vector<Shot> shots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(names[i]);
        shots.push_back(Draw(*objects[i]));
        ASSERT_GT(shots.back().frame.width, 0);
        EXPECT_EQ(shots.back().meshes, 1);
        EXPECT_GT(shots.back().coveredCount, static_cast<int>(shots.back().covered.size() / 20)) << "the cube fills the view";
    }
    // The skins against one another; an alternative mesh wears its skin's look, on its own outline.
    const std::size_t skins = SkinLooks::Keys().size();
    for (std::size_t i = 0; i < skins; ++i)
        for (std::size_t j = i + 1; j < skins; ++j) {
            SCOPED_TRACE(names[i] + " and " + names[j]);
            EXPECT_GT(DifferentPixels(shots[i], shots[j]), shots[i].coveredCount / 5);
        }
}

// Each alternative mesh is drawn as its own shape, not as the rounded cube a Custom mesh the shell
// does not know falls back to.
TEST_F(SkinDraw, AnAlternativeMeshHasItsOwnOutline) {
    for (int type = 1; type <= SkinLooks::AlternativeMeshes(); ++type) {
        SCOPED_TRACE(type);
        const engine::MaterialPtr look = SkinLooks::AlternativeMaterial(type);
        ASSERT_NE(look, nullptr);
        const Shot mesh = Draw(Add("Skin", engine::MeshKind::Custom, SkinLooks::MeshName(type), look));
        const Shot cube = Draw(Add("Cube", engine::MeshKind::RoundedCube, "", look));
        int outline = 0;
        for (std::size_t i = 0; i < mesh.covered.size(); ++i) outline += mesh.covered[i] != cube.covered[i];
        EXPECT_GT(outline, cube.coveredCount / 25) << "of " << cube.coveredCount << " pixels of the rounded cube";
    }
}

}  // namespace
}  // namespace desktop
