/*
 * Builds trees of UI objects from named JSON blocks and looks up the texts, colours and numbers
 * that go with them. Load or Parse fills a Data, then Build or BuildInto runs a Builder over one
 * block, creating each object before its children. Text and Colour serve both the builder and
 * direct callers. Bad input is logged and replaced by a default, so a scene still gets an object
 * to work with: a missing file counts as an empty one and a missing block as an empty object.
 */
#include "game/ui/UiLayout.h"

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/ui/GenericButtonTween.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using nlohmann::json;

// The three members stay JSON objects even after a failed parse, so lookups call find() without a
// type check. Layouts loaded from the cache share one Data, so it must not change once a UiLayout
// holds it.
struct UiLayout::Data {
    json blocks = json::object();
    json texts = json::object();
    json palette = json::object();
    std::string source;
};

namespace {

// Layout files are small; one far larger is damaged or not ours, and reading it would stall a scene load.
constexpr std::uintmax_t MAX_FILE_BYTES = 1u << 20;
// Deeper than any screen; stops a file that nests without end from exhausting the stack.
constexpr int MAX_DEPTH = 32;
// Far more than any screen holds; copies of copies would otherwise multiply without end.
constexpr int MAX_OBJECTS = 5000;

// Parses without exceptions; broken text comes back as an empty object. `ok` is only ever cleared,
// never set, so one flag can collect the result of several calls.
json ParseObject(std::string_view text, std::string_view source, std::string_view fallback, bool* ok = nullptr) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(std::string(source) + ": not a JSON object, " + std::string(fallback));
        if (ok) *ok = false;
        return json::object();
    }
    return root;
}

// The "{}" for a missing file is valid JSON, so the loss is logged here and ParseObject does not
// complain a second time.
std::string LoadOrEmpty(const std::string& resource, std::string_view fallback) {
    std::optional<std::string> text = engine::Resources::LoadText(resource, MAX_FILE_BYTES);
    if (!text) {
        engine::Log::Error(resource + " is missing, " + std::string(fallback));
        return "{}";
    }
    return *text;
}

// Fills each {key} mark with its value: "{n} of {max}" with n = 2 and max = 5 gives "2 of 5". The
// search goes on behind the inserted value, so a value that contains its own mark cannot loop for
// ever. Keys are handled one after another, so a value holding the mark of a later key is filled
// in too. Marks without a variable stay as they are.
std::string Replace(std::string text, const UiLayout::Vars& vars) {
    for (const auto& [key, value] : vars) {
        const std::string mark = "{" + key + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::optional<Color> HexColour(std::string_view text) {
    // Seven characters are "#RRGGBB" and nine are "#RRGGBBAA"; the short three-digit form is
    // refused.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data() + 1, end, value, 16);
    // from_chars stops at the first character that is not a hex digit, so "#12G456" would pass as
    // 0x12 without the test against `end`.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if (text.size() == 7) return Color::Hex(value);
    // The last byte is the alpha: "#26304A80" splits into 0x26304A and 0x80, which is 128 / 255,
    // about 0.5.
    return Color::Hex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
}

// [r, g, b] or [r, g, b, a], each 0 … 1: for a see-through shade that a byte of alpha cannot hold.
std::optional<Color> ListColour(const json& v) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return std::nullopt;
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return std::nullopt;
        const double x = v[i].get<double>();
        // Values out of range are refused, not clamped, so a list written in bytes such as [255,
        // 128, 0] is reported by the caller instead of turning into a wrong colour.
        if (!std::isfinite(x) || x < 0.0 || x > 1.0) return std::nullopt;
        c[i] = static_cast<float>(x);
    }
    return Color{c[0], c[1], c[2], c[3]};
}

// Reads anchors, pivots, positions and sizes alike. The types are tested first because
// get<double>() throws on a value that is not a number.
std::optional<Vector2> Pair(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    // Beyond any screen: a typo, not a place.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e5 || std::fabs(y) > 1e5) return std::nullopt;
    return Vector2{static_cast<float>(x), static_cast<float>(y)};
}

