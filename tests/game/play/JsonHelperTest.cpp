/*
 * Pins the text form of a saved field: what JsonHelper writes for a list of cube records, and what
 * it accepts or refuses when reading. The writer is checked against exact strings, then its output
 * is fed to the reader and compared bit by bit. After that the reader alone gets handwritten text,
 * first loosely laid out but valid, then broken in one way per case. The tests share only the
 * Record builder and keep no state between them.
 */
#include "game/play/JsonHelper.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Arguments run position, rotation with w last, then value, so the seventh number is the one that
// makes an identity rotation.
CubeStorage Record(float x, float y, float z, float qx, float qy, float qz, float qw, std::int32_t value) {
    CubeStorage c;
    c.position = {x, y, z};
    c.quaternion = {qx, qy, qz, qw};
    c.value = value;
    return c;
}

TEST(SnapshotText, HasTheCompactShapeOfTheFile) {
    const std::vector<CubeStorage> cubes = {Record(-1.25f, 0.5f, 7.0f, 0, 0, 0, 1, 64),
                                            Record(1.5f, 0.5f, 9.75f, 0, 1, 0, 0, 0)};
    // The whole string is compared, so member order, the absence of blanks and the ".0" on whole
    // floats are all fixed, while value stays a bare integer.
    EXPECT_EQ(JsonHelper::ToJson(cubes),
              R"({"Items":[{"position":{"x":-1.25,"y":0.5,"z":7.0},"quaternion":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"value":64},)"
              R"({"position":{"x":1.5,"y":0.5,"z":9.75},"quaternion":{"x":0.0,"y":1.0,"z":0.0,"w":0.0},"value":0}]})");
    EXPECT_EQ(JsonHelper::ToJson({}), R"({"Items":[]})");
}

TEST(SnapshotText, AppendsToTheGivenBuffer) {
    std::string out = "x";
    JsonHelper::ToJson({Record(0, 0, 0, 0, 0, 0, 1, 2)}, out);
    EXPECT_EQ(out, "x" + JsonHelper::ToJson({Record(0, 0, 0, 0, 0, 0, 1, 2)}));
}

TEST(SnapshotText, WritesEachFloatAsItsShortestExactText) {
    // The texts are the shortest that read back as the same float: 1/3 needs eight digits, yet the
    // smallest denormal, about 1.4e-45, needs just "1e-45".
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},          {-0.0f, "-0.0"},       {1.0f / 3.0f, "0.33333334"},
        {1e-7f, "1e-07"},       {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {16777216.0f, "16777216.0"},
    };
    for (const auto& c : cases) {
        std::string json = JsonHelper::ToJson({Record(c.value, 0, 0, 0, 0, 0, 1, 2)});
        // The closing comma makes the whole number match; without it "0.1" would also be found at
        // the start of a longer text such as 0.10000000149.
        EXPECT_NE(json.find(std::string("\"x\":") + c.text + ","), std::string::npos) << c.text << " in " << json;
    }
}

TEST(SnapshotText, ReadsBackEveryFloatBitForBit) {
    // The fixed seed gives the same bit patterns on each run, so a failing record can be
    // reproduced.
    std::mt19937 bits(20261222);
    std::vector<CubeStorage> cubes;
    auto anyFloat = [&] {
        for (;;) {
            float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
            // Infinities and NaN are drawn again, because JSON has no number for them.
            if (std::isfinite(f)) return f;
        }
    };
    // w stays 1 so that no record can have the all-zero rotation the reader refuses. The other
    // parts may be huge, so a reader that normalized rotations would fail here.
    for (int i = 0; i < 500; ++i)
        cubes.push_back(Record(anyFloat(), anyFloat(), anyFloat(), anyFloat(), anyFloat(), anyFloat(), 1.0f, 0));
    cubes.push_back(Record(std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(), 0.1f, 0.2f, 0.3f, 0.9f, 1 << 30));

    std::string error;
    auto back = JsonHelper::FromJson(JsonHelper::ToJson(cubes), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->Items.size(), cubes.size());
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        const CubeStorage& a = cubes[i];
        const CubeStorage& b = back->Items[i];
        const float sent[] = {a.position.x, a.position.y, a.position.z, a.quaternion.x, a.quaternion.y, a.quaternion.z};
        const float got[] = {b.position.x, b.position.y, b.position.z, b.quaternion.x, b.quaternion.y, b.quaternion.z};
        // Bits are compared because == would let -0.0 pass for 0.0.
        for (int k = 0; k < 6; ++k)
            ASSERT_EQ(std::bit_cast<std::uint32_t>(sent[k]), std::bit_cast<std::uint32_t>(got[k]))
                << "record " << i << " field " << k << ": " << sent[k];
        EXPECT_EQ(a.value, b.value);
    }
}

