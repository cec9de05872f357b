#pragma once
// Screens and dialogs drawn from data. Each screen's file under assets/ui/ holds named blocks of
// objects: their kind, anchors, positions, sizes (reference pixels, 720x1280), sprites, colours,
// fonts and the ids of their texts. The texts stand in assets/ui/texts.json (one table per
// language), the named colours in assets/ui/palette.json. The scenes build a block, then wire
// their behaviours to the objects by path; what a designer changes lives in the data.
//
// A node: {"name", "kind": rect | label | picture | button | toggle | dialog | scroll | rawimage,
//  "anchor": [x, y] or a word (top, centre, bottom, left, right, topLeft, ...), "anchorMin",
//  "anchorMax", "stretch": true, "pivot", "at": [x, y], "size": [w, h], "sprite", "color" (a
//  palette name, "#RRGGBB", "#RRGGBBAA" or [r, g, b, a]), "alpha", "text" (an id of the table) or "literal"
//  (numbers and signs), "font", "bold", "align", "raycast", "grow", "group", "children",
//  "copies": [{any field of the node, "vars", "flags"}] (the node built once per copy, the copy's
//  fields winning), "if": "flag" or "!flag" (built only with, or without, that flag)}. "{var}" in
//  a name, a text id or a text is replaced.
//
// Bad data never stops a screen: a missing or broken file, node or value is logged and the object
// is built plain, and an object the wiring needs but the data lacks is made empty (Need).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class UiLayout {
public:
    using Vars = std::map<std::string, std::string, std::less<>>;

    // ui/<screen>.json with the shared text table and palette.
    static UiLayout Load(std::string_view screen);
    // Only the shared text table, for texts by id.
    static UiLayout LoadTexts();
    // From the files' texts; `source` names the layout in log lines.
    static UiLayout Parse(std::string_view layout, std::string_view texts, std::string_view palette,
                          std::string_view source);

    // Builds block `block` (its object and everything below it) under `parent` and returns its
    // object; a missing block gives an empty object of that name. `flags` pick the nodes marked "if".
    engine::GameObject& Build(std::string_view block, engine::GameObject& parent, const Vars& vars = {},
                              const std::vector<std::string>& flags = {}) const;
    // Builds only the children of block `block` into `parent` (a screen's canvas).
    void BuildInto(std::string_view block, engine::GameObject& parent, const Vars& vars = {}) const;

    // The text of `id` in the table, "{var}"s replaced; the id itself (logged) when it has none.
    std::string Text(std::string_view id, const Vars& vars = {}) const;
    // The palette's colour `name`; white (logged) when it has none.
    engine::Color Colour(std::string_view name) const;
    // A number of block `block` that is not a widget's (a row height, a step); `fallback` (logged
    // when present but not a number) without it.
    float Number(std::string_view block, std::string_view key, float fallback) const;

    // The component T of the object at `path` below `root`. When the data left it out, an empty
    // object (or the component) stands in, logged, so the wiring and the driver's paths hold.
    template <class T>
    T& Need(engine::GameObject& root, std::string_view path) const {
        engine::GameObject& o = NeedObject(root, path);
        if (T* found = o.GetComponent<T>()) return *found;
        Missing(root, path, "a component it needs");
        return o.AddComponent<T>();
    }
    engine::GameObject& NeedObject(engine::GameObject& root, std::string_view path) const;

    struct Data;

private:
    explicit UiLayout(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    void Missing(engine::GameObject& root, std::string_view path, std::string_view what) const;
    std::shared_ptr<const Data> data_;
};