// Gives the anchor point for a word, with y = 1 at the top. The match is exact, so "topleft" is
// unknown and the caller warns.
std::optional<Vector2> AnchorWord(std::string_view word) {
    static const std::pair<const char*, Vector2> WORDS[] = {
        {"centre", {0.5f, 0.5f}},   {"top", {0.5f, 1.0f}},     {"bottom", {0.5f, 0.0f}},
        {"left", {0.0f, 0.5f}},     {"right", {1.0f, 0.5f}},   {"topLeft", {0.0f, 1.0f}},
        {"topRight", {1.0f, 1.0f}}, {"bottomLeft", {0.0f, 0.0f}}, {"bottomRight", {1.0f, 0.0f}}};
    for (const auto& [name, at] : WORDS)
        if (word == name) return at;
    return std::nullopt;
}

// These words are spelt with "Center", unlike the anchor word "centre"; the wrong spelling gives
// nullopt and a warning from Label.
std::optional<engine::TextAnchor> AlignWord(std::string_view word) {
    using engine::TextAnchor;
    static const std::pair<const char*, TextAnchor> WORDS[] = {
        {"upperLeft", TextAnchor::UpperLeft},     {"upperCenter", TextAnchor::UpperCenter},
        {"upperRight", TextAnchor::UpperRight},   {"middleLeft", TextAnchor::MiddleLeft},
        {"middleCenter", TextAnchor::MiddleCenter}, {"middleRight", TextAnchor::MiddleRight},
        {"lowerLeft", TextAnchor::LowerLeft},     {"lowerCenter", TextAnchor::LowerCenter},
        {"lowerRight", TextAnchor::LowerRight}};
    for (const auto& [name, align] : WORDS)
        if (word == name) return align;
    return std::nullopt;
}

// One build of a block: the data, the copy's texts and flags, and where log lines point.
class Builder {
public:
    // The object count and the "too many" warning belong to the Builder, so the limit holds for
    // one Build or BuildInto call, not for the whole layout. The layout and data are kept by
    // reference and must outlive it.
    Builder(const UiLayout& layout, const UiLayout::Data& data) : layout_(layout), data_(data) {}

