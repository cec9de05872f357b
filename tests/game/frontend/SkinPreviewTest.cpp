// The live previews of the skin gallery "Skins" as the game builds it: one rig per row, 100 units
// apart, each camera drawing into a texture of its own that its row's picture shows, the cube
// dressed as the skin dresses it; and the purchase flourish (stars and a bounce).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RawImage.h"
#include "game/foundation/GamePrefs.h"
#include "game/frontend/FrontendSceneFixture.h"
#include "game/frontend/SkinCamera.h"
#include "game/frontend/SkinManager.h"
#include "game/play/CSVReader.h"
#include "game/presentation/SkinLooks.h"

namespace {

using engine::Prefs;

const char* const ROWS = "Canvas/Scroll/Content/Row_";

class SkinPreviews : public vextor_test::FrontendSceneFixture {
protected:
    void Open(int coins = 0) {
        Prefs::SetInt(GamePrefs::COINS, coins);
        Prefs::Save();
        Load("Skins");
        Frames(1);
    }
    SkinManager& Manager() { return *Object("SkinManager").GetComponent<SkinManager>(); }
    SkinCamera& Rig(const std::string& key) { return *Object("SkinCamera_" + key).GetComponent<SkinCamera>(); }
    engine::RawImage& Picture(const std::string& key) {
        return *Object(ROWS + key + "/Preview").GetComponent<engine::RawImage>();
    }
};

TEST_F(SkinPreviews, EachRowHasItsOwnRigAHundredUnitsOnDrawingIntoTheTextureItsPictureShows) {
    Open();
    const std::vector<SkinCube> table = CSVReader::Instance().Read();
    ASSERT_GE(table.size(), 2u);
    SkinManager& manager = Manager();
    ASSERT_NE(manager.rt, nullptr);
    ASSERT_EQ(manager.renderTextures.size(), table.size()) << "every texture is kept while the scene lives";
    const engine::Vector3 first = Object("SkinCamera_" + table[0].cube).transform().position();
    std::set<std::uint64_t> ids{manager.rt->id()};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SkinCube& skin = table[i];
        SCOPED_TRACE(skin.cube);
        SkinCamera& rig = Rig(skin.cube);
        const engine::Vector3 at = rig.transform().position();
        EXPECT_NEAR(at.x - first.x, 100.0f * static_cast<float>(i), 1e-3f);
        EXPECT_EQ(at.y, first.y);
        EXPECT_EQ(at.z, first.z);

        ASSERT_NE(rig.cameraSkin, nullptr);
        const engine::RenderTexturePtr& texture = rig.cameraSkin->targetTexture;
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), manager.rt->width());
        EXPECT_EQ(texture->height(), manager.rt->height());
        EXPECT_EQ(texture->format(), manager.rt->format());
        EXPECT_TRUE(ids.insert(texture->id()).second) << "a texture of its own, not the pattern's nor another row's";
        EXPECT_EQ(Picture(skin.cube).texture, texture) << "the row shows its own rig's picture";
        EXPECT_EQ(manager.renderTextures[i], texture);

        // The camera sees its own cube and not the next rig's.
        const engine::Vector3 cube = rig.cube->position();
        EXPECT_LT(glm::distance(rig.cameraSkin->transform().position(), cube), rig.cameraSkin->farClipPlane);
        EXPECT_GT(rig.cameraSkin->WorldToScreenPoint(cube).z, 0.0f) << "the cube is in front of the camera";

        ASSERT_EQ(rig.values.size(), 6u);
        for (const engine::TextMesh* label : rig.values) EXPECT_EQ(label->text, std::to_string(skin.valueCube));
        // Type 0 dresses the base mesh in the skin's material; a higher type shows that mesh alone.
        const auto shown = static_cast<std::size_t>(skin.type);
        ASSERT_LT(shown, rig.skins.size());
        for (std::size_t m = 0; m < rig.skins.size(); ++m)
            EXPECT_EQ(rig.skins[m]->gameObject().activeInHierarchy(), m == shown) << "mesh " << m;
        if (skin.type == 0) {
            ASSERT_NE(rig.skins[0]->sharedMaterial, nullptr);
            EXPECT_EQ(rig.skins[0]->sharedMaterial->name, "Skins/" + skin.cube);
        }
        EXPECT_TRUE(engine::Log::Contains("cube:" + skin.cube));
    }
    // The gallery's own camera still draws the screen, and the rigs lie beyond its far plane.
    engine::Camera* screen = engine::Camera::main();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->gameObject().name, "Main Camera");
    EXPECT_EQ(screen->targetTexture, nullptr);
    EXPECT_LT(screen->farClipPlane, glm::distance(screen->transform().position(), first));
}

