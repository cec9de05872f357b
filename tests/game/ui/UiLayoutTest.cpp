/*
 * Feeds small JSON layouts, with a shared text table and palette, to UiLayout::Parse, builds a
 * block under a canvas and checks the objects, components and log lines that result. Most tests
 * run Parse, then Build, then look objects up by path with At, or ask Need for a component as the
 * game's wiring would. The log is shared by all of these steps and is searched for fragments of
 * text, so it is cleared before each test and again between the cases of a table.
 */
#include "game/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/ui/GenericButtonTween.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The braces are filled from variables: with n = 1, "day" gives 第1天. "doc.a" is reached through a
// key that is itself filled in, "doc.{doc}" with doc = a.
const char* const TEXTS = R"({"go": "出发", "day": "第{n}天", "coins": "{amount} 金币", "doc.a": "甲"})";
// Holds a colour in each of two notations, a hex string and a list of channels from 0 to 1 whose
// fourth number is alpha; "shade" is black at a quarter opacity.
const char* const PALETTE = R"({"dark": "#26304A", "shade": [0, 0, 0, 0.25]})";

// Members are made in the order they are declared, so the runtime exists before CreateCanvas runs
// and outlasts the canvas reference. Each test gets a fresh pair.
class UiLayoutTest : public ::testing::Test {
protected:
    // Runs after the members are made, so whatever they logged is dropped as well.
    void SetUp() override { engine::Log::Clear(); }
    engine::Runtime runtime;
    GameObject& canvas = engine::UI::CreateCanvas("Canvas");

    // Finds a descendant by a slash-separated path relative to `root`, such as "Card/Go". A
    // missing object is recorded as a failure and then thrown, which ends the test, because there
    // is no object to return a reference to.
    GameObject& At(GameObject& root, const std::string& path) {
        engine::Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) throw std::runtime_error("no object " + path);
        return t->gameObject();
    }
    // The object at `path` must carry a Text, since the component is used without a null check.
    std::string TextAt(GameObject& root, const std::string& path) {
        return At(root, path).GetComponent<engine::Text>()->text;
    }
};

// `levels` nodes each holding the next.
std::string Nested(int levels) {
    // One level is the bare node, and each pass wraps the result once more, so Nested(3) wraps
    // twice.
    std::string node = R"({"name": "X"})";
    for (int i = 1; i < levels; ++i) node = R"({"name": "X", "children": [)" + node + "]}";
    return node;
}