    void Node(const json& node, GameObject& parent, const UiLayout::Vars& vars, const std::vector<std::string>& flags,
              int depth, GameObject** built = nullptr) {
        if (!node.is_object()) return Warn(parent.name, "a node that is not an object is left out");
        if (depth > MAX_DEPTH) return Warn(parent.name, "nodes nested too deep are left out");
        if (Full(parent)) return;
        // Tested once, before the copies and with the flags from outside, so a copy's own flags
        // cannot bring the node in. They decide only about the nodes below that copy.
        if (!Included(node, flags)) return;
        auto copies = node.find("copies");
        if (copies == node.end()) {
            GameObject& o = One(node, parent, vars, flags, depth, nullptr);
            if (built) *built = &o;
            return;
        }
        // An empty list is valid and builds nothing, unlike a node with no "copies", which builds
        // one object.
        if (!copies->is_array()) return Warn(Name(node), "'copies' is not a list, none is built");
        for (const json& copy : *copies) {
            if (Full(parent)) return;
            if (!copy.is_object()) {
                Warn(Name(node), "a copy that is not an object is left out");
                continue;
            }
            // A copy starts from the surrounding variables and overrides those of the same name
            // for itself and its children. Values that are not strings go in as their JSON text,
            // so 3 fills a mark as "3" and true as "true".
            UiLayout::Vars copyVars = vars;
            if (auto v = copy.find("vars"); v != copy.end() && v->is_object())
                for (auto it = v->begin(); it != v->end(); ++it)
                    copyVars[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
            std::vector<std::string> copyFlags = flags;
            if (auto f = copy.find("flags"); f != copy.end() && f->is_array())
                for (const json& flag : *f)
                    if (flag.is_string()) copyFlags.push_back(flag.get<std::string>());
            // The copy's members override the node's for this one object. The children do not see
            // the copy itself, only the variables and flags merged from it.
            GameObject& o = One(node, parent, copyVars, copyFlags, depth, &copy);
            if (built) *built = &o;
        }
    }

    // Builds the children in list order. Each level adds 1 to the depth, which Node checks against
    // MAX_DEPTH before it goes further down.
    void Children(const json& node, GameObject& o, const UiLayout::Vars& vars, const std::vector<std::string>& flags,
                  int depth) {
        auto children = node.find("children");
        if (children == node.end()) return;
        if (!children->is_array()) return Warn(o.name, "'children' is not a list");
        for (const json& child : *children) Node(child, o, vars, flags, depth + 1);
    }

    void Warn(std::string_view where, std::string_view what) const {
        engine::Log::Warn(data_.source + ": " + std::string(where) + ": " + std::string(what));
    }

private:
    // Asked before each object is made, so building stops once 5000 nodes have become objects; a
    // button's caption is not counted. The flag keeps the warning to one line however many nodes
    // follow.
    bool Full(const GameObject& parent) {
        if (objects_ < MAX_OBJECTS) return false;
        if (!toldFull_) Warn(parent.name, "too many objects, the rest is left out");
        toldFull_ = true;
        return true;
    }

    // The raw name for log lines, with its marks not filled in.
    static std::string Name(const json& node) {
        auto it = node.find("name");
        return it != node.end() && it->is_string() ? it->get<std::string>() : std::string("?");
    }

    // A node without a usable "if" is built. "vip" needs the flag to be set and "!vip" needs it
    // unset: with the flag vip set, "!vip" gives set = true and negated = true, so the node is
    // left out.
    static bool Included(const json& node, const std::vector<std::string>& flags) {
        auto it = node.find("if");
        if (it == node.end() || !it->is_string()) return true;
        std::string_view flag = it->get_ref<const std::string&>();
        const bool negated = !flag.empty() && flag[0] == '!';
        if (negated) flag.remove_prefix(1);
        bool set = false;
        for (const std::string& f : flags) set = set || f == flag;
        return set != negated;
    }

    // The member of the copy when it has it, else of the node.
    static const json* Field(const json& node, const json* copy, const char* key) {
        // A key in the copy wins by being there, even with null or a value of the wrong type; the
        // reader then warns or uses its default and does not go back to the node's value.
        if (copy) {
            auto it = copy->find(key);
            if (it != copy->end()) return &*it;
        }
        auto it = node.find(key);
        return it == node.end() ? nullptr : &*it;
    }

    // Makes one object in a fixed order: the rect and its place, the text, the components of its
    // kind, the extras, then the children. Later steps rely on earlier ones, as the caption does
    // on the button's size and the scroll view on its finished children.
    GameObject& One(const json& node, GameObject& parent, const UiLayout::Vars& vars,
                    const std::vector<std::string>& flags, int depth, const json* copy) {
        const json* nameField = Field(node, copy, "name");
        // Variables are filled into the name as well, so "Slot_{i}" with i = 3 becomes "Slot_3"
        // and each copy can be found by its own path.
        std::string name = nameField && nameField->is_string() ? Replace(nameField->get<std::string>(), vars) : "";
        if (name.empty()) {
            Warn(parent.name, "a node without a name is called \"Node\"");
            name = "Node";
        }
        const json* kindField = Field(node, copy, "kind");
        std::string kind = kindField && kindField->is_string() ? kindField->get<std::string>() : "rect";

        GameObject& o = engine::UI::CreateRect(name, parent.transform());
        ++objects_;
        // A dialog stretches over its parent by default; a "stretch" of false in the data turns
        // that off.
        Place(node, copy, o, kind == "dialog");
        // Looked up for every kind, so an unknown text id is logged even on a node that shows no
        // text.
        const std::optional<std::string> text = TextOf(node, copy, name, vars);
        if (kind == "label") {
            engine::Text& label = o.AddComponent<engine::Text>();
            Label(node, copy, label, text, false);
        } else if (kind == "picture" || kind == "button" || kind == "toggle") {
            engine::Image& image = o.AddComponent<engine::Image>();
            Picture(node, copy, image, Color::White());
            if (kind == "button") {
                o.AddComponent<engine::Button>();
                // A button's caption fills it, white unless told otherwise.
                if (text && !text->empty()) {
                    GameObject& caption = engine::UI::CreateRect("Text", o.transform());
                    engine::RectTransform& rect = engine::RectTransform::Of(caption);
                    // The size is copied after Place has set it. Resizing the button later does
                    // not resize its caption.
                    rect.sizeDelta = engine::RectTransform::Of(o).sizeDelta;
                    engine::Text& label = caption.AddComponent<engine::Text>();
                    // These defaults come before Label so that the node's "font" and "bold" can
                    // still replace them.
                    label.fontSize = 34;
                    label.bold = true;
                    Label(node, copy, label, text, true);
                }
            } else if (kind == "toggle") {
                o.AddComponent<engine::Toggle>();
            }
        } else if (kind == "dialog") {
            engine::Image& backdrop = o.AddComponent<engine::Image>();
            // Dims what lies behind and swallows its touches.
            Picture(node, copy, backdrop, Color{0.0f, 0.0f, 0.0f, 0.6f});
            o.AddComponent<engine::CanvasGroup>();
        } else if (kind == "scroll") {
            o.AddComponent<engine::ScrollRect>();
            // The view takes the drags that scroll it.
            Picture(node, copy, o.AddComponent<engine::Image>(), Color::White());
        } else if (kind == "rawimage") {
            engine::RawImage& raw = o.AddComponent<engine::RawImage>();
            if (const json* r = Field(node, copy, "raycast"); r && r->is_boolean()) raw.raycastTarget = r->get<bool>();
        } else if (kind != "rect") {
            Warn(name, "kind \"" + kind + "\" is unknown, built as a plain rect");
        }
        // A dialog already has its CanvasGroup from above, so "group" adds no second one there.
        if (const json* g = Field(node, copy, "group"); g && g->is_boolean() && g->get<bool>() && kind != "dialog")
            o.AddComponent<engine::CanvasGroup>();
        if (const json* g = Field(node, copy, "grow"); g && g->is_boolean() && g->get<bool>()) {
            // Grows in each time it shows, as a card coming forward.
            auto& tween = o.AddComponent<GenericButtonTween>();
            tween.tweenType = TweenType::Scale;
            tween.from = 0.6f;
            tween.to = 1.0f;
            tween.duration = 0.3f;
            tween.easeType = engine::Ease::OutBack;
        }
        Children(node, o, vars, flags, depth);
        // The content can be linked only now, since "Content" is one of the children just built.
        // Without such a child the scroll view's content is not set.
        if (kind == "scroll")
            if (engine::Transform* content = o.transform().Find("Content"))
                o.GetComponent<engine::ScrollRect>()->content = &engine::RectTransform::Of(content->gameObject());
        return o;
    }

    // Applies the placing fields from general to specific, and a later one overrides an earlier
    // one: "stretch", then "anchor", which sets both corners to one point, then "anchorMin" and
    // "anchorMax", then pivot, position and size. A node with "stretch" and "anchor": "top"
    // therefore ends up with both anchors at (0.5, 1).
    void Place(const json& node, const json* copy, GameObject& o, bool stretch) {
        engine::RectTransform& rect = engine::RectTransform::Of(o);
        if (const json* s = Field(node, copy, "stretch"); s && s->is_boolean()) stretch = s->get<bool>();
        if (stretch) rect.StretchToParent();
        if (const json* a = Field(node, copy, "anchor")) {
            if (std::optional<Vector2> at = a->is_string() ? AnchorWord(a->get<std::string>()) : Pair(*a))
                rect.SetAnchors(*at, *at);
            else
                Warn(o.name, "'anchor' is not a pair or an anchor word, centre kept");
        }
        PairField(node, copy, o.name, "anchorMin", rect.anchorMin);
        PairField(node, copy, o.name, "anchorMax", rect.anchorMax);
        PairField(node, copy, o.name, "pivot", rect.pivot);
        PairField(node, copy, o.name, "at", rect.anchoredPosition);
        PairField(node, copy, o.name, "size", rect.sizeDelta);
    }

    // Leaves `out` alone when the key is absent or malformed, so what "stretch" or "anchor" has
    // set before stays in force.
    void PairField(const json& node, const json* copy, std::string_view name, const char* key, Vector2& out) {
        const json* v = Field(node, copy, key);
        if (!v) return;
        if (std::optional<Vector2> pair = Pair(*v))
            out = *pair;
        else
            Warn(name, std::string("'") + key + "' is not a pair of numbers, default kept");
    }

    // A "text" id takes precedence over a "literal"; one that is not a string is reported and the
    // literal is tried. nullopt means that the node has no text, and the component then keeps its
    // own.
    std::optional<std::string> TextOf(const json& node, const json* copy, std::string_view name,
                                      const UiLayout::Vars& vars) {
        if (const json* id = Field(node, copy, "text")) {
            // Variables are filled in twice: first in the id, so "day_{n}" with n = 2 looks up
            // "day_2", then inside the text that was found.
            if (id->is_string()) return layout_.Text(Replace(id->get<std::string>(), vars), vars);
            Warn(name, "'text' is not a text id");
        }
        if (const json* literal = Field(node, copy, "literal")) {
            if (literal->is_string()) return Replace(literal->get<std::string>(), vars);
            Warn(name, "'literal' is not a text");
        }
        return std::nullopt;
    }

    // Fills in a text component for a label, or for a button's caption when `caption` is true.
    // Fields that are absent leave what the caller or the component has set.
    void Label(const json& node, const json* copy, engine::Text& label, const std::optional<std::string>& text,
               bool caption) {
        if (text) label.text = *text;
        const std::string& name = label.gameObject().name;
        if (const json* f = Field(node, copy, "font")) {
            // Only JSON integers count: 34 is taken, while 34.0 and "34" are refused and the size
            // stays.
            if (f->is_number_integer() && f->get<int>() > 0 && f->get<int>() <= 512)
                label.fontSize = f->get<int>();
            else
                Warn(name, "'font' is not a size 1 … 512, default kept");
        }
        if (const json* b = Field(node, copy, "bold"); b && b->is_boolean()) label.bold = b->get<bool>();
        if (const json* a = Field(node, copy, "align")) {
            if (auto align = a->is_string() ? AlignWord(a->get<std::string>()) : std::nullopt)
                label.alignment = *align;
            else
                Warn(name, "'align' is not an alignment word, centred");
        }
        // On a button "color", "alpha" and "raycast" describe the picture, so the caption reads
        // "captionColor" and ignores the other two.
        const json* c = Field(node, copy, caption ? "captionColor" : "color");
        if (caption && !c) {
            label.color = Color::White();
        } else if (c) {
            label.color = ColourOf(*c, name);
        }
        if (!caption) Alpha(node, copy, name, label.color);
        if (const json* r = Field(node, copy, "raycast"); !caption && r && r->is_boolean())
            label.raycastTarget = r->get<bool>();
    }

    // Fills in the image of a picture, button, toggle, dialog or scroll view. `fallback` is the
    // colour when the node names none: the dark shade for a dialog, white for the others.
    void Picture(const json& node, const json* copy, engine::Image& image, const Color& fallback) {
        const std::string& name = image.gameObject().name;
        if (const json* s = Field(node, copy, "sprite")) {
            if (s->is_string())
                image.sprite = s->get<std::string>();
            else
                Warn(name, "'sprite' is not a sprite name");
        }
        const json* c = Field(node, copy, "color");
        image.color = c ? ColourOf(*c, name) : fallback;
        // Comes after the colour, which would overwrite it. It replaces the alpha and does not
        // multiply it: a dialog with "alpha" 0.8 and no colour is black at 0.8, not at 0.48.
        Alpha(node, copy, name, image.color);
        if (const json* r = Field(node, copy, "raycast"); r && r->is_boolean()) image.raycastTarget = r->get<bool>();
    }

    // "alpha" 0 … 1 makes a palette colour see-through without a colour of its own.
    void Alpha(const json& node, const json* copy, std::string_view name, Color& color) const {
        const json* a = Field(node, copy, "alpha");
        if (!a) return;
        if (a->is_number() && a->get<double>() >= 0.0 && a->get<double>() <= 1.0)
            color.a = a->get<float>();
        else
            Warn(name, "'alpha' is not a number 0 … 1, kept opaque");
    }

    // Tries a number list first, then "#" hex, then a palette name. The warning at the end covers
    // values of the wrong form.
    Color ColourOf(const json& v, std::string_view name) const {
        if (std::optional<Color> c = ListColour(v)) return *c;
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (!s.empty() && s[0] == '#') {
                if (std::optional<Color> c = HexColour(s)) return *c;
            } else {
                // Colour() logs an unknown name itself and returns white, so this path skips the
                // warning below.
                return layout_.Colour(s);
            }
        }
        Warn(name, "'color' is not a palette name, \"#RRGGBB[AA]\" or [r, g, b, a], white used");
        return Color::White();
    }

