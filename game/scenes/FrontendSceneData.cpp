/*
 * Turns the front-end scene files into plain structs for the scene builders. A Load function reads
 * its resource and passes the text to the matching Parse function, which starts from the built-in
 * values and overwrites only entries that are present and valid. A bad entry therefore costs only
 * itself, and a broken file leaves all defaults standing. Since Parse takes any text, data can
 * also be tried without a resource file.
 */
#include "game/scenes/FrontendSceneData.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/Resources.h"
#include "game/scenes/MainSceneData.h"

namespace {

using nlohmann::json;

// The scene's file as a JSON object, or an empty object (logged) when it is missing or broken.
json Root(std::string_view text, std::string_view source) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    // Valid JSON of another kind, such as [1, 2], is refused too, because the callers look entries
    // up by key.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(std::string(source) + ": not a JSON object, the built-in scene data is used");
        return json::object();
    }
    return root;
}

// A missing resource yields "{}" and not an empty text: that parses as a valid object, so Root
// logs no second error.
std::string LoadOrEmpty(const char* resource) {
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error(std::string(resource) + " is missing, the built-in scene data is used");
        return "{}";
    }
    return *text;
}

// `what` is the middle of the sentence, as in "scenes/Splash.json: 'time' is not a number in
// range, default kept".
void Warn(std::string_view source, const char* key, const char* what) {
    engine::Log::Warn(std::string(source) + ": '" + key + "' " + what + ", default kept");
}

// A missing key is silent, as it simply means the default. Both ends of the range are allowed, and
// a value outside is refused, not clamped: a splash time of 61 against 0 to 60 leaves 1.5.
void Number(const json& o, std::string_view source, const char* key, float& out, float min, float max) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // The type test must come first, because get<double> throws on a string or a list.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min || it->get<double>() > max)
        return Warn(source, key, "is not a number in range");
    out = it->get<float>();
}

// Checks the type before get<std::string>, which would throw on anything else. The keyed overload
// below and the cubeColors list both go through it.
bool Colour(const json& v, engine::Color& out) {
    return v.is_string() && MainSceneData::ParseColor(v.get<std::string>(), out);
}

void Colour(const json& o, std::string_view source, const char* key, engine::Color& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!Colour(*it, out)) Warn(source, key, "is not a colour \"#RRGGBB\"");
}

}  // namespace

FrontendSceneData::Splash FrontendSceneData::LoadSplash() { return ParseSplash(LoadOrEmpty("scenes/Splash.json"), "scenes/Splash.json"); }
FrontendSceneData::Start FrontendSceneData::LoadStart() { return ParseStart(LoadOrEmpty("scenes/Start.json"), "scenes/Start.json"); }
FrontendSceneData::Home FrontendSceneData::LoadHome() { return ParseHome(LoadOrEmpty("scenes/Home.json"), "scenes/Home.json"); }

FrontendSceneData::Skins FrontendSceneData::LoadSkins() { return ParseSkins(LoadOrEmpty("scenes/Skins.json"), "scenes/Skins.json"); }

FrontendSceneData::Splash FrontendSceneData::ParseSplash(std::string_view text, std::string_view source) {
    Splash d;
    const json root = Root(text, source);
    Number(root, source, "time", d.time, 0.0f, 60.0f);
    Colour(root, source, "background", d.background);
    return d;
}

// Colour i dresses 2^(i+1), so the eleven taken here cover 2 to 2048; a shorter main-scene list is
// taken whole.
FrontendSceneData::Start FrontendSceneData::DefaultStart() {
    Start d;
    for (float x : {-4.5f, -2.25f, 0.0f, 2.25f, 4.5f}) d.spawnPoints.push_back({x, 16.0f, 6.0f});
    // Held in one variable because both iterators below must come from the same vector.
    const std::vector<engine::Color> values = MainSceneData::Defaults().valueColors;
    d.cubeColors.assign(values.begin(), values.begin() + std::min<std::size_t>(values.size(), 11));
    return d;
}

// Begins with DefaultStart, since a bare Start has no spawn points and no cube colours.
FrontendSceneData::Start FrontendSceneData::ParseStart(std::string_view text, std::string_view source) {
    Start d = DefaultStart();
    const json root = Root(text, source);
    Colour(root, source, "background", d.background);
    Number(root, source, "cubeSize", d.cubeSize, 0.1f, 10.0f);
    Number(root, source, "outOfViewY", d.outOfViewY, -1000.0f, 1000.0f);
    Number(root, source, "promptDelay", d.promptDelay, 0.0f, 60.0f);
    if (auto it = root.find("spawnPoints"); it != root.end()) {
        // Points gather apart and replace the defaults only when every one is valid: a single
        // entry with two numbers ends the loop, and the whole default list stays.
        std::vector<engine::Vector3> points;
        bool ok = it->is_array() && !it->empty();
        if (ok)
            for (const json& p : *it) {
                ok = p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number();
                if (!ok) break;
                points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
            }
        if (ok) d.spawnPoints = points;
        else Warn(source, "spawnPoints", "is not a non-empty list of three numbers each");
    }
    if (auto it = root.find("cubeColors"); it != root.end()) {
        std::vector<engine::Color> colors;
        // At the limit of 30 the last index is 29, which stands for 2^30 = 1,073,741,824, the
        // largest power of two in a signed 32-bit integer.
        bool ok = it->is_array() && !it->empty() && it->size() <= 30;
        if (ok)
            for (const json& c : *it) {
                engine::Color colour;
                ok = Colour(c, colour);
                if (!ok) break;
                colors.push_back(colour);
            }
        if (ok) d.cubeColors = colors;
        else Warn(source, "cubeColors", "is not a list of 1 to 30 colours");
    }
    return d;
}

FrontendSceneData::Home FrontendSceneData::ParseHome(std::string_view text, std::string_view source) {
    Home d;
    const json root = Root(text, source);
    Colour(root, source, "background", d.background);
    return d;
}

FrontendSceneData::Skins FrontendSceneData::ParseSkins(std::string_view text, std::string_view source) {
    Skins d;
    const json root = Root(text, source);
    Colour(root, source, "background", d.background);
    Number(root, source, "rowHeight", d.rowHeight, 60.0f, 600.0f);
    Number(root, source, "lerpTime", d.lerpTime, 0.0f, 60.0f);
    Colour(root, source, "previewBackground", d.previewBackground);
    Number(root, source, "previewTexture", d.previewTexture, 16.0f, 2048.0f);
    // The range allows both signs, so the cubes can turn either way, and 0 keeps them still.
    Number(root, source, "previewTurnSpeed", d.previewTurnSpeed, -720.0f, 720.0f);
    return d;
}
