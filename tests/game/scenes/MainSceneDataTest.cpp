/*
 * Checks the scene data in two ways: the values that MainSceneData::Load gives are held to layout
 * and readability limits and to the built-in defaults, and short texts with planted mistakes go
 * through Parse and ParseColor. The parsing tests compare the result with Defaults() and then look
 * in the engine log for the complaint. That log is shared by the whole process, so a test that
 * reads it clears it before parsing or loading. The colour helpers at the top serve the palette
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/scenes/MainSceneData.h"

namespace {

// Undoes the sRGB curve for one channel in 0..1, because luminance has to be summed in linear
// light. A channel of 128/255 = 0.502 comes out as about 0.216, not as half.
float Linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Contrast ratio of white digits on the colour (WCAG definition).
float ContrastWithWhite(const engine::Color& c) {
    // The weights add up to 1, so white has luminance 1 and black 0.
    const float lum = 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
    // The 1.05 is white's own luminance plus the same 0.05 offset. The ratio runs from 1 for a
    // white background to 21 for a black one.
    return 1.05f / (lum + 0.05f);
}

// Straight-line distance between two colours in 0..255 steps; alpha plays no part.
float Distance255(const engine::Color& a, const engine::Color& b) {
    const float dr = (a.r - b.r) * 255.0f, dg = (a.g - b.g) * 255.0f, db = (a.b - b.b) * 255.0f;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

}  // namespace

TEST(MainSceneDataShipped, FileReadsWithoutComplaint) {
    // Without this, warnings logged by earlier work in the same process would fail the loops
    // below.
    engine::Log::Clear();
    const MainSceneData data = MainSceneData::Load();
    for (const engine::LogLine& line : engine::Log::Since(0)) EXPECT_NE(line.level, engine::LogLevel::Warn) << line.text;
    for (const engine::LogLine& line : engine::Log::Since(0)) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_GE(data.patterns.size(), 5u);
    EXPECT_FALSE(data.dropPoints.empty());
}

TEST(MainSceneDataShipped, PatternsFitTheFieldAndNoTwoCubesTouch) {
    const MainSceneData data = MainSceneData::Load();
    // Points are cube centres, so half a cube is taken off to keep its side face within the wall.
    const float edge = data.field.halfWidth - 0.5f;
    for (const MainSceneData::Pattern& p : data.patterns) {
        EXPECT_GE(p.points.size(), 6u) << p.name;
        EXPECT_LE(p.points.size(), 12u) << p.name;
        for (std::size_t i = 0; i < p.points.size(); ++i) {
            const auto& a = p.points[i];
            EXPECT_LE(std::fabs(a.x), edge) << p.name << " #" << i;
            EXPECT_GT(a.z, data.field.lineZ + 2.0f) << p.name << " #" << i;  // well clear of the line
            // The same half cube again, here for the far wall.
            EXPECT_LE(a.z, data.field.farZ - 0.5f) << p.name << " #" << i;
            // Starting at i + 1 visits each pair once and never compares a cube with itself.
            for (std::size_t j = i + 1; j < p.points.size(); ++j) {
                const auto& b = p.points[j];
                // Unit cubes, unrotated: apart when their centres differ by more than an edge on some axis.
                const bool apart = std::fabs(a.x - b.x) > 1.05f || std::fabs(a.z - b.z) > 1.05f;
                // Centres 1.2 apart in x pass whatever their z; centres 1.0 apart in x and 0.5 in
                // z fail. The extra 0.05 leaves a small gap between faces.
                EXPECT_TRUE(apart) << p.name << " #" << i << " and #" << j;
            }
        }
    }
}

TEST(MainSceneDataShipped, EveryValueHasADistinctReadableColour) {
    const MainSceneData data = MainSceneData::Load();
    ASSERT_EQ(data.valueColors.size(), MainSceneData::VALUE_COLORS);
    for (std::size_t i = 0; i < data.valueColors.size(); ++i) {
        // Index i stands for the value 2^(i+1), so index 0 is the 2 and index 10 the 2048. A ratio
        // of 3 allows a background luminance of at most 0.30, since 1.05 / 0.35 = 3.
        EXPECT_GE(ContrastWithWhite(data.valueColors[i]), 3.0f) << "value 2^" << i + 1;
        // Compares every pair, not just neighbours in the list. Two colours that differ by 24 in
        // each channel are 41.6 apart and pass; 23 in each gives 39.8 and fails.
        for (std::size_t j = i + 1; j < data.valueColors.size(); ++j)
            EXPECT_GE(Distance255(data.valueColors[i], data.valueColors[j]), 40.0f) << "2^" << i + 1 << " vs 2^" << j + 1;
    }
}

TEST(MainSceneDataShipped, DropPointsAreAboveTheField) {
    const MainSceneData data = MainSceneData::Load();
    for (const engine::Vector3& p : data.dropPoints) {
        // Half a cube is kept free here too, so a cube dropped at this x does not start inside a
        // side wall.
        EXPECT_LE(std::fabs(p.x), data.field.halfWidth - 0.5f);
        EXPECT_GT(p.y, 2.0f);
        EXPECT_GT(p.z, data.field.lineZ);
        EXPECT_LT(p.z, data.field.farZ);
    }
}

// The built-in data stands in for a missing file and gives GameConstants its starting values: its
// field, camera and tuning must be the shipped file's, or a broken file changes the game.
TEST(MainSceneDataShipped, BuiltInFieldCameraAndTuningAreTheFilesValues) {
    const MainSceneData file = MainSceneData::Load();
    const MainSceneData built = MainSceneData::Defaults();
    const MainSceneData::Field &f = file.field, &b = built.field;
    // Each row holds the file's value first and the built-in one second. A new number in the
    // field, camera or tuning is compared only once it has a row here.
    const std::pair<const char*, std::pair<float, float>> numbers[] = {
        {"halfWidth", {f.halfWidth, b.halfWidth}},
        {"nearZ", {f.nearZ, b.nearZ}},
        {"farZ", {f.farZ, b.farZ}},
        {"floorThickness", {f.floorThickness, b.floorThickness}},
        {"wallHeight", {f.wallHeight, b.wallHeight}},
        {"wallThickness", {f.wallThickness, b.wallThickness}},
        {"barrierHeight", {f.barrierHeight, b.barrierHeight}},
        {"laneHalfWidth", {f.laneHalfWidth, b.laneHalfWidth}},
        {"lineZ", {f.lineZ, b.lineZ}},
        {"lineHeight", {f.lineHeight, b.lineHeight}},
        {"lineDepth", {f.lineDepth, b.lineDepth}},
        {"slideOutTo", {f.slideOutTo, b.slideOutTo}},
        {"slideSeconds", {f.slideSeconds, b.slideSeconds}},
        {"fieldOfView", {file.camera.fieldOfView, built.camera.fieldOfView}},
        {"launchSpeed", {file.tuning.launchSpeed, built.tuning.launchSpeed}},
        {"jumpSpeed", {file.tuning.jumpSpeed, built.tuning.jumpSpeed}},
        {"pushSpeed", {file.tuning.pushSpeed, built.tuning.pushSpeed}},
        {"pushDelay", {file.tuning.pushDelay, built.tuning.pushDelay}},
        {"cubeMass", {file.tuning.cubeMass, built.tuning.cubeMass}},
        {"cubeDrag", {file.tuning.cubeDrag, built.tuning.cubeDrag}},
        {"cubeAngularDrag", {file.tuning.cubeAngularDrag, built.tuning.cubeAngularDrag}},
        {"cubeFriction", {file.tuning.cubeFriction, built.tuning.cubeFriction}},
        {"cubeBounciness", {file.tuning.cubeBounciness, built.tuning.cubeBounciness}},
        {"powerUpCooldown", {file.tuning.powerUpCooldown, built.tuning.powerUpCooldown}},
        {"cubeSkinMeshes", {static_cast<float>(file.tuning.cubeSkinMeshes), static_cast<float>(built.tuning.cubeSkinMeshes)}},
    };
    // Compared exactly, without a tolerance, so that even a small edit made in just one of the two
    // places fails. The name tells which row differs.
    for (const auto& [name, values] : numbers) EXPECT_EQ(values.first, values.second) << name;
    EXPECT_EQ(f.spawnPoint, b.spawnPoint);
    EXPECT_EQ(f.slideFrom, b.slideFrom);
    EXPECT_EQ(file.camera.position, built.camera.position);
    EXPECT_EQ(file.camera.rotation, built.camera.rotation);
}

TEST(MainSceneDataInput, BrokenTextGivesTheBuiltInScene) {
    // Mixes text that is not JSON, such as a lone brace, with valid JSON whose root is an array,
    // null or a string. Both kinds must end in the same message and the same fallback.
    for (const char* text : {"", "{", "[1,2,3]", "null", "\"text\""}) {
        engine::Log::Clear();
        const MainSceneData data = MainSceneData::Parse(text, "test.json");
        EXPECT_TRUE(engine::Log::Contains("test.json: not a JSON object")) << text;
        EXPECT_EQ(data.patterns.size(), MainSceneData::Defaults().patterns.size());
        EXPECT_EQ(data.valueColors.size(), MainSceneData::VALUE_COLORS);
    }
}

TEST(MainSceneDataInput, BadEntriesAreLoggedAndDefaultsKept) {
    engine::Log::Clear();
    // Good and bad entries sit side by side, to show that one bad entry does not cost its
    // neighbours their values.
    const MainSceneData data = MainSceneData::Parse(R"({
        "field": {"halfWidth": "wide", "laneHalfWidth": -2, "spawnPoint": [1, 2], "floorColor": "red"},
        "camera": {"fieldOfView": 50},
        "dropPoints": [[1, 9, 5], "up", [2, 9]],
        "patterns": [
            {"name": "Good", "points": [[4, 0, 10], [8, 2, 10]]},
            {"name": "NotPower", "points": [[3, 0, 10]]},
            {"name": "Empty", "points": []},
            7
        ],
        "valueColors": ["#112233", 5],
        "background": {"cycle": "yes", "night": "#010203"},
        "tuning": {"cubeMass": -1, "launchSpeed": 40, "cubeSkinMeshes": 1.5}
    })",
                                                      "bad.json");
    const MainSceneData defaults = MainSceneData::Defaults();
    EXPECT_EQ(data.field.halfWidth, defaults.field.halfWidth);
    // Two numbers do not make a point, so the whole vector stays at its default instead of being
    // filled in part.
    EXPECT_EQ(data.field.spawnPoint, defaults.field.spawnPoint);
    EXPECT_EQ(data.field.laneHalfWidth, defaults.field.laneHalfWidth);
    EXPECT_EQ(data.field.floorColor, defaults.field.floorColor);
    EXPECT_EQ(data.camera.fieldOfView, 50.0f);
    // The text and the two-number entry are dropped, and the one good point is kept without the
    // built-in ones being added.
    ASSERT_EQ(data.dropPoints.size(), 1u);
    EXPECT_EQ(data.dropPoints[0], engine::Vector3(1, 9, 5));
    // 4 and 8 are powers of two and stay; the pattern with a 3, the one without points and the
    // bare 7 are left out.
    ASSERT_EQ(data.patterns.size(), 1u);
    EXPECT_EQ(data.patterns[0].name, "Good");
    ASSERT_EQ(data.valueColors.size(), MainSceneData::VALUE_COLORS);
    EXPECT_EQ(data.valueColors[0], engine::Color::Hex(0x112233));
    // The list is filled up by position: the unusable second entry takes the default of its own
    // index, and so the list keeps its full length.
    EXPECT_EQ(data.valueColors[1], defaults.valueColors[1]);
    EXPECT_EQ(data.background.cycle, defaults.background.cycle);
    EXPECT_EQ(data.background.night, engine::Color::Hex(0x010203));
    EXPECT_EQ(data.tuning.cubeMass, 1.0f);
    EXPECT_EQ(data.tuning.launchSpeed, 40.0f);
    // 1.5 is refused, not cut down to 1; the log line expected next names the key.
    EXPECT_EQ(data.tuning.cubeSkinMeshes, defaults.tuning.cubeSkinMeshes);
    EXPECT_TRUE(engine::Log::Contains("bad.json: 'cubeSkinMeshes'"));
    EXPECT_TRUE(engine::Log::Contains("bad.json: 'halfWidth'"));
    EXPECT_TRUE(engine::Log::Contains("bad.json: 'laneHalfWidth'"));
    EXPECT_TRUE(engine::Log::Contains("NotPower"));
    EXPECT_TRUE(engine::Log::Contains("'cubeMass'") || engine::Log::Contains("tuning/cubeMass"));
}

// The room of a field is counted in whole cubes; a side of 1e30 would overflow that count.
TEST(MainSceneDataInput, AHugeFieldSizeIsRefused) {
    // Each text breaks one size. 3e38 still fits in a float, so a check for infinity alone would
    // let it through, and the negative nearZ needs a limit on magnitude.
    for (const char* field : {R"({"halfWidth": 1e30})", R"({"nearZ": -1e30})", R"({"wallHeight": 3e38})",
                              R"({"gameoverLine": {"depth": 1e20}})"}) {
        engine::Log::Clear();
        const MainSceneData data = MainSceneData::Parse(std::string(R"({"field": )") + field + "}", "huge.json");
        const MainSceneData::Field defaults = MainSceneData::Defaults().field;
        // The four sizes are compared on every pass; those the text leaves out must hold their
        // defaults as well.
        EXPECT_EQ(data.field.halfWidth, defaults.halfWidth) << field;
        EXPECT_EQ(data.field.nearZ, defaults.nearZ) << field;
        EXPECT_EQ(data.field.wallHeight, defaults.wallHeight) << field;
        EXPECT_EQ(data.field.lineDepth, defaults.lineDepth) << field;
        EXPECT_TRUE(engine::Log::Contains("huge.json: a field size beyond")) << field;
    }
}

TEST(MainSceneDataInput, ColourTexts) {
    engine::Color c;
    EXPECT_TRUE(MainSceneData::ParseColor("#FF8000", c));
    EXPECT_EQ(c, engine::Color::Hex(0xFF8000));
    EXPECT_TRUE(MainSceneData::ParseColor("#FF800080", c));
    // The last two digits are alpha: hex 80 is 128, so 128/255, about 0.502.
    EXPECT_EQ(c, engine::Color::Hex(0xFF8000, 128.0f / 255.0f));
    // "#-F8000" has the right length, and a number parser that accepts a sign would take it, so
    // each character has to be checked as a hex digit.
    for (const char* bad : {"", "#", "FF8000", "#FF80", "#GG8000", "#FF8000 ", "#-F8000"})
        EXPECT_FALSE(MainSceneData::ParseColor(bad, c)) << bad;
}
