// The automation driver through the real binary: requests on stdin, answers on stdout.
#include <gtest/gtest.h>

#include <cmath>

#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;
using namespace std::string_literals;

// Runs the binary headless with its data folder at home/data. Two instances built one after the
// other on the same home therefore share one store, which is how persistence across runs is
// tested.
class Driven {
public:
    explicit Driven(const std::filesystem::path& home, std::vector<std::string> extra = {})
        : process_(Args(home, std::move(extra)), home) {}
    json Send(const json& request) { return process_.Send(request); }
    json SendLine(std::string_view line) { return process_.SendLine(line); }
    VextorProcess::Result Finish() { return process_.Finish(); }

private:
    // Static because the constructor calls it while initialising process_, before any member
    // exists.
    static std::vector<std::string> Args(const std::filesystem::path& home, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--drive", "--data-dir", (home / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    VextorProcess process_;
};

TEST(DriverEndToEnd, PrefsPersistAcrossRunsWithTheirTypes) {
    VextorProcess::TempFolder home;
    {
        // The empty scene: the splash would grant the first-launch coins before the first request.
        Driven vextor(home.path(), {"--scene", "Empty"});
        // A key that was never stored still answers ok:true; "present" tells it apart from a
        // stored 0, and "value" holds the empty value of the asked type.
        json coins = vextor.Send({{"cmd", "prefs_get"}, {"key", "coins"}, {"type", "int"}});
        EXPECT_EQ(coins, (json{{"ok", true}, {"present", false}, {"value", 0}}));
        EXPECT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 1234}})["ok"], true);
        // 0.25 is exact in binary, so it passes through a float and back to a double unchanged and
        // can be compared for equality below. A value such as 0.1 would not.
        EXPECT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "volume"}, {"type", "float"}, {"value", 0.25}})["ok"], true);
        EXPECT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "name"}, {"type", "string"}, {"value", "方块"}})["ok"], true);
        EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
        VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 0) << end.err;
        // Send has already taken the answer to quit, so what Finish still finds on stdout would be
        // extra output.
        EXPECT_EQ(end.out, "") << "nothing may follow the answer to quit";
    }
    // The block above has ended the first process, so these values can only come from the folder
    // on disk.
    Driven again(home.path(), {"--scene", "Empty"});
    EXPECT_EQ(again.Send({{"cmd", "prefs_get"}, {"key", "coins"}, {"type", "int"}}),
              (json{{"ok", true}, {"present", true}, {"value", 1234}}));
    EXPECT_EQ(again.Send({{"cmd", "prefs_get"}, {"key", "volume"}, {"type", "float"}}),
              (json{{"ok", true}, {"present", true}, {"value", 0.25}}));
    EXPECT_EQ(again.Send({{"cmd", "prefs_get"}, {"key", "name"}, {"type", "string"}}),
              (json{{"ok", true}, {"present", true}, {"value", "方块"}}));
    // A value read as another type than it was stored with is not there for that type.
    EXPECT_EQ(again.Send({{"cmd", "prefs_get"}, {"key", "coins"}, {"type", "string"}}),
              (json{{"ok", true}, {"present", false}, {"value", ""}}));
    EXPECT_EQ(again.Finish().exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "data" / "prefs.db"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg" / "vextor")) << "--data-dir must replace the default folder";
}

