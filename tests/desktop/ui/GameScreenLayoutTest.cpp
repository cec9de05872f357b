// The gameplay screen as the shell draws it, at the shapes of real phones: what ink lands where.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/text/FontSet.h"
#include "desktop/ui/UiFrameBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/MainSceneFixture.h"

namespace desktop {
namespace {

using engine::GameObject;
using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Text(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + "]";
}

class GameScreenLayout : public vextor_test::MainSceneFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(720, 1280);
        MainSceneFixture::TearDown();
    }
    // What the shell draws for `object` alone (with its parents and children): everything else on
    // the screen is hidden for the one build.
    UiMesh DrawAlone(GameObject& object) {
        std::vector<GameObject*> hidden;
        auto hide = [&](GameObject& o) {
            if (!o.activeSelf()) return;
            o.SetActive(false);
            hidden.push_back(&o);
        };
        // The other canvases, then the siblings of the object and of each of its parents.
        for (GameObject* root : runtime.Roots())
            if (root->GetComponent<engine::Canvas>() && !object.transform().IsChildOf(root->transform())) hide(*root);
        for (engine::Transform* t = &object.transform(); t->parent(); t = t->parent())
            for (engine::Transform* sibling : t->parent()->children())
                if (sibling != t) hide(sibling->gameObject());
        const Font* font = FontSet::Default()->font();
        GlyphAtlas atlas(font);
        UiFrameBuilder builder(atlas, font);
        UiMesh mesh;
        builder.Build(mesh);
        for (GameObject* o : hidden) o->SetActive(true);
        return mesh;
    }
    // The box of the ink drawn for `object` alone.
    Rect InkOf(GameObject& object) {
        const UiMesh mesh = DrawAlone(object);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiVertex& v : mesh.vertices()) {
            if (v.a <= 0.0f) continue;
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// The coin-shop "+" beside the wallet never lies over the score, however long the score has grown.
TEST_F(GameScreenLayout, TheCoinShopButtonLeavesAFiveDigitScoreClear) {
    const struct {
        int width, height;
    } shapes[] = {{480, 854}, {720, 1280}, {1080, 1920}, {1080, 2400}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::Screen::SetSize(shape.width, shape.height);
        Load();
        Run(0.5);
        GameObject* score = Object("Canvas/ScoreText");
        GameObject* plus = Object("Canvas/CoinCounter/CoinShopButton");
        ASSERT_TRUE(score && plus);
        score->GetComponent<engine::Text>()->text = "88888";
        const Rect ink = InkOf(*score);
        ASSERT_GT(ink.width, 0.0f);
        const Rect button = engine::RectTransform::Of(*plus).ScreenRect();
        EXPECT_FALSE(Overlap(ink, button)) << "the score's ink " << Text(ink) << " under the + " << Text(button);
    }
}

// A heart offered as a reward is drawn in its own red wherever it is offered: the new-cube panel,
// the reward window and the free-prop dialog.
TEST_F(GameScreenLayout, AHeartOfferedAsARewardKeepsItsRed) {
    Load();
    Run(0.5);
    for (const char* path : {"Canvas/RewardUI/Card/PowerUpIcon", "Canvas/RewardWindow/Card/RewardImageCube",
                             "UiCanvas_PropPanel/Panel/AD/Panel/PropImage"}) {
        SCOPED_TRACE(path);
        GameObject* icon = Object(path);
        ASSERT_NE(icon, nullptr);
        icon->GetComponent<engine::Image>()->sprite = "icon/heart";
        std::vector<GameObject*> shown;
        for (engine::Transform* t = &icon->transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) {
                t->gameObject().SetActive(true);
                shown.push_back(&t->gameObject());
            }
        Run(0.5);  // the card has grown in
        const UiMesh mesh = DrawAlone(*icon);
        for (GameObject* o : shown) o->SetActive(false);
        const Rect box = engine::RectTransform::Of(*icon).ScreenRect();
        int red = 0, inside = 0;
        for (const UiVertex& v : mesh.vertices()) {
            if (v.a <= 0.5f || !box.Contains({v.x, v.y})) continue;
            ++inside;
            red += v.r > 0.8f && v.g < 0.35f && v.b < 0.45f;
        }
        ASSERT_GT(inside, 0);
        EXPECT_GT(red, inside / 2) << red << " of " << inside << " points red";
    }
}

}  // namespace
}  // namespace desktop
