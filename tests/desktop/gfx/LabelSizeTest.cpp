// What a player must be able to read on the gameplay scene as the game builds it, measured with
// the game's own font at the portrait reference size: the floating "+N" score labels and the
// numbers on the cubes' faces.
#include <gtest/gtest.h>

#include <memory>

#include "desktop/gfx/LabelAtlas.h"
#include "desktop/text/FontSet.h"
#include "engine/core/Screen.h"
#include "engine/render/TextMesh.h"
#include "game/play/Pool_Manager.h"
#include "game/play/ScoreManager.h"
#include "game/scenes/MainSceneFixture.h"

namespace desktop {
namespace {

class ReadableLabels : public vextor_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        fonts = FontSet::Default();
        ASSERT_TRUE(fonts && fonts->font()) << "no font on this machine";
        atlas = std::make_unique<LabelAtlas>(fonts->font());
        Load();
        engine::Screen::SetSize(720, 1280);
        runtime.Frames(90, FRAME);
    }
    // The label's quad in world units.
    glm::vec2 WorldSize(const engine::TextMesh& text) {
        const LabelAtlas::Entry* e = atlas->Find(text.text, text.bold);
        if (!e) return glm::vec2(0.0f);
        const glm::vec3 scale = text.transform().lossyScale();
        return LabelQuadSize(text, *e) * glm::vec2(scale.x, scale.y);
    }
    std::shared_ptr<FontSet> fonts;
    std::unique_ptr<LabelAtlas> atlas;
};

TEST_F(ReadableLabels, FloatingScoreLabelsStandAtLeastThirtyPixelsTallAnywhereOnTheField) {
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(ScoreManager::instance, nullptr);
    const MainSceneData::Field& f = data.field;
    // From the line to the far wall, where a merge looks smallest.
    for (const float z : {f.lineZ + 1.0f, 0.0f, f.farZ - 1.0f}) {
        SCOPED_TRACE("merge at z = " + std::to_string(z));
        engine::GameObject& at = engine::GameObject::Create("MergePoint");
        at.transform().SetPosition({0.0f, 0.5f, z});
        ScoreManager::instance->UIScore(at.transform(), 512);
        engine::TextMesh* label = nullptr;
        for (const auto& o : runtime.objects())
            if (auto* t = o->GetComponent<engine::TextMesh>(); t && !o->isDestroyed() && t->text == "512+") label = t;
        ASSERT_NE(label, nullptr);
        // Faces the camera square on: its height runs along the camera's up.
        const float h = WorldSize(*label).y;
        const engine::Vector3 p = label->transform().position();
        const float bottom = camera->WorldToScreenPoint(p - camera->transform().up() * (h * 0.5f)).y;
        const float top = camera->WorldToScreenPoint(p + camera->transform().up() * (h * 0.5f)).y;
        EXPECT_GE(top - bottom, 30.0f);
        engine::Destroy(&label->gameObject());
        engine::Destroy(&at);
        runtime.Frame(FRAME);
    }
}

TEST_F(ReadableLabels, NumbersFillTheFaceAndTheLongestStayInsideIt) {
    ASSERT_NE(Pool_Manager::instance, nullptr);
    engine::GameObject* object = Pool_Manager::instance->GetCube({0.0f, 0.5f, 4.0f}, engine::IdentityRotation(), false, Cube::Type::NORMAL);
    ASSERT_NE(object, nullptr);
    Cube* cube = object->GetComponent<Cube>();
    ASSERT_NE(cube, nullptr);
    ASSERT_FALSE(cube->valueText.empty());
    const float face = object->transform().lossyScale().x;
    const struct {
        int value;
        float tallest;  // the number's ink at least this share of the face's height
    } cases[] = {{2, 0.4f}, {64, 0.4f}, {512, 0.3f}, {8192, 0.22f}, {16384, 0.18f}, {262144, 0.15f}, {1073741824, 0.08f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        cube->SetValue(c.value);
        for (const engine::TextMesh* label : cube->valueText) {
            const glm::vec2 size = WorldSize(*label);
            EXPECT_LE(size.x, 0.9f * face) << label->gameObject().name << ": wider than its face";
            EXPECT_LE(size.y, 0.9f * face);
            EXPECT_GE(size.y, c.tallest * face) << label->gameObject().name;
        }
    }
}

}  // namespace
}  // namespace desktop