// Compares channel by channel with gtest's small float tolerance, so a colour worked out from hex
// need not match to the last bit.
void ExpectColour(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST_F(UiLayoutTest, BuildsEachKindWithItsPlaceLookAndText) {
    const UiLayout layout = UiLayout::Parse(R"({
      "Panel": {"kind": "dialog", "children": [
        {"name": "Card", "kind": "picture", "sprite": "panel/rounded", "size": [600, 400], "color": "#FDFDFD", "grow": true,
         "children": [
          {"name": "Title", "kind": "label", "text": "doc.{doc}", "anchor": "top", "at": [0, -70], "size": [500, 80],
           "font": 52, "bold": true, "color": "dark", "align": "upperLeft"},
          {"name": "Go", "kind": "button", "sprite": "panel/rounded", "text": "go", "anchor": "bottomRight",
           "at": [-10, 20], "size": [400, 96], "color": "shade", "font": 38},
          {"name": "Link", "kind": "button", "literal": "{address}", "size": [520, 70], "color": [0, 0, 0, 0],
           "captionColor": "#3467D1", "bold": false},
          {"name": "Switch", "kind": "toggle", "sprite": "icon/toggle"},
          {"name": "Scroll", "kind": "scroll", "color": "#F1F3F7", "children": [
            {"name": "Content", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 940]}]}
        ]}]}
    })",
                                            TEXTS, PALETTE, "ui/Test.json");
    // The variables reach nodes at any depth here: "doc.{doc}" becomes the key "doc.a" and is then
    // looked up in the table, while the "literal" of Link is filled in and shown without a
    // look-up.
    GameObject& panel = layout.Build("Panel", canvas, {{"doc", "a"}, {"address", "a@b.example"}});

    EXPECT_EQ(panel.name, "Panel");
    // A dialog fills the screen, dims it and fades as a group.
    engine::RectTransform& panelRect = engine::RectTransform::Of(panel);
    // Anchors on opposite corners of the parent stretch the panel with it, though the data gives
    // no size or anchor.
    EXPECT_EQ(panelRect.anchorMin, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(panelRect.anchorMax, (Vector2{1.0f, 1.0f}));
    // The data names no colour for the panel, so this black at 0.6 comes from the dialog kind.
    ExpectColour(panel.GetComponent<engine::Image>()->color, Color{0.0f, 0.0f, 0.0f, 0.6f});
    EXPECT_NE(panel.GetComponent<engine::CanvasGroup>(), nullptr);
    // This component is what "grow": true asks for.
    EXPECT_NE(At(panel, "Card").GetComponent<GenericButtonTween>(), nullptr);

    GameObject& title = At(panel, "Card/Title");
    const engine::Text& label = *title.GetComponent<engine::Text>();
    EXPECT_EQ(label.text, "甲");
    EXPECT_EQ(label.fontSize, 52);
    EXPECT_TRUE(label.bold);
    EXPECT_EQ(label.alignment, engine::TextAnchor::UpperLeft);
    // "dark" is a palette name and must come out as the palette's hex value.
    ExpectColour(label.color, Color::Hex(0x26304A));
    // "top" means the middle of the top edge. Y grows upwards, so the offset of -70 checked next
    // puts the title below that edge.
    EXPECT_EQ(engine::RectTransform::Of(title).anchorMin, (Vector2{0.5f, 1.0f}));
    EXPECT_EQ(engine::RectTransform::Of(title).anchoredPosition, (Vector2{0.0f, -70.0f}));
    EXPECT_EQ(engine::RectTransform::Of(title).sizeDelta, (Vector2{500.0f, 80.0f}));

    // A button: its picture, and a caption filling it, white and bold unless told otherwise.
    GameObject& go = At(panel, "Card/Go");
    EXPECT_NE(go.GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(go.GetComponent<engine::Image>()->sprite, "panel/rounded");
    // A button's "color" tints its picture and leaves the caption alone; "shade" also proves that
    // a palette entry given as a list works.
    ExpectColour(go.GetComponent<engine::Image>()->color, Color{0.0f, 0.0f, 0.0f, 0.25f});
    // "bottomRight" is x = 1, y = 0, so the offset [-10, 20] moves the button inwards, left and
    // up.
    EXPECT_EQ(engine::RectTransform::Of(go).anchorMin, (Vector2{1.0f, 0.0f}));
    // The caption is a child named "Text" that the data never lists; the button kind adds it.
    const engine::Text& caption = *At(go, "Text").GetComponent<engine::Text>();
    EXPECT_EQ(caption.text, "出发");
    EXPECT_EQ(caption.fontSize, 38);
    EXPECT_TRUE(caption.bold);
    ExpectColour(caption.color, Color::White());
    // The caption takes the button's own size, 400 by 96.
    EXPECT_EQ(engine::RectTransform::Of(At(go, "Text")).sizeDelta, (Vector2{400.0f, 96.0f}));

    // Link overrides both caption defaults, with "bold": false and a "captionColor" kept apart
    // from the picture's fully transparent "color".
    const engine::Text& link = *At(panel, "Card/Link/Text").GetComponent<engine::Text>();
    EXPECT_EQ(link.text, "a@b.example");
    EXPECT_FALSE(link.bold);
    ExpectColour(link.color, Color::Hex(0x3467D1));
    ExpectColour(At(panel, "Card/Link").GetComponent<engine::Image>()->color, Color::Clear());

    EXPECT_NE(At(panel, "Card/Switch").GetComponent<engine::Toggle>(), nullptr);
    engine::ScrollRect* scroll = At(panel, "Card/Scroll").GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Nothing in the data says which child scrolls, so Build has to connect it. Comparing
    // addresses proves that it is this very rect and not an equal one.
    EXPECT_EQ(scroll->content, &engine::RectTransform::Of(At(panel, "Card/Scroll/Content")));
    EXPECT_EQ(scroll->content->pivot, (Vector2{0.5f, 1.0f}));
    EXPECT_FALSE(engine::Log::Contains("ui/Test.json")) << "good data logs nothing";
}

TEST_F(UiLayoutTest, CopiesBuildOneObjectEachWithTheirPlaceTextsAndFlags) {
    const UiLayout layout = UiLayout::Parse(R"({
      "Days": {"children": [
        {"name": "Day_{n}", "kind": "picture", "size": [136, 240], "copies": [
           {"at": [-75, 130], "vars": {"n": "1", "amount": "500"}},
           {"at": [75, 130], "vars": {"n": "2", "amount": "1"}, "flags": ["each"]}],
         "children": [
           {"name": "Caption", "kind": "label", "text": "day"},
           {"name": "Icon", "kind": "picture", "if": "!each"},
           {"name": "Icons", "if": "each"},
           {"name": "Reward", "kind": "label", "text": "coins"}]}]}
    })",
                                            TEXTS, PALETTE, "ui/Test.json");
    // No variables are passed here; the texts get theirs from the "vars" of each copy.
    GameObject& days = layout.Build("Days", canvas);

    // Two entries in "copies" give two objects, and the node that lists them adds none of its own.
    ASSERT_EQ(days.transform().childCount(), 2);
    GameObject& first = At(days, "Day_1");
    GameObject& second = At(days, "Day_2");
    // Each copy brings its own "at", while the size is written once on the node and shared by
    // both.
    EXPECT_EQ(engine::RectTransform::Of(first).anchoredPosition, (Vector2{-75.0f, 130.0f}));
    EXPECT_EQ(engine::RectTransform::Of(second).anchoredPosition, (Vector2{75.0f, 130.0f}));
    EXPECT_EQ(engine::RectTransform::Of(second).sizeDelta, (Vector2{136.0f, 240.0f}));
    // The copy's variables reach its children: n = 1 turns "day" into 第1天, and amount = 1 turns
    // "coins" into 1 金币.
    EXPECT_EQ(TextAt(first, "Caption"), "第1天");
    EXPECT_EQ(TextAt(second, "Reward"), "1 金币");
    // A node with "if" is built only when its condition holds. The first copy has no flags, so
    // "!each" keeps Icon and "each" drops Icons; the second copy sets the flag and gets the
    // reverse.
    EXPECT_NE(first.transform().Find("Icon"), nullptr);
    EXPECT_EQ(first.transform().Find("Icons"), nullptr);
    EXPECT_EQ(second.transform().Find("Icon"), nullptr);
    EXPECT_NE(second.transform().Find("Icons"), nullptr);
}