    const UiLayout& layout_;
    const UiLayout::Data& data_;
    int objects_ = 0;
    bool toldFull_ = false;
};

}  // namespace

// Loads a screen's blocks together with the shared texts and palette. The files are read before
// the lock is taken, but comparing and parsing happen under it, so threads that load at the same
// time take turns there.
UiLayout UiLayout::Load(std::string_view screen) {
    const std::string file = "ui/" + std::string(screen) + ".json";
    std::string layout = LoadOrEmpty(file, "the screen is built empty");
    std::string texts = LoadOrEmpty("ui/texts.json", "every text shows its id");
    std::string palette = LoadOrEmpty("ui/palette.json", "every named colour is white");

    // A scene builds a dozen panels from the same files: each file's text is read every time (a
    // test may change it), but parsed again only when it differs from what was parsed last.
    struct Parsed {
        std::string layout, texts, palette;
        std::shared_ptr<const Data> data;
    };
    static std::mutex mutex;
    static std::map<std::string, Parsed, std::less<>> parsed;
    std::lock_guard lock(mutex);
    auto it = parsed.find(file);
    // All three texts must match, because a Data holds all three: a changed palette alone makes
    // each screen parse again at its next load.
    if (it != parsed.end() && it->second.layout == layout && it->second.texts == texts && it->second.palette == palette)
        return UiLayout(it->second.data);

    // Cleared if one of the three fails to parse; the result is then used but not stored, and an
    // older cache entry stays as it was.
    bool ok = true;
    auto data = std::make_shared<Data>();
    data->source = file;
    data->blocks = ParseObject(layout, file, "the screen is built empty", &ok);
    data->texts = ParseObject(texts, "ui/texts.json", "every text shows its id", &ok);
    data->palette = ParseObject(palette, "ui/palette.json", "every named colour is white", &ok);
    // A broken file is logged at every load, as it would be without the cache.
    if (ok) parsed[file] = Parsed{std::move(layout), std::move(texts), std::move(palette), data};
    return UiLayout(std::move(data));
}