// Each refused request answers ok:false with a message and leaves the game as it was.
TEST(DriverEndToEnd, RefusedRequestsChangeNothingAndTheDriverReadsOn) {
    struct Case {
        std::string line;
        // A std::string rather than a C string, because one expected fragment holds a NUL; its "s"
        // suffix keeps the characters after the NUL.
        std::string errorFragment;
    };
    // The number cases sit just past a limit. 3000000000 is above the int maximum of 2147483647,
    // 1e400 is above the largest double (about 1.8e308), and 1e39 is above the largest float
    // (about 3.4e38). The three coordinates of 3e38 each fit a float, so that request passes the
    // range check and has to be caught at the projection.
    const std::vector<Case> cases = {
        {R"({"cmd":"advance","seconds":)", "malformed JSON"},
        {R"(not json at all)", "malformed JSON"},
        {R"([{"cmd":"scene"}])", "JSON object"},
        {R"("scene")", "JSON object"},
        {R"({"seconds":1})", "missing field \"cmd\""},
        {R"({"cmd":7})", "\"cmd\" must be a string"},
        {R"({"cmd":"teleport"})", "unknown command \"teleport\""},
        {R"({"cmd":"advance"})", "missing field \"seconds\""},
        {R"({"cmd":"advance","seconds":"1"})", "\"seconds\" must be a number"},
        {R"({"cmd":"advance","seconds":-1})", "\"seconds\""},
        {R"({"cmd":"frames","count":2.5})", "\"count\" must be an integer"},
        {R"({"cmd":"frames","count":-3})", "\"count\""},
        {R"({"cmd":"load"})", "missing field \"scene\""},
        {R"({"cmd":"load","scene":"Nowhere"})", "no scene named \"Nowhere\" (scenes: Empty, Home, Main, RenderCheck, Skins, Splash, Start, lanefall)"},
        {R"({"cmd":"find"})", "\"path\" or \"name\""},
        {R"({"cmd":"find","path":"Main Camera","name":"Canvas"})", "not both"},
        {R"({"cmd":"find","path":"Main Camera/Lens"})", "no object at path"},
        {R"({"cmd":"find","name":42})", "\"name\" must be a string"},
        {R"({"cmd":"objects"})", "missing field \"tag\""},
        {R"({"cmd":"world_to_screen","x":0,"y":0})", "missing field \"z\""},
        {R"({"cmd":"touch","phase":"pressed","x":1,"y":1})", "unknown phase"},
        {R"({"cmd":"touch","phase":"began","x":1})", "missing field \"y\""},
        {R"({"cmd":"key","key":"Q"})", "unknown key"},
        {R"({"cmd":"prefs_get","key":"coins"})", "missing field \"type\""},
        {R"({"cmd":"prefs_get","key":"coins","type":"bool"})", "\"type\" must be"},
        {R"({"cmd":"prefs_set","key":"coins","type":"int","value":"12"})", "\"value\" must be an integer"},
        {R"({"cmd":"prefs_set","key":"coins","type":"int","value":3000000000})", "\"value\" must be from"},
        {R"({"cmd":"prefs_set","key":"coins","type":"int"})", "missing field \"value\""},
        {R"({"cmd":"clock","now":"2026-02-30T12:00:00"})", "\"now\""},
        {R"({"cmd":"screenshot","file":"shot.png"})", "window mode only"},
        {R"({"cmd":"host","data":"{}"})", "host"},
        // Numbers a double cannot hold are well-formed JSON; they must not end the process.
        {R"({"cmd":"scene","x":1e400})", "number out of range"},
        {R"({"cmd":"advance","seconds":-1e400})", "number out of range"},
        // Beyond a float: refused, not taken as infinity.
        {R"({"cmd":"world_to_screen","x":1e39,"y":0,"z":0})", "\"x\" is out of the range of a float"},
        {R"({"cmd":"touch","phase":"began","x":1,"y":-1e39})", "\"y\" is out of the range of a float"},
        {R"({"cmd":"prefs_set","key":"volume","type":"float","value":1e39})", "\"value\" is out of the range of a float"},
        {R"({"cmd":"world_to_screen","x":3e38,"y":3e38,"z":3e38})", "too far away to project"},
        // Answered back as given, an "id" this deep would overflow the stack.
        {R"({"cmd":"scene","id":)" + std::string(100000, '[') + std::string(100000, ']') + "}", "64 levels deep"},
        // A name holding a NUL is quoted whole.
        {R"({"cmd":"find","path":"Lens\u0000Cap"})", "no object at path \"Lens\0Cap\""s},
    };
    VextorProcess::TempFolder home;
    // One process serves the whole table, so each case also shows that the driver went on reading
    // after the refusal before it.
    Driven vextor(home.path(), {"--scene", "Empty"});
    // A set clock runs on with the loop's time. Reading the same second at the end shows that the
    // refused clock request did not replace it.
    ASSERT_EQ(vextor.Send({{"cmd", "clock"}, {"now", "2026-03-06T12:00:00"}})["ok"], true);
    for (const Case& c : cases) {
        // The line is sent as raw text, since a json value could not express the malformed
        // requests.
        json answer = vextor.SendLine(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        // Stops the test here because reading a non-string as std::string on the next line would
        // throw.
        ASSERT_TRUE(answer["error"].is_string()) << c.line << " → " << answer;
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorFragment), std::string::npos)
            << c.line << " → " << answer["error"];
    }
    // The client's request number comes back on refusals too.
    EXPECT_EQ(vextor.Send({{"cmd", "teleport"}, {"id", 17}})["id"], 17);

    EXPECT_EQ(vextor.Send({{"cmd", "scene"}}), (json{{"ok", true}, {"scene", "Empty"}}));
    // A count of 0 is accepted and runs nothing, so it reads the frame counter without moving it.
    // The counter is still 0 only if no refused advance or frames request ran a frame.
    EXPECT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 0}})["frame"], 0) << "a refused request ran frames";
    // The refused prefs_set requests for "coins" must not have stored a partial or converted
    // value.
    EXPECT_EQ(vextor.Send({{"cmd", "prefs_get"}, {"key", "coins"}, {"type", "int"}})["present"], false);
    EXPECT_EQ(vextor.Send({{"cmd", "clock"}})["now"], "2026-03-06T12:00:00");
    // End of input ends the session like quit.
    VextorProcess::Result end = vextor.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
}