// Each broken piece is logged with its file and built plain; the rest of the screen still stands.
TEST_F(UiLayoutTest, BadDataIsLoggedAndBuildsPlain) {
    // `what` labels the case in failures and names its parent object, and `logged` is a fragment
    // of the expected message. The node is a std::string because the nested case is put together
    // at run time.
    const struct {
        const char* what;
        std::string node;  // one child of block "B", beside a good "Ok" label
        const char* logged;
    } cases[] = {
        {"a node not an object", R"(42)", "a node that is not an object"},
        {"an unknown kind", R"({"name": "X", "kind": "slider"})", "kind \"slider\" is unknown"},
        {"a colour too short", R"({"name": "X", "kind": "picture", "color": "#12"})", "'color' is not"},
        {"a colour list out of range", R"({"name": "X", "kind": "picture", "color": [2, 0, 0]})", "'color' is not"},
        {"a colour not in the palette", R"({"name": "X", "kind": "picture", "color": "mauve"})", "no colour \"mauve\""},
        {"a text not in the table", R"({"name": "X", "kind": "label", "text": "nope"})", "no text \"nope\""},
        {"a position not a pair", R"({"name": "X", "at": [1]})", "'at' is not a pair"},
        {"a size not numbers", R"({"name": "X", "size": ["a", 2]})", "'size' is not a pair"},
        {"a position beyond any screen", R"({"name": "X", "at": [1e30, 0]})", "'at' is not a pair"},
        {"an anchor word unknown", R"({"name": "X", "anchor": "middle"})", "'anchor' is not"},
        {"a font size out of range", R"({"name": "X", "kind": "label", "font": 0})", "'font' is not"},
        {"an alignment unknown", R"({"name": "X", "kind": "label", "align": "justify"})", "'align' is not"},
        {"copies not a list", R"({"name": "X", "copies": 3})", "'copies' is not a list"},
        {"children not a list", R"({"name": "X", "children": {}})", "'children' is not a list"},
        {"a node without a name", R"({"kind": "label"})", "without a name"},
        {"nodes nested without end", Nested(40), "nested too deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        engine::Log::Clear();
        // The broken node comes first, so finding "Ok" afterwards shows that the build went on
        // past it.
        const UiLayout layout = UiLayout::Parse(
            R"({"B": {"children": [)" + c.node + R"(, {"name": "Ok", "kind": "label", "text": "go"}]}})", TEXTS,
            PALETTE, "ui/Test.json");
        // A parent for each case keeps its block apart from those that earlier cases left on the
        // same canvas.
        GameObject& b = layout.Build("B", engine::UI::CreateRect(c.what, canvas.transform()));
        // Checked after both Parse and Build, so it does not matter which of the two reports the
        // problem.
        EXPECT_TRUE(engine::Log::Contains(c.logged)) << "expected a log line with: " << c.logged;
        EXPECT_EQ(TextAt(b, "Ok"), "出发");
    }
}

// Copies of copies multiply; a file that asks for millions of objects gets a bounded screen.
TEST_F(UiLayoutTest, CopiesOfCopiesStopAtABound) {
    // Becomes a hundred empty entries, "{},{},...", each a copy that changes nothing; the comma
    // goes before every entry but the first.
    std::string copies;
    for (int i = 0; i < 100; ++i) copies += std::string(i ? "," : "") + "{}";
    // Three levels of a hundred copies each: a million objects asked for.
    const std::string node = R"({"name": "X", "copies": [)" + copies + "]";
    // `node` is left without its closing brace so that "children" can be added inside it; the run
    // of brackets at the end closes all three levels, then the block and the file.
    const std::string text = R"({"B": {"children": [)" + node + R"(, "children": [)" + node + R"(, "children": [)" +
                             node + "}]}]}]}}";
    const UiLayout layout = UiLayout::Parse(text, TEXTS, PALETTE, "ui/Test.json");
    GameObject& b = layout.Build("B", canvas);
    EXPECT_TRUE(engine::Log::Contains("too many objects"));
    // Counts three levels: each child of the block, each grandchild, and the children below those.
    // Unbounded, this would be 100 + 10,000 + 1,000,000.
    int built = 0;
    for (engine::Transform* x : b.transform().children()) {
        ++built;
        for (engine::Transform* y : x->children()) built += 1 + y->childCount();
    }
    EXPECT_LE(built, 5000);
    // The first level can hold a hundred objects at most, so a larger count shows that the bound
    // still let deeper levels be built.
    EXPECT_GT(built, 100);
}

TEST_F(UiLayoutTest, BrokenOrMissingFilesGiveAnEmptyScreenThatStillWires) {
    const struct {
        const char* what;
        const char* layout;
        const char* texts;
        const char* palette;
        const char* logged;
    } cases[] = {
        {"a layout not JSON", "{\"B\": ", TEXTS, PALETTE, "ui/Test.json: not a JSON object"},
        {"a layout that is a list", "[1, 2]", TEXTS, PALETTE, "ui/Test.json: not a JSON object"},
        {"a text table not JSON", R"({"B": {}})", "nope", PALETTE, "ui/texts.json: not a JSON object"},
        {"a palette not JSON", R"({"B": {}})", TEXTS, "", "ui/palette.json: not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        const UiLayout layout = UiLayout::Parse(c.layout, c.texts, c.palette, "ui/Test.json");
        // Checked before Build, so the broken file has to be reported while parsing.
        EXPECT_TRUE(engine::Log::Contains(c.logged));
        GameObject& b = layout.Build("B", engine::UI::CreateRect(c.what, canvas.transform()));
        // Build returns an object with the requested name even when the layout has no such block.
        EXPECT_EQ(b.name, "B");
        // What the wiring asks for stands in, logged, so no reference is left empty.
        engine::Button& go = layout.Need<engine::Button>(b, "Card/Go");
        // Card does not exist either, so Need has to make the whole path and not just its last
        // object.
        EXPECT_EQ(&go.gameObject(), &At(b, "Card/Go"));
        EXPECT_TRUE(engine::Log::Contains("B/Card/Go lacks the object"));
        // With an unreadable table the key itself is shown, so "go" stays "go". The std::string
        // makes this a comparison of contents and not of pointers.
        EXPECT_EQ(layout.Text("go"), std::string(c.texts) == TEXTS ? "出发" : "go");
    }

    engine::Log::Clear();
    const UiLayout missing = UiLayout::Load("NoSuchScreen");
    EXPECT_TRUE(engine::Log::Contains("ui/NoSuchScreen.json is missing"));
    // A layout whose file is missing can still be built from, and the absent block is logged
    // separately from the absent file.
    EXPECT_EQ(missing.Build("Canvas", canvas).name, "Canvas");
    EXPECT_TRUE(engine::Log::Contains("Canvas: the block is missing"));
}

TEST_F(UiLayoutTest, NeedAddsTheComponentTheDataLeftOut) {
    // Go exists as a label, so it has a Text but no Button.
    const UiLayout layout =
        UiLayout::Parse(R"({"B": {"children": [{"name": "Go", "kind": "label", "text": "go"}]}})", TEXTS, PALETTE,
                        "ui/Test.json");
    GameObject& b = layout.Build("B", canvas);
    engine::Button& go = layout.Need<engine::Button>(b, "Go");
    EXPECT_EQ(&go.gameObject(), &At(b, "Go"));
    EXPECT_EQ(b.transform().childCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("B/Go lacks a component it needs"));
    // A component that is already there is returned as it is, not added a second time.
    EXPECT_EQ(&layout.Need<engine::Text>(b, "Go"), At(b, "Go").GetComponent<engine::Text>());
}

}  // namespace