// For callers that need texts without a screen. The blocks and the palette are empty, so Build
// gives bare objects and named colours come out white. It goes past the cache and reads and parses
// the file at each call.
UiLayout UiLayout::LoadTexts() {
    return Parse("{}", LoadOrEmpty("ui/texts.json", "every text shows its id"), "{}", "ui/texts.json");
}

// Works on text in memory, without files or the cache. `source` only labels the log lines about
// the layout.
UiLayout UiLayout::Parse(std::string_view layout, std::string_view texts, std::string_view palette,
                         std::string_view source) {
    auto data = std::make_shared<Data>();
    data->source = std::string(source);
    data->blocks = ParseObject(layout, source, "the screen is built empty");
    data->texts = ParseObject(texts, "ui/texts.json", "every text shows its id");
    data->palette = ParseObject(palette, "ui/palette.json", "every named colour is white");
    return UiLayout(std::move(data));
}

// Hands back an object in every case, so callers need no null check. For a block with "copies" it
// is the last one built.
GameObject& UiLayout::Build(std::string_view block, GameObject& parent, const Vars& vars,
                            const std::vector<std::string>& flags) const {
    Builder builder(*this, *data_);
    auto it = data_->blocks.find(block);
    GameObject* built = nullptr;
    if (it != data_->blocks.end()) {
        // A copy, because the name is added to it and the Data behind this layout may be shared
        // with others.
        json node = *it;
        // The block's key is its object's name unless the node says otherwise.
        if (node.is_object() && !node.contains("name")) node["name"] = std::string(block);
        builder.Node(node, parent, vars, flags, 0, &built);
    }
    if (built) return *built;
    // A block that exists but builds nothing, such as one left out by its "if", gets the empty
    // object without this warning.
    if (it == data_->blocks.end()) builder.Warn(block, "the block is missing, an empty object stands in");
    return engine::UI::CreateRect(std::string(block), parent.transform());
}