TEST(SnapshotText, AcceptsWhatOtherWritersMayProduce) {
    // Whole numbers without a fraction, blanks, members in another order, an empty list.
    auto parsed = JsonHelper::FromJson(
        " { \"Items\" : [ {\"value\": 8, \"quaternion\": {\"w\": 1, \"x\": 0, \"y\": 0, \"z\": 0},"
        " \"position\": {\"z\": 7, \"y\": 0.5, \"x\": -2} } ] } ");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->Items.size(), 1u);
    EXPECT_EQ(parsed->Items[0], Record(-2, 0.5f, 7, 0, 0, 0, 1, 8));

    auto empty = JsonHelper::FromJson(R"({"Items":[]})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Items.empty());
}

TEST(SnapshotText, RefusesAnythingButASoundSnapshot) {
    const std::string pose = R"("position":{"x":1,"y":0.5,"z":7},"quaternion":{"x":0,"y":0,"z":0,"w":1})";
    // Ends in "4}"; the last case below cuts those two characters and appends "7}" to get a value
    // that is no power of two.
    const std::string good = "{" + pose + R"(,"value":4})";
    // Several values isolate one rule each: 2147483648 is 2^31, a power of two refused for its
    // size alone, and 2.0 is refused for its fraction although coordinates may be written either
    // way.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty text", ""},
        {"not JSON", "CubeStorage"},
        {"cut short", R"({"Items":[)" + good.substr(0, 30)},
        {"a top-level array", "[" + good + "]"},
        {"no Items", R"({"items":[]})"},
        {"Items not an array", R"({"Items":{}})"},
        {"a record that is no object", R"({"Items":[4]})"},
        {"no position", R"({"Items":[{"quaternion":{"x":0,"y":0,"z":0,"w":1},"value":4}]})"},
        {"a coordinate missing", R"({"Items":[{"position":{"x":1,"y":2},"quaternion":{"x":0,"y":0,"z":0,"w":1},"value":4}]})"},
        {"a coordinate as text", R"({"Items":[{"position":{"x":"1","y":2,"z":3},"quaternion":{"x":0,"y":0,"z":0,"w":1},"value":4}]})"},
        {"a null coordinate", R"({"Items":[{"position":{"x":null,"y":2,"z":3},"quaternion":{"x":0,"y":0,"z":0,"w":1},"value":4}]})"},
        {"a coordinate past float range", R"({"Items":[{"position":{"x":1e39,"y":2,"z":3},"quaternion":{"x":0,"y":0,"z":0,"w":1},"value":4}]})"},
        {"a zero rotation", R"({"Items":[{"position":{"x":1,"y":2,"z":3},"quaternion":{"x":0,"y":0,"z":0,"w":0},"value":4}]})"},
        {"no value", "{\"Items\":[{" + pose + "}]}"},
        {"a value of 3", "{\"Items\":[{" + pose + R"(,"value":3}]})"},
        {"a value of 1", "{\"Items\":[{" + pose + R"(,"value":1}]})"},
        {"a negative value", "{\"Items\":[{" + pose + R"(,"value":-2}]})"},
        {"a value past 2^30", "{\"Items\":[{" + pose + R"(,"value":2147483648}]})"},
        {"a huge value", "{\"Items\":[{" + pose + R"(,"value":18446744073709551615}]})"},
        {"a fractional value", "{\"Items\":[{" + pose + R"(,"value":2.0}]})"},
        {"a value as text", "{\"Items\":[{" + pose + R"(,"value":"2"}]})"},
        {"one bad record among good ones", "{\"Items\":[" + good + "," + good.substr(0, good.size() - 2) + "7}]}"},
    };
    // Shows that the shared pieces parse, so a refusal below comes from the change made in that
    // case.
    ASSERT_TRUE(JsonHelper::FromJson("{\"Items\":[" + good + "]}")) << "the fixture itself is sound";
    for (const auto& c : cases) {
        // Declared anew for each case, so a message left by an earlier refusal cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(JsonHelper::FromJson(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
