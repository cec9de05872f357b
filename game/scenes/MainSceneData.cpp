/*
 * Turns the text of the scene file into a MainSceneData in which gaps and rejected entries are
 * filled by built-in values. Load fetches the text and hands it to Parse, which starts from a
 * complete Defaults() and overwrites it section by section, so a reader that refuses an entry only
 * has to leave its target alone. Single values go through the Reader helpers, while lists are
 * gathered in a local vector and moved into the result afterwards. Checks that involve several
 * values, such as the field's room, run once their section has been read. Problems are logged and
 * never stop the parse.
 */
#include "game/scenes/MainSceneData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/Resources.h"

namespace {

using nlohmann::json;

// Each reader leaves `out` as it was when the entry is absent or of the wrong type; a wrong type
// is logged, an absent entry is not (the defaults are meant to fill gaps).
struct Reader {
    // Put in front of every warning, so a log line tells which text the bad entry came from.
    std::string source;

    void Warn(std::string_view key, std::string_view what) const {
        engine::Log::Warn(source + ": '" + std::string(key) + "' " + std::string(what) + ", default kept");
    }

    // The type is checked before get, because nlohmann's get throws on a value of the wrong kind.
    // The finite check keeps infinities and NaN out of the scene's geometry and physics.
    void Number(const json& obj, const char* key, float& out) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_number() || !std::isfinite(it->get<double>())) return Warn(key, "is not a number");
        out = it->get<float>();
    }
    // Accepts whole numbers from 0 to `most`, both included. A number written as 2.0 is parsed as
    // floating point and is refused, and the range is tested as long long so that a large value is
    // not cut down to int first.
    void Count(const json& obj, const char* key, int& out, int most) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > most)
            return Warn(key, "is not a whole number from 0 to " + std::to_string(most));
        out = it->get<int>();
    }
    void Flag(const json& obj, const char* key, bool& out) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_boolean()) return Warn(key, "is not true or false");
        out = it->get<bool>();
    }
    // Checks one bare value, which lets the drop point list use it for its entries too. It does
    // not log; the caller words the warning. `out` is written only after all three numbers have
    // passed, so a failure never leaves it half changed.
    bool Vec3(const json& value, engine::Vector3& out) const {
        if (!value.is_array() || value.size() != 3) return false;
        for (const json& v : value)
            if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
        out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        return true;
    }
    void Vec3(const json& obj, const char* key, engine::Vector3& out) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!Vec3(*it, out)) Warn(key, "is not three numbers");
    }
    void Colour(const json& obj, const char* key, engine::Color& out) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_string() || !MainSceneData::ParseColor(it->get<std::string>(), out))
            Warn(key, "is not a colour \"#RRGGBB\"");
    }
    void EaseName(const json& obj, const char* key, engine::Ease& out) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // A value that is not a string and a name EaseFromName does not know both end as nullopt,
        // so one warning covers the two cases.
        std::optional<engine::Ease> ease = it->is_string() ? engine::EaseFromName(it->get<std::string>()) : std::nullopt;
        if (!ease) return Warn(key, "is not an ease name");
        out = *ease;
    }
    const json* Object(const json& obj, const char* key) const {
        return Member(obj, key, &json::is_object, "is not an object");
    }
    const json* Array(const json& obj, const char* key) const {
        return Member(obj, key, &json::is_array, "is not a list");
    }
    // The member when it is of the kind; absent stays silent, the wrong kind is warned about.
    const json* Member(const json& obj, const char* key, bool (json::*isKind)() const noexcept,
                       const char* complaint) const {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        // Calls the nlohmann type test passed in by Object or Array, so both share the lookup and
        // the warning.
        if (!((*it).*isKind)()) {
            Warn(key, complaint);
            return nullptr;
        }
        // Points into the caller's JSON tree and owns nothing, so it is valid only while that tree
        // lives and is unchanged. In Parse that is `root`, which lasts to the end of the function.
        return &*it;
    }
};

// A power of two has a single bit set, so v & (v - 1) clears it to 0: 8 & 7 is 0, while 12 & 11 is
// 8 and is refused. The range 2 to 2^30 matches the 30 entries of the colour table and fits an
// int32.
bool IsPowerOfTwoValue(std::int64_t v) { return v >= 2 && v <= (std::int64_t{1} << 30) && (v & (v - 1)) == 0; }