// Builds only the block's children, straight under `parent`; the block's own kind, place, "if" and
// "copies" are not read. No flags are passed, so a child with "if": "x" is left out and one with
// "if": "!x" is built.
void UiLayout::BuildInto(std::string_view block, GameObject& parent, const Vars& vars) const {
    Builder builder(*this, *data_);
    auto it = data_->blocks.find(block);
    if (it == data_->blocks.end() || !it->is_object()) return builder.Warn(block, "the block is missing, nothing built");
    builder.Children(*it, parent, vars, {}, 0);
}

// An unknown id is returned as the text, with its marks filled in, so the gap shows up on screen
// as well as in the log.
std::string UiLayout::Text(std::string_view id, const Vars& vars) const {
    auto it = data_->texts.find(id);
    if (it == data_->texts.end() || !it->is_string()) {
        engine::Log::Warn("ui/texts.json: no text \"" + std::string(id) + "\", its id is shown");
        return Replace(std::string(id), vars);
    }
    return Replace(it->get<std::string>(), vars);
}

// Palette entries may be number lists or "#" hex strings but not names of other entries. A
// malformed entry ends in the same warning as a missing one.
Color UiLayout::Colour(std::string_view name) const {
    auto it = data_->palette.find(name);
    if (it != data_->palette.end()) {
        if (std::optional<Color> c = ListColour(*it)) return *c;
        if (it->is_string())
            if (std::optional<Color> c = HexColour(it->get_ref<const std::string&>())) return *c;
    }
    engine::Log::Warn("ui/palette.json: no colour \"" + std::string(name) + "\", white used");
    return Color::White();
}

