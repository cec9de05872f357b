// What the gameplay screen shows a player: the hits a heavy cube still takes, the wording of the
// best score, and the star button under the dialogs.
#include <gtest/gtest.h>

#include <string>

#include "MainSceneFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/ScoreManager.h"

using vextor_test::MainSceneFixture;

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

}  // namespace

using MainSceneScreen = MainSceneFixture;

namespace {

// Every face of `cube` shows `text` in `style`.
void ExpectLabels(const Cube& cube, const std::string& text, engine::LabelStyle style) {
    ASSERT_FALSE(cube.valueText.empty());
    for (const engine::TextMesh* label : cube.valueText) {
        EXPECT_EQ(label->text, text);
        EXPECT_EQ(label->style, style) << "text " << label->text;
    }
}

}  // namespace

// A heavy cube's faces count the hits it still takes as dots, never as digits that read like a
// value; the numbered cube that takes its place shows its value as digits again.
TEST_F(MainSceneScreen, AHeavyCubeCountsItsHitsInDotsAndItsReplacementShowsDigits) {
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    ExpectLabels(*Waiting(), "2", engine::LabelStyle::Text);
    // Heavy cubes dropped onto the field, as the A key drops them.
    engine::Input::QueueKey(engine::KeyCode::A);
    ASSERT_TRUE(RunUntil([] {
        for (Cube* c : ActiveCubes())
            if (c->type == Cube::Type::HEAVY) return true;
        return false;
    }, 3.0));
    for (Cube* c : ActiveCubes())
        if (c->type == Cube::Type::HEAVY) ExpectLabels(*c, std::to_string(c->countToBroken), engine::LabelStyle::Tally);

    // The 2 on the lane turned heavy, one hit from breaking.
    Cube* heavy = nullptr;
    for (Cube* c : ActiveCubes())
        if (c != Waiting() && c->type == Cube::Type::NORMAL && c->GetValue() == 2) heavy = c;
    ASSERT_NE(heavy, nullptr);
    Waiting()->SetValue(8);  // nothing on the field for the thrown cube to merge with
    heavy->SetSpecial(Cube::HEAVY_TYPE::IRON);
    ExpectLabels(*heavy, "10", engine::LabelStyle::Tally);
    heavy->countToBroken = 1;
    const engine::Vector3 at = heavy->transform().position();
    const engine::Ref<Cube> hit(heavy);
    Launch(*Waiting(), at.x);
    ASSERT_TRUE(RunUntil([&hit] { return !hit || !hit->gameObject().activeInHierarchy(); }, 3.0));
    Run(1.0);
    Cube* replacement = nullptr;
    for (Cube* c : ActiveCubes())
        if (c != Waiting() && c->type == Cube::Type::NORMAL && glm::distance(c->transform().position(), at) < 3.0f)
            replacement = c;
    ASSERT_NE(replacement, nullptr);
    ExpectLabels(*replacement, std::to_string(replacement->GetValue()), engine::LabelStyle::Text);
}

TEST_F(MainSceneScreen, TheBestScoreReadsWithOneWordBeforeAndAfterItIsBeaten) {
    engine::Prefs::SetInt(GamePrefs::HIGHSCORE, 2);
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    const engine::Text& best = *Object("Canvas/HighScoreText")->GetComponent<engine::Text>();
    EXPECT_EQ(best.text, "最高分: 2");
    Launch(*Waiting(), 0.0f);
    ASSERT_TRUE(RunUntil([] { return ScoreManager::instance->score == 4; }, 3.0));
    EXPECT_EQ(best.text, "最高分: 4");
}

// Under any dialog the star button is dimmed with the rest of the screen and takes no touch; the
// game-over card either covers it wholly or leaves it wholly clear, at the shapes of real phones.
TEST_F(MainSceneScreen, TheStarButtonLiesUnderEveryDialogAndNeverHalfUnderTheGameOverCard) {
    const struct {
        int width, height;
    } shapes[] = {{720, 1280}, {480, 854}, {1080, 2400}, {960, 1280}, {1000, 1000}, {1600, 900}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::Screen::SetSize(shape.width, shape.height);
        Load();
        Run(0.5);
        engine::GameObject* star = Object("Canvas/RewardButton");
        ASSERT_TRUE(star && star->activeInHierarchy());
        const engine::Rect rect = engine::RectTransform::Of(*star).ScreenRect();
        for (const char* path : {"Canvas/GameOver", "Canvas/RewardUI", "Canvas/RewardWindow", "Canvas/StorePanel",
                                 "Canvas/SettingPanel", "Canvas/RatePanel", "Canvas/TournamentPanel"}) {
            SCOPED_TRACE(path);
            engine::GameObject* dialog = Object(path);
            ASSERT_NE(dialog, nullptr);
            dialog->SetActive(true);
            Run(0.5);  // the card has grown in
            // A simulated interstitial may have come up over everything: out of the way.
            if (engine::GameObject* inters = Object("UiCanvas_Inters")) inters->SetActive(false);
            for (const engine::Vector2 p : {rect.center(), rect.min() + engine::Vector2{4.0f, 4.0f},
                                            rect.max() - engine::Vector2{4.0f, 4.0f}}) {
                engine::GameObject* top = engine::UI::RaycastTop(p);
                ASSERT_NE(top, nullptr);
                EXPECT_TRUE(top->transform().IsChildOf(dialog->transform()))
                    << "at " << p.x << "," << p.y << " the top element is " << top->name;
            }
            if (std::string(path) == "Canvas/GameOver") {
                const engine::Rect card = engine::RectTransform::Of(*Object("Canvas/GameOver/Card")).ScreenRect();
                EXPECT_TRUE(Inside(rect, card) || !Overlap(rect, card));
            }
            dialog->SetActive(false);
        }
    }
    engine::Screen::SetSize(720, 1280);
}