// A hue ramp of darkish colours, readable under white digits: the table used when the file has none.
std::vector<engine::Color> BuiltInColors() {
    std::vector<engine::Color> colors;
    for (std::size_t i = 0; i < MainSceneData::VALUE_COLORS; ++i) {
        // The hue as a position from 0 up to, but not reaching, 6, one unit per sector of the
        // colour wheel. Each step moves about 0.38 of a turn, so neighbouring values get clearly
        // different hues: entry 0 is at 0, entry 1 at about 2.29.
        const float h = std::fmod(static_cast<float>(i) * 0.381966f, 1.0f) * 6.0f;
        // Alternating brightness sets neighbours apart further.
        const float v = i % 2 == 0 ? 0.78f : 0.55f;
        const float s = 0.8f;
        const float c = v * s;
        const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
        float r = 0, g = 0, b = 0;
        // The whole part of h picks which channel is strongest and which is in between. For entry
        // 1, h is about 2.29, c is 0.44 and x about 0.13, so green gets c and blue gets x.
        switch (static_cast<int>(h)) {
            case 0: r = c, g = x; break;
            case 1: r = x, g = c; break;
            case 2: g = c, b = x; break;
            case 3: g = x, b = c; break;
            case 4: r = x, b = c; break;
            default: r = c, b = x; break;
        }
        // Raises all channels equally so that the strongest one equals v. Entry 0 has c = 0.624
        // and m = 0.156, which gives (0.78, 0.156, 0.156).
        const float m = v - c;
        colors.push_back({r + m, g + m, b + m, 1.0f});
    }
    return colors;
}

}  // namespace

bool MainSceneData::ParseColor(std::string_view text, engine::Color& out) {
    // Seven characters are '#' and six digits, nine add two digits of alpha. Checking the length
    // first also makes text[0] valid to read, and eight hex digits still fit the 32 bits of
    // `value`.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned value = 0;
    const char* begin = text.data() + 1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value, 16);
    // from_chars stops at the first character that is not a hex digit and still reports success,
    // so "#12G456" is caught only by ptr falling short of the end.
    if (ec != std::errc() || ptr != end) return false;
    if (text.size() == 7) {
        out = engine::Color::Hex(value);
    } else {
        // The lowest byte is the alpha and the rest is the RGB value: "#FF505080" gives 0xFF5050
        // with alpha 128/255, about 0.5.
        out = engine::Color::Hex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
    }
    return true;
}

// Fills only the lists; the field, camera, background and tuning already get their values from the
// member initialisers in the header. Parse relies on no list being empty here, since it keeps
// these when the file offers nothing usable.
MainSceneData MainSceneData::Defaults() {
    MainSceneData data;
    data.dropPoints = {{-3.0f, 9.0f, -5.0f}, {0.0f, 9.0f, -5.0f}, {3.0f, 9.0f, -5.0f},
                       {-3.0f, 9.0f, -2.5f}, {0.0f, 9.0f, -2.5f}, {3.0f, 9.0f, -2.5f}};
    Pattern row;
    row.name = "Row";
    row.points = {{2, -3.0f, -1.5f}, {4, -1.5f, -1.5f}, {8, 0.0f, -1.5f},
                  {4, 1.5f, -1.5f},  {2, 3.0f, -1.5f},  {16, 0.0f, -3.5f}};
    data.patterns.push_back(row);
    data.valueColors = BuiltInColors();
    // Each offer is item, amount, price, so the last one sells three of all three power-ups for
    // 900.
    data.storeOffers = {{0, 3, 300}, {1, 3, 300}, {2, 3, 450}, {3, 3, 900}};
    return data;
}

MainSceneData MainSceneData::Load() {
    std::optional<std::string> text = engine::Resources::LoadText(RESOURCE);
    if (!text) {
        engine::Log::Error(std::string("MainSceneData: ") + RESOURCE + " is missing, the built-in scene data is used");
        return Defaults();
    }
    return Parse(*text, RESOURCE);
}

namespace {
constexpr float MAX_FIELD_UNITS = 1000.0f;
}  // namespace