TEST(DriverEndToEnd, TimeAdvancesInWholeFramesAtTheFrameRate) {
    VextorProcess::TempFolder home;
    // At 20 frames per second a frame lasts 0.05 s, which the numbers below build on.
    Driven vextor(home.path(), {"--fps", "20"});
    // 0.125 s is two and a half frames: two are run, reaching 0.1 s, and half a frame is kept.
    json a = vextor.Send({{"cmd", "advance"}, {"seconds", 0.125}});
    EXPECT_EQ(a["frame"], 2);
    EXPECT_DOUBLE_EQ(a["time"].get<double>(), 0.1);
    // The 0.025 s left over counts towards the next advance.
    json b = vextor.Send({{"cmd", "advance"}, {"seconds", 0.025}});
    // The kept 0.025 s and the new 0.025 s make one whole frame, so the count goes from 2 to 3.
    // Dropping the remainder would leave it at 2.
    EXPECT_EQ(b["frame"], 3);
    EXPECT_DOUBLE_EQ(b["time"].get<double>(), 0.15);
    json c = vextor.Send({{"cmd", "frames"}, {"count", 20}});
    // Frames requests count on from the same total: 3 + 20 = 23 frames, and 23 × 0.05 s = 1.15 s.
    EXPECT_EQ(c["frame"], 23);
    EXPECT_DOUBLE_EQ(c["time"].get<double>(), 1.15);
    EXPECT_DOUBLE_EQ(c["gameTime"].get<double>(), 1.15);

    // The set local clock runs on with the loop's time.
    EXPECT_EQ(vextor.Send({{"cmd", "clock"}, {"now", "2026-03-06T11:59:59"}})["now"], "2026-03-06T11:59:59");
    // One second is 20 whole frames, enough to carry the clock from 11:59:59 over the minute and
    // the hour.
    vextor.Send({{"cmd", "advance"}, {"seconds", 1.0}});
    EXPECT_EQ(vextor.Send({{"cmd", "clock"}})["now"], "2026-03-06T12:00:00");
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

TEST(DriverEndToEnd, FindTreeAndCameraOnTheEmptyScene) {
    VextorProcess::TempFolder home;
    Driven vextor(home.path(), {"--scene", "Empty"});
    json camera = vextor.Send({{"cmd", "find"}, {"path", "Main Camera"}});
    ASSERT_EQ(camera["ok"], true) << camera;
    // A reference into camera, compared again further down, so camera must stay alive and
    // unchanged until then.
    const json& object = camera["object"];
    EXPECT_EQ(object["name"], "Main Camera");
    EXPECT_EQ(object["path"], "Main Camera");
    EXPECT_EQ(object["tag"], "MainCamera");
    EXPECT_EQ(object["active"], true);
    // From 10 up and 10 back, a 45° downward tilt points the camera exactly at the origin; the
    // projection check below relies on this.
    EXPECT_EQ(object["position"], json::parse("[0.0,10.0,-10.0]"));
    ASSERT_EQ(object["rotation"].size(), 4u);
    // Index 3 is the quaternion's w, the cosine of half the angle: 45° / 2 is π/8, so about 0.924.
    EXPECT_NEAR(object["rotation"][3].get<double>(), std::cos(M_PI / 8), 1e-6);  // 45° about x
    ASSERT_TRUE(object["components"]["Camera"].is_object());
    EXPECT_EQ(object["components"]["Camera"]["fieldOfView"], 60.0);

    json canvas = vextor.Send({{"cmd", "find"}, {"name", "Canvas"}});
    ASSERT_EQ(canvas["ok"], true) << canvas;
    EXPECT_EQ(canvas["object"]["path"], "Canvas");
    EXPECT_TRUE(canvas["object"]["components"].is_object());

    json tree = vextor.Send({{"cmd", "tree"}});
    ASSERT_EQ(tree["ok"], true);
    std::vector<std::string> roots;
    for (const json& node : tree["roots"]) {
        roots.push_back(node["name"]);
        EXPECT_TRUE(node["children"].is_array());
        // The tree gives components as an array of names, whereas find gives an object with each
        // component's values.
        EXPECT_TRUE(node["components"].is_array());
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"Main Camera", "Canvas"}));
    EXPECT_EQ(tree["roots"][0]["components"], json::parse(R"(["Camera"])"));

    json tagged = vextor.Send({{"cmd", "objects"}, {"tag", "MainCamera"}});
    ASSERT_EQ(tagged["objects"].size(), 1u);
    // No frame runs between the two requests, so the lookup by tag must describe the camera
    // exactly as the lookup by path did.
    EXPECT_EQ(tagged["objects"][0], object);

    // The point the camera looks at is the middle of the 720×1280 screen, √200 in front of it.
    json screen = vextor.Send({{"cmd", "world_to_screen"}, {"x", 0}, {"y", 0}, {"z", 0}});
    // Half of 720 is 360 and half of 1280 is 640. The z value is the distance to the camera, √(10²
    // + 10²), or about 14.142.
    EXPECT_NEAR(screen["x"].get<double>(), 360.0, 1e-3);
    EXPECT_NEAR(screen["y"].get<double>(), 640.0, 1e-3);
    EXPECT_NEAR(screen["z"].get<double>(), std::sqrt(200.0), 1e-4);

    // A load takes effect at the end of the next frame and rebuilds the scene.
    EXPECT_EQ(vextor.Send({{"cmd", "load"}, {"scene", "Empty"}})["ok"], true);
    vextor.Send({{"cmd", "frames"}, {"count", 1}});
    // Still two roots: a load that kept the old objects beside the new ones would give four.
    EXPECT_EQ(vextor.Send({{"cmd", "tree"}})["roots"].size(), 2u);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