// Reads a number from the block's own members. A missing block or key gives `fallback` silently,
// since leaving it out is normal; a value that is there but is no finite number is logged.
float UiLayout::Number(std::string_view block, std::string_view key, float fallback) const {
    auto b = data_->blocks.find(block);
    if (b == data_->blocks.end() || !b->is_object()) return fallback;
    auto it = b->find(key);
    if (it == b->end()) return fallback;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        // This Builder builds nothing; it only lends Warn, which puts the source in front of the
        // line.
        Builder(*this, *data_).Warn(block, "'" + std::string(key) + "' is not a number, default kept");
        return fallback;
    }
    return it->get<float>();
}

// Finds the object at `path` or creates what is lacking. Parts that exist are reused: for
// "Card/Title" with only Card present, an empty Title is made below that Card. The new objects
// stay in the tree under those names.
GameObject& UiLayout::NeedObject(GameObject& root, std::string_view path) const {
    if (engine::Transform* found = root.transform().Find(path)) return found->gameObject();
    Missing(root, path, "the object");
    GameObject* at = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // After the last part the path becomes empty, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Skips the empty parts that a doubled or leading slash leaves, so no object without a
        // name is made.
        if (part.empty()) continue;
        engine::Transform* next = at->transform().Find(part);
        at = next ? &next->gameObject() : &engine::UI::CreateRect(std::string(part), at->transform());
    }
    return *at;
}

void UiLayout::Missing(GameObject& root, std::string_view path, std::string_view what) const {
    engine::Log::Warn(data_->source + ": " + root.name + "/" + std::string(path) + " lacks " + std::string(what) +
                      ", an empty one stands in");
}