MainSceneData MainSceneData::Parse(std::string_view text, std::string_view source) {
    MainSceneData data = Defaults();
    // The false turns exceptions off: a syntax error gives a discarded value, tested below,
    // instead of throwing.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(std::string(source) + ": not a JSON object, the built-in scene data is used");
        return data;
    }
    const Reader r{std::string(source)};

    if (const json* f = r.Object(root, "field")) {
        Field& d = data.field;
        r.Number(*f, "halfWidth", d.halfWidth);
        r.Number(*f, "nearZ", d.nearZ);
        r.Number(*f, "farZ", d.farZ);
        r.Number(*f, "floorThickness", d.floorThickness);
        r.Number(*f, "wallHeight", d.wallHeight);
        r.Number(*f, "wallThickness", d.wallThickness);
        r.Number(*f, "barrierHeight", d.barrierHeight);
        r.Number(*f, "laneHalfWidth", d.laneHalfWidth);
        r.Vec3(*f, "spawnPoint", d.spawnPoint);
        r.Colour(*f, "floorColor", d.floorColor);
        r.Colour(*f, "wallColor", d.wallColor);
        r.Colour(*f, "laneColor", d.laneColor);
        r.Colour(*f, "lineColor", d.lineColor);
        if (const json* line = r.Object(*f, "gameoverLine")) {
            r.Number(*line, "z", d.lineZ);
            r.Number(*line, "height", d.lineHeight);
            r.Number(*line, "depth", d.lineDepth);
        }
        if (const json* slide = r.Object(*f, "slide")) {
            r.Vec3(*slide, "from", d.slideFrom);
            r.Number(*slide, "outTo", d.slideOutTo);
            r.Number(*slide, "duration", d.slideSeconds);
            r.EaseName(*slide, "ease", d.slideEase);
        }
        // A drag is held within ±laneHalfWidth: below 0 there is no such range.
        if (d.laneHalfWidth < 0.0f) {
            // Warn ends its line with "default kept", but the bad number is already stored by now,
            // so the default has to be put back by hand.
            r.Warn("laneHalfWidth", "is below 0");
            d.laneHalfWidth = Field{}.laneHalfWidth;
        }
        // Tested after all reads because the values depend on each other: a file giving only nearZ
        // = 2 clashes with the default farZ = 0. The whole field goes back to its defaults,
        // colours and slide included, rather than mixing sizes that may not fit together.
        if (d.halfWidth <= 0.5f || d.farZ <= d.nearZ) {
            engine::Log::Warn(std::string(source) + ": field has no room for a cube, default field kept");
            d = Field{};
        }
        // The field's room is counted in cubes: sizes past any screen's field would overflow that count.
        const float sides[] = {d.halfWidth, d.nearZ, d.farZ, d.floorThickness, d.wallHeight, d.wallThickness,
                               d.barrierHeight, d.laneHalfWidth, d.lineZ, d.lineHeight, d.lineDepth};
        // Written as "not within the limit" so that a NaN, for which every comparison is false, is
        // refused as well. The sign is ignored, since nearZ and lineZ are normally negative.
        if (std::any_of(std::begin(sides), std::end(sides), [](float v) { return !(std::fabs(v) <= MAX_FIELD_UNITS); })) {
            engine::Log::Warn(std::string(source) + ": a field size beyond " + std::to_string(static_cast<int>(MAX_FIELD_UNITS)) +
                              " units, default field kept");
            d = Field{};
        }
    }

    if (const json* c = r.Object(root, "camera")) {
        r.Vec3(*c, "position", data.camera.position);
        r.Vec3(*c, "rotation", data.camera.rotation);
        r.Number(*c, "fieldOfView", data.camera.fieldOfView);
    }

    if (const json* drops = r.Array(root, "dropPoints")) {
        std::vector<engine::Vector3> points;
        for (const json& p : *drops) {
            engine::Vector3 v;
            if (r.Vec3(p, v))
                points.push_back(v);
            else
                r.Warn("dropPoints", "holds an entry that is not three numbers; it is skipped");
        }
        // A list in the file replaces the built-in points as a whole and is not merged with them.
        // When no entry was usable the built-in ones stay, so there is always a place to drop
        // from.
        if (!points.empty()) data.dropPoints = std::move(points);
    }

    if (const json* list = r.Array(root, "patterns")) {
        std::vector<Pattern> patterns;
        for (const json& p : *list) {
            if (!p.is_object()) {
                r.Warn("patterns", "holds an entry that is not an object; it is skipped");
                continue;
            }
            Pattern pattern;
            if (auto it = p.find("name"); it != p.end() && it->is_string()) pattern.name = it->get<std::string>();
            r.Number(p, "time", pattern.time);
            // A negative time becomes 0 without a warning, and the pattern is kept.
            if (pattern.time < 0.0f) pattern.time = 0.0f;
            r.EaseName(p, "ease", pattern.ease);
            bool good = true;
            if (const json* points = r.Array(p, "points")) {
                for (const json& q : *points) {
                    // The order matters: the array test and the size come before the indexing, and
                    // the type tests before get, which would throw otherwise. [8, 0, -1.5] passes;
                    // [6, 0, -1.5] fails because 6 is not a power of two.
                    if (!q.is_array() || q.size() != 3 || !q[0].is_number_integer() || !q[1].is_number() ||
                        !q[2].is_number() || !IsPowerOfTwoValue(q[0].get<std::int64_t>())) {
                        good = false;
                        break;
                    }
                    pattern.points.push_back({q[0].get<std::int32_t>(), q[1].get<float>(), q[2].get<float>()});
                }
            }
            // One bad point drops the whole pattern, so a layout is never played with cubes
            // missing. A pattern without a "points" list ends here too, with a size of 0.
            if (!good || pattern.points.size() < MIN_PATTERN_CUBES || pattern.points.size() > MAX_PATTERN_CUBES) {
                r.Warn("patterns/" + pattern.name, "has a point that is not [power of two, x, z] or no points; it is skipped");
                continue;
            }
            patterns.push_back(std::move(pattern));
        }
        if (!patterns.empty()) data.patterns = std::move(patterns);
    }

    if (const json* colors = r.Array(root, "valueColors")) {
        // Starts from the built-in table, so the result has 30 entries however many the file
        // holds. A list of three colours replaces those of 2, 4 and 8, and entries past the
        // thirtieth are ignored.
        std::vector<engine::Color> table = data.valueColors;
        if (colors->size() != VALUE_COLORS) r.Warn("valueColors", "does not hold 30 colours; the rest are built in");
        for (std::size_t i = 0; i < colors->size() && i < VALUE_COLORS; ++i) {
            engine::Color c;
            if ((*colors)[i].is_string() && ParseColor((*colors)[i].get<std::string>(), c))
                table[i] = c;
            else
                r.Warn("valueColors", "holds an entry that is not a colour; the built-in one is used");
        }
        data.valueColors = std::move(table);
    }

    if (const json* b = r.Object(root, "background")) {
        r.Colour(*b, "day", data.background.day);
        r.Colour(*b, "afternoon", data.background.afternoon);
        r.Colour(*b, "morning", data.background.morning);
        r.Colour(*b, "night", data.background.night);
        r.Number(*b, "blendSeconds", data.background.blendSeconds);
        r.Number(*b, "pauseSeconds", data.background.pauseSeconds);
        r.Flag(*b, "cycle", data.background.cycle);
    }

    if (const json* t = r.Object(root, "tuning")) {
        Tuning& d = data.tuning;
        r.Number(*t, "launchSpeed", d.launchSpeed);
        r.Number(*t, "jumpSpeed", d.jumpSpeed);
        r.Number(*t, "pushSpeed", d.pushSpeed);
        r.Number(*t, "pushDelay", d.pushDelay);
        r.Number(*t, "cubeMass", d.cubeMass);
        r.Number(*t, "cubeDrag", d.cubeDrag);
        r.Number(*t, "cubeAngularDrag", d.cubeAngularDrag);
        r.Number(*t, "cubeFriction", d.cubeFriction);
        r.Number(*t, "cubeBounciness", d.cubeBounciness);
        r.Number(*t, "powerUpCooldown", d.powerUpCooldown);
        r.Count(*t, "cubeSkinMeshes", d.cubeSkinMeshes, Tuning::MAX_SKIN_MESHES);
        // A mass has to be above 0, so 0 is refused along with negative numbers and the Tuning
        // default of 1 is restored.
        if (d.cubeMass <= 0.0f) {
            r.Warn("tuning/cubeMass", "is not positive");
            d.cubeMass = 1.0f;
        }
    }

    if (const json* offers = r.Array(root, "store")) {
        // The position in this table is the item code stored in StoreOffer::item, so the order
        // must stay in step with the header and with ItemPurchase::Item, to which the store casts
        // it.
        static constexpr const char* ITEMS[] = {"bomb", "heart", "tornado", "all"};
        std::vector<StoreOffer> list;
        for (const json& o : *offers) {
            StoreOffer offer;
            bool good = o.is_object();
            if (good) {
                auto item = o.find("item");
                good = item != o.end() && item->is_string();
                const std::string name = good ? item->get<std::string>() : std::string();
                // Stays -1 when the name matches none of the four, which the check below turns
                // into a skipped offer.
                offer.item = -1;
                for (std::int32_t i = 0; i < 4; ++i)
                    if (name == ITEMS[i]) offer.item = i;
                auto amount = o.find("amount");
                auto price = o.find("price");
                // Each && guards what follows it: an iterator is compared with end() before it is
                // used, and the type is tested before get. The upper limits also make sure that
                // both numbers fit an int32 when they are stored.
                good = good && offer.item >= 0 && amount != o.end() && amount->is_number_integer() &&
                       price != o.end() && price->is_number_integer() && amount->get<std::int64_t>() >= 1 &&
                       amount->get<std::int64_t>() <= 1000000 && price->get<std::int64_t>() >= 0 &&
                       price->get<std::int64_t>() <= 1000000000;
                if (good) {
                    offer.amount = amount->get<std::int32_t>();
                    offer.price = price->get<std::int32_t>();
                }
            }
            if (good)
                list.push_back(offer);
            else
                r.Warn("store", "holds an offer that is not {item: bomb|heart|tornado|all, amount >= 1, price >= 0}; it is skipped");
        }
        // As with the drop points, the file's offers replace the built-in four only if at least
        // one is valid, and they keep the file's order, which is the order of the store's rows.
        if (!list.empty()) data.storeOffers = std::move(list);
    }
    return data;
}