TEST(DriverEndToEnd, LogAnswersOnlyTheLinesSinceTheLastCall) {
    VextorProcess::TempFolder home;
    Driven vextor(home.path(), {"--seed", "99"});
    // The first call returns what was logged since the start, which includes the line naming the
    // seed.
    json first = vextor.Send({{"cmd", "log"}});
    ASSERT_EQ(first["ok"], true);
    bool sawSeed = false;
    for (const json& line : first["lines"]) sawSeed |= line["text"].get<std::string>().find("seed 99") != std::string::npos;
    EXPECT_TRUE(sawSeed) << first;
    // The call before has used up those lines, and no request came between, so the list is empty
    // though the answer is still ok.
    EXPECT_EQ(vextor.Send({{"cmd", "log"}})["lines"], json::array());
    EXPECT_EQ(vextor.Send({{"cmd", "sounds"}}), (json{{"ok", true}, {"played", json::array()}}));
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

// Asked for a window where none can open, the driver says so and serves the same requests headless.
TEST(DriverEndToEnd, WithoutADisplayAWindowRunFallsBackToHeadless) {
    VextorProcess::TempFolder home;
    // Started directly, because Driven would add --headless and no window would be tried.
    // SDL_VIDEODRIVER=x11 holds SDL to X11, which needs a display; left to choose, it could try
    // another backend.
    VextorProcess vextor({"--drive", "--scene", "Empty", "--data-dir", (home.path() / "data").string()}, home.path(),
                         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"});
    EXPECT_EQ(vextor.Send({{"cmd", "scene"}}), (json{{"ok", true}, {"scene", "Empty"}}));
    EXPECT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 3}})["frame"], 3);
    // The refusal must match a run started with --headless, so a client meets the same answer
    // either way.
    json shot = vextor.Send({{"cmd", "screenshot"}, {"file", (home.path() / "frame.png").string()}});
    EXPECT_EQ(shot["ok"], false);
    EXPECT_NE(shot.value("error", "").find("window mode only"), std::string::npos) << shot;
    const json log = vextor.Send({{"cmd", "log"}});
    bool said = false;
    for (const json& line : log["lines"]) said |= line["text"].get<std::string>().find("running headless") != std::string::npos;
    EXPECT_TRUE(said) << "the fallback is logged: " << log;
    // A write followed by the check for prefs.db shows that the fallback also keeps the store
    // working.
    EXPECT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 5}})["ok"], true);
    VextorProcess::Result end = vextor.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_TRUE(std::filesystem::exists(home.path() / "data" / "prefs.db"));
}

}  // namespace
}  // namespace vextor::test