// A table row of type 1 or more shows that alternative mesh instead of the base one; a type the
// rig has no mesh for keeps the base mesh rather than showing nothing.
TEST_F(SkinPreviews, ATypeAboveZeroShowsThatAlternativeMeshAndHidesTheBase) {
    CSVReader& reader = CSVReader::Instance();
    const std::vector<std::string> shipped = reader.lines;
    reader.lines = {"nameCube,description,price,cube,valueCube,type", "Jelly,,10,one,2,1", "Puzzle,,10,two,4,2",
                    "Color,,10,nine,8,9"};
    Open();
    reader.lines = shipped;

    struct Case {
        const char* key;
        std::size_t shown;
    };
    for (const Case& c : {Case{"one", 1}, Case{"two", 2}, Case{"nine", 0}}) {
        SCOPED_TRACE(c.key);
        SkinCamera& rig = Rig(c.key);
        ASSERT_GT(rig.skins.size(), 2u);
        for (std::size_t i = 0; i < rig.skins.size(); ++i)
            EXPECT_EQ(rig.skins[i]->gameObject().activeInHierarchy(), i == c.shown) << "mesh " << i;
        if (c.shown > 0) {
            EXPECT_EQ(rig.skins[c.shown]->mesh, engine::MeshKind::Custom);
            EXPECT_EQ(rig.skins[c.shown]->meshName, SkinLooks::MeshName(static_cast<int>(c.shown)));
            EXPECT_NE(rig.skins[c.shown]->sharedMaterial, nullptr) << "dressed as in play";
        }
        EXPECT_NE(Picture(c.key).texture, nullptr);
    }
    EXPECT_TRUE(engine::Log::Contains("no skin mesh 9"));
}

// Buying fires "Start" on the row's rig alone: its stars show and its cube hops, squashes and
// spins, then stands as before, still turning.
TEST_F(SkinPreviews, BuyingShowsTheStarsAndBouncesThatRowsCubeWhichThenSettles) {
    const std::vector<SkinCube> table = CSVReader::Instance().Read();
    Open(100000);
    SkinCamera& bought = Rig("sushi");
    SkinCamera& other = Rig("cookie");
    EXPECT_FALSE(bought.starParticles->activeSelf()) << "hidden until a purchase";

    const float turnBefore = glm::degrees(glm::angle(bought.cube->localRotation()));
    Seconds(1.0);
    const float turned = glm::degrees(glm::angle(bought.cube->localRotation())) - turnBefore;
    EXPECT_NEAR(turned, bought.turnSpeed * 1.0f, 2.0f) << "turning slowly at its own pace";

    ASSERT_TRUE(Click(std::string(ROWS) + "sushi/BuyButton"));
    EXPECT_EQ(bought.animator->TriggerCount(SkinCamera::START), 1);
    EXPECT_EQ(other.animator->TriggerCount(SkinCamera::START), 0);
    ASSERT_TRUE(bought.starParticles->activeInHierarchy());
    EXPECT_TRUE(bought.starParticles->GetComponent<engine::ParticleBurst>()->isPlaying());
    EXPECT_FALSE(other.starParticles->activeSelf());

    float highest = 0.0f, flattest = 1.0f, tallest = 1.0f;
    for (int frame = 0; frame < 36; ++frame) {
        Frames(1);
        highest = std::max(highest, bought.cube->localPosition().y);
        flattest = std::min(flattest, bought.cube->localScale().y);
        tallest = std::max(tallest, bought.cube->localScale().y);
        EXPECT_EQ(other.cube->localPosition(), engine::Vector3(0.0f));
    }
    EXPECT_GT(highest, 0.2f) << "a hop";
    EXPECT_LT(flattest, 0.85f) << "a squash";
    EXPECT_GT(tallest, 1.05f) << "a stretch in the air";

    Frames(6);
    EXPECT_EQ(bought.cube->localPosition(), engine::Vector3(0.0f)) << "settled where it stood";
    EXPECT_EQ(bought.cube->localScale(), engine::Vector3(1.0f));
}

// The bounce itself, frame by frame: rest outside its time, feet on the ground while squashed, one
// whole extra turn by the end.
TEST(SkinCameraBounce, StartsAndEndsAtRestKeepsItsBottomDownWhenSquashedAndSpinsOnce) {
    for (float t : {-0.1f, 0.0f, SkinCamera::BOUNCE_TIME, SkinCamera::BOUNCE_TIME + 1.0f}) {
        const SkinCamera::Pose rest = SkinCamera::Bounce(t);
        EXPECT_EQ(rest.offset, engine::Vector3(0.0f)) << t;
        EXPECT_EQ(rest.scale, engine::Vector3(1.0f)) << t;
        EXPECT_EQ(rest.spin, 0.0f) << t;
    }
    const float step = SkinCamera::BOUNCE_TIME / 60.0f;
    for (int k = 1; k < 60; ++k) {
        const float t = step * static_cast<float>(k);
        const SkinCamera::Pose p = SkinCamera::Bounce(t);
        SCOPED_TRACE(t);
        // A squashed cube on the ground has its bottom where the bottom was; in the air, above it.
        EXPECT_GE(p.offset.y - 0.5f * p.scale.y, -0.5f - 1e-4f);
        EXPECT_NEAR(p.scale.x * p.scale.y * p.scale.z, 1.0f, 1e-3f) << "squashed, not shrunk";
        EXPECT_GE(p.spin, 0.0f);
        EXPECT_LE(p.spin, 360.0f + 1e-3f);
    }
    EXPECT_NEAR(SkinCamera::Bounce(SkinCamera::BOUNCE_TIME - 1e-4f).spin, 360.0f, 1.0f);
    EXPECT_NEAR(SkinCamera::Bounce(SkinCamera::BOUNCE_TIME - 1e-4f).offset.y, 0.0f, 1e-2f);
}

}  // namespace
