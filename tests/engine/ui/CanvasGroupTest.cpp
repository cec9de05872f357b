/*
 * Checks how nested CanvasGroups combine into the alpha, interactable and raycast state of an
 * object below them, and how Image applies that alpha to its colour. Nest puts a group on two
 * successive levels above an image, so a test can change either group and read the result at the
 * icon. The last tests cover the JSON description of components and the clamping of an image's
 * fill.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// Canvas > Dialog (group) > Body (group) > Icon (image).
struct Nest {
    // Comes first so that the runtime is there before the objects are created and goes away after
    // the other members.
    Runtime rt;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    GameObject& dialog = UI::CreateRect("Dialog", canvas.transform());
    GameObject& body = UI::CreateRect("Body", dialog.transform());
    GameObject& icon = UI::CreateRect("Icon", body.transform());
    CanvasGroup& outer = dialog.AddComponent<CanvasGroup>();
    CanvasGroup& inner = body.AddComponent<CanvasGroup>();
    Image& image = icon.AddComponent<Image>();
};

}  // namespace

TEST(CanvasGroup, AlphaMultipliesDownTheHierarchy) {
    Nest n;
    n.outer.alpha = 0.5f;
    n.inner.alpha = 0.5f;
    n.image.color = {1, 0, 0, 0.8f};
    // The groups give 0.5 * 0.5 = 0.25, and the image's own 0.8 brings its alpha to 0.2. The
    // colour channels are not multiplied, so red stays 1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(n.icon), 0.25f);
    EXPECT_FLOAT_EQ(n.image.EffectiveColor().a, 0.2f);
    EXPECT_FLOAT_EQ(n.image.EffectiveColor().r, 1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(n.canvas), 1.0f) << "groups below do not reach up";
}

TEST(CanvasGroup, IgnoreParentGroupsStopsTheWalkAndDisabledGroupsDoNotCount) {
    Nest n;
    n.outer.alpha = 0.0f;
    n.outer.interactable = false;
    n.outer.blocksRaycasts = false;
    n.inner.alpha = 0.5f;
    // The inner group still counts itself but cuts off those above it: alpha is 0.5 rather than
    // 0.5 * 0.
    n.inner.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(n.icon), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(n.icon));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(n.icon));

    n.inner.ignoreParentGroups = false;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(n.icon), 0.0f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(n.icon));
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(n.icon));

    // A disabled group is skipped as if absent, so its alpha of 0 and its two flags drop out and
    // the inner 0.5 remains.
    n.outer.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(n.icon), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(n.icon));
}

TEST(CanvasGroup, OutOfRangeAlphaIsClampedAndNaNIsTransparent) {
    Nest n;
    // Each group is clamped before multiplying: 3 becomes 1 and the result is 0.5. Clamping just
    // the product, 1.5, would give 1.
    n.outer.alpha = 3.0f;
    n.inner.alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(n.icon), 0.5f);
    // NaN passes through a multiplication, so it has to be turned into 0 before the groups are
    // combined.
    n.outer.alpha = std::nanf("");
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(n.icon), 0.0f);
}

TEST(UIDescribe, ComponentsReportTheirReadableFields) {
    Nest n;
    n.outer.alpha = 0.25f;
    n.image.SetFillAmount(0.5f);
    n.image.color = {0.0f, 0.5f, 1.0f, 1.0f};
    nlohmann::json group, image;
    n.outer.Describe(group);
    n.image.Describe(image);
    EXPECT_EQ(group["alpha"], 0.25f);
    EXPECT_EQ(group["interactable"], true);
    EXPECT_EQ(image["fillAmount"], 0.5f);
    EXPECT_EQ(image["color"], nlohmann::json({0.0f, 0.5f, 1.0f, 1.0f}));
}

TEST(Image, FillAmountIsClampedToZeroToOne) {
    Runtime rt;
    Image& image = GameObject::Create("Ring").AddComponent<Image>("icon/ring");
    EXPECT_EQ(image.sprite, "icon/ring");
    const struct {
        float in, out;
    } cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (auto c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(image.fillAmount, c.out) << c.in;
        image.fillAmount = c.in;  // written directly, read through the clamp
        EXPECT_FLOAT_EQ(image.ClampedFill(), c.out) << c.in;
    }
}
