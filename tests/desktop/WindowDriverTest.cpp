// The game in a real window, driven end to end through the binary: frames are drawn, and
// screenshots show what a player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "ScreenshotImage.h"
#include "app/SavedField.h"
#include "app/VextorProcess.h"
#include "desktop/VirtualDisplay.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "game/scenes/MainSceneData.h"

namespace vextor::test {
namespace {

using nlohmann::json;

using Png = ScreenshotImage;

// Common base of the window tests. It prepares the display and a private folder but starts no
// game, so each test picks its own arguments and decides when the process begins.
class WindowDriver : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test launches a window
    // without a display.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(VirtualDisplay::Ensure(error)) << error;
    }
    // Leaving out --headless is what makes these runs open a window. The data folder lies inside
    // the fixture's own temporary folder, and GoogleTest builds a new fixture for each test, so no
    // save carries over from one test to the next.
    std::vector<std::string> Args(const std::string& scene) const {
        // A window draws its seed from the time; a fixed one keeps the first spawn a numbered cube
        // (one spawn in twenty may be a heavy one).
        return {"--drive", "--scene", scene, "--seed", "1", "--data-dir", (home.path() / "data").string()};
    }
    // Being a base class member, it outlives the members of derived fixtures and the locals of a
    // test body. A VextorProcess working in this folder is therefore destroyed before the folder
    // object is.
    VextorProcess::TempFolder home;
};

// Needs an array of at least three numbers and ignores a fourth. Indexing a const json array past
// its end is not checked, so callers pass only colour fields read from an answer.
engine::Vector3 JsonRgb(const json& c) { return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()}; }

// The gameplay scene once its first cube waits at the spawn point.
class GameplayWindow : public WindowDriver {
protected:
    // Order matters: the display first, then the process, then 1.5 seconds of play, and only then
    // the search for the cube, which would otherwise not yet be waiting.
    void SetUp() override {
        WindowDriver::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so this one has to check
        // and stop by itself.
        if (HasFatalFailure()) return;
        // Built here and not with the fixture, because the constructor takes arguments and must
        // not run before the display is ensured.
        vextor.emplace(Args("Main"), home.path());
        ASSERT_EQ(vextor->Send({{"cmd", "advance"}, {"seconds", 1.5}})["ok"], true);
        json cubes = vextor->Send({{"cmd", "objects"}, {"tag", "cube"}});
        // If several cubes match, the last one listed is kept; if none does, waiting stays null
        // and the is_object check below stops the test.
        for (const json& c : cubes["objects"])
            if (c["components"]["Cube"]["type"] == "PLAYER") waiting = c;
        ASSERT_TRUE(waiting.is_object()) << "no cube waits at the spawn point: " << cubes.dump().substr(0, 400);
        json p = waiting["position"];
        // The running game does the projection, so the touch point follows its camera. Screen y
        // counts up from the bottom edge: the tests below take height - 1 as the top row.
        json s = vextor->Send({{"cmd", "world_to_screen"}, {"x", p[0]}, {"y", p[1]}, {"z", p[2]}});
        ASSERT_EQ(s["ok"], true);
        screen = {s["x"].get<float>(), s["y"].get<float>()};
    }
    // Empty until SetUp has a display; a test body can dereference it because it does not run
    // after a fatal failure in SetUp.
    std::optional<VextorProcess> vextor;
    // The cube's description as it was at the end of SetUp. It does not follow the game, which
    // lets a test compare a later position with this one.
    json waiting;
    // Where the centre of the waiting cube is drawn, in screen pixels.
    engine::Vector2 screen{0.0f};
};

// Expected colours are read from the running game and then looked for in the picture, so a changed
// palette does not break the test but a wrongly drawn one does.
TEST_F(GameplayWindow, ScreenshotShowsTheBackgroundAtTheTopCornersAndTheWaitingCubeInTheValue2Colour) {
    ASSERT_EQ(waiting["components"]["Cube"]["value"], 2);
    const std::string path = waiting["path"];
    // The cube object carries no colour itself; the renderer sits on its child Mesh_0, reached by
    // extending the cube's path.
    json mesh = vextor->Send({{"cmd", "find"}, {"path", path + "/Mesh_0"}});
    ASSERT_EQ(mesh["ok"], true) << mesh.dump();
    const engine::Vector3 value2 = JsonRgb(mesh["object"]["components"]["MeshRenderer"]["color"]);
    json camera = vextor->Send({{"cmd", "objects"}, {"tag", "MainCamera"}});
    ASSERT_EQ(camera["objects"].size(), 1u);
    const engine::Vector3 bg = JsonRgb(camera["objects"][0]["components"]["Camera"]["backgroundColor"]);

    const auto file = home.path() / "frame.png";
    // The whole answer is compared, not just its ok field, so an extra field in it would fail
    // here.
    EXPECT_EQ(vextor->Send({{"cmd", "screenshot"}, {"file", file.string()}}), (json{{"ok", true}}));
    EXPECT_EQ(vextor->Send({{"cmd", "quit"}})["ok"], true);
    // The process has ended before the picture is read, and the colours it had to supply were
    // fetched before that.
    VextorProcess::Result end = vextor->Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;

    Png png = Png::Load(file);
    ASSERT_GT(png.width, 0) << "no PNG at " << file;
    // The ratio is checked instead of the size: 720 / 1280 is 0.5625, and anything from 0.5525 to
    // 0.5725 passes.
    EXPECT_NEAR(static_cast<double>(png.width) / png.height, 720.0 / 1280.0, 0.01) << "a portrait window";
    for (int x : {0, png.width - 1}) {
        SCOPED_TRACE("top corner at x = " + std::to_string(x));
        const engine::Vector3 corner = png.AtScreen(x, png.height - 1);
        // The distance is taken over all three channels. 0.02 is about 5 steps of 255 if a single
        // channel is off.
        EXPECT_LT(glm::length(corner - bg), 0.02f) << "seen " << corner.r << "," << corner.g << "," << corner.b;
    }
    // Lighting changes how bright the cube looks, so the raw colours are not expected to match.
    // Chroma is compared first and brightness gets its own lower bound below.
    const engine::Vector3 seen = png.Around(screen.x, screen.y);
    EXPECT_LT(glm::length(Chroma(seen) - Chroma(value2)), 0.15f)
        << "seen " << seen.r << "," << seen.g << "," << seen.b << " for " << value2.r << "," << value2.g << "," << value2.b;
    // Without this a nearly black spot could still pass on chroma alone. For a cube colour of
    // length 1.3 the spot must be longer than 0.78.
    EXPECT_GT(glm::length(seen), 0.6f * glm::length(value2)) << "lit, not in the dark";
}

TEST_F(GameplayWindow, ATouchOnTheWaitingCubeDraggedAndReleasedLaunchesIt) {
    const std::string path = waiting["path"];
    const float startZ = waiting["position"][2].get<float>();
    // The return type is plain auto, so the ok value is copied out of the temporary answer instead
    // of referring into it. All phases share finger 0 and the cube's height, leaving x as the one
    // thing that varies.
    auto touch = [&](const char* phase, float x) {
        return vextor->Send({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", screen.y}, {"finger", 0}})["ok"];
    };
    EXPECT_EQ(touch("began", screen.x), true);
    EXPECT_EQ(touch("moved", screen.x + 40.0f), true);
    // The release repeats the last x, so the 40 pixel drag to the right is what sets the aim.
    EXPECT_EQ(touch("ended", screen.x + 40.0f), true);
    // The launch shows in the cube's state and position only as frames run; six are enough for it
    // to travel the half unit asked for below.
    ASSERT_EQ(vextor->Send({{"cmd", "frames"}, {"count", 6}})["ok"], true);
    // Looked up by path, not by tag, so that the same cube is found even if another has taken its
    // place at the spawn point.
    json cube = vextor->Send({{"cmd", "find"}, {"path", path}});
    ASSERT_EQ(cube["ok"], true);
    EXPECT_EQ(cube["object"]["components"]["Cube"]["isShooted"], true);
    EXPECT_GT(cube["object"]["position"][2].get<float>(), startZ + 0.5f) << "it flies down the lane";
    EXPECT_GT(cube["object"]["position"][0].get<float>(), waiting["position"][0].get<float>()) << "dragged right, aimed right";
    EXPECT_EQ(vextor->Finish().exitCode, 0);
}

// Relies on SetUp having run 1.5 seconds without asking for sounds: the first request here
// therefore covers everything since the start, music included.
TEST_F(GameplayWindow, SoundsAnswersWhatPlayedAsHeadless) {
    json sounds = vextor->Send({{"cmd", "sounds"}});
    ASSERT_EQ(sounds["ok"], true) << sounds;
    bool music = false;
    // Music is recognised by its loop flag, so the test does not depend on the name of a track.
    for (const json& s : sounds["played"]) music |= s["loop"] == true;
    EXPECT_TRUE(music) << "the gameplay scene starts its music: " << sounds.dump().substr(0, 400);
    // No frames run between the two requests, so an empty list shows that the first answer cleared
    // the record.
    EXPECT_EQ(vextor->Send({{"cmd", "sounds"}})["played"], json::array()) << "only what played since the last call";
    EXPECT_EQ(vextor->Finish().exitCode, 0);
}

TEST_F(WindowDriver, AScreenshotThatCannotBeWrittenOrWouldReplaceSomethingIsRefusedAndTheDriverReadsOn) {
    VextorProcess vextor(Args("Main"), home.path());
    // The parent folder does not exist, and the later exists check shows that the refusal did not
    // create the file either.
    const auto missing = home.path() / "no-such-folder" / "frame.png";
    json refused = vextor.Send({{"cmd", "screenshot"}, {"file", missing.string()}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_FALSE(refused.value("error", "").empty());
    EXPECT_EQ(refused.value("error", "").find("screenshot: "), 0u) << refused;
    // Together with the check above this asks for the prefix exactly once, at the very start, so
    // layers that each add their own prefix are noticed.
    EXPECT_EQ(refused.value("error", "").find("screenshot: screenshot:"), std::string::npos) << refused;
    EXPECT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", ""}})["ok"], false);
    // A missing file field must be refused just like the empty name before it.
    EXPECT_EQ(vextor.Send({{"cmd", "screenshot"}})["ok"], false);
    EXPECT_FALSE(std::filesystem::exists(missing));
    const auto taken = home.path() / "taken.png";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the game is asked to write to the same path.
    std::ofstream(taken) << "someone's file";
    json kept = vextor.Send({{"cmd", "screenshot"}, {"file", taken.string()}});
    EXPECT_EQ(kept["ok"], false);
    EXPECT_NE(kept.value("error", "").find("already exists"), std::string::npos) << kept;
    std::ifstream back(taken);
    // The content is compared as well, because a file could be truncated or overwritten even
    // though the answer reports a refusal.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "someone's file");
    json frames = vextor.Send({{"cmd", "frames"}, {"count", 2}});
    EXPECT_EQ(frames["ok"], true);
    // The count starts at 0, so 2 proves that the driver still runs and that none of the refused
    // requests advanced a frame.
    EXPECT_EQ(frames["frame"], 2);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

// One seed and one request script play the same game in a window as headless: the driven window
// opens at the headless screen's 720 × 1280 pixels, so the script's touches land on the same
// spots, and its frames are the same fixed-length frames. 110 throws across the lane, the reward
// panel of each new value closed as a player would, then every answer of both runs compared.
TEST_F(WindowDriver, AWindowRunReplaysAHeadlessRunOfTheSameScript) {
    // 110 throws go through the nine spots twelve times and then use the first two once more.
    constexpr int THROWS = 110;
    // Horizontal drag distances in pixels from the waiting cube, taken in turn. They alternate
    // widely between left and right so that cubes spread over the lane.
    constexpr float SPOTS[] = {-150, 60, -60, 150, 0, -110, 110, -30, 30};
    // The waiting cube's spot on a 720 × 1280 screen without a banner (the first answer checks it).
    const float sx = 360.0f, sy = 432.6f;
    // The script is complete before either run starts and cannot react to answers. Each request
    // takes one line, 2 + 110 * 7 + 4 = 776 in all.
    std::string script = json{{"cmd", "advance"}, {"seconds", 1.5}}.dump() + "\n";
    // This must stay the second request, since its answer is read as headless[1] below.
    script += json{{"cmd", "world_to_screen"}, {"x", 0}, {"y", 0.5}, {"z", -9}}.dump() + "\n";
    for (int i = 0; i < THROWS; ++i) {
        const float x = sx + SPOTS[i % 9];
        // The close click is sent blindly before each throw; with no panel open it has nothing to
        // close, and both runs must answer it alike. A frame passes after the press and after the
        // drag, so a throw takes 0.7 seconds plus two frames, 0.8 seconds at 20 frames a second.
        for (const json& r : {json{{"cmd", "click"}, {"path", "Canvas/RewardUI/Card/CloseButton"}},
                              json{{"cmd", "touch"}, {"phase", "began"}, {"x", sx}, {"y", sy}}, json{{"cmd", "frames"}, {"count", 1}},
                              json{{"cmd", "touch"}, {"phase", "moved"}, {"x", x}, {"y", sy}}, json{{"cmd", "frames"}, {"count", 1}},
                              json{{"cmd", "touch"}, {"phase", "ended"}, {"x", x}, {"y", sy}},
                              json{{"cmd", "advance"}, {"seconds", 0.7}}})
            script += r.dump() + "\n";
    }
    // The checks at the end count back from the last answer: quit is size - 1, ScoreManager size -
    // 2 and GameplayManager size - 3. A request added or moved here shifts them.
    for (const json& r : {json{{"cmd", "objects"}, {"tag", "cube"}}, json{{"cmd", "find"}, {"name", "GameplayManager"}},
                          json{{"cmd", "find"}, {"path", "ScoreManager"}}, json{{"cmd", "quit"}}})
        script += r.dump() + "\n";

    // Runs the script once from start to exit. Each run gets a data folder of its own, so a save
    // written by the first cannot change how the second begins.
    auto play = [&](const std::vector<std::string>& mode, const char* folder) {
        std::vector<std::string> args = mode;
        for (const std::string& a : {std::string("--scene"), std::string("Main"), std::string("--seed"), std::string("5"),
                                     std::string("--fps"), std::string("20"), std::string("--data-dir"),
                                     (home.path() / folder).string()})
            args.push_back(a);
        VextorProcess::Result r = VextorProcess::Run(args, home.path(), script);
        EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
        std::vector<json> answers;
        std::istringstream lines(r.out);
        // With exceptions off, a line that is not JSON becomes a discarded value. It still takes
        // its place in the list, so the later answers keep their index.
        for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line, nullptr, false));
        return answers;
    };
    const std::vector<json> headless = play({"--headless", "--drive"}, "headless");
    const std::vector<json> window = play({"--drive"}, "window");
    ASSERT_EQ(headless.size(), window.size());
    // Guards the fixed indices below, both the one from the front and those from the back.
    ASSERT_GE(headless.size(), 5u);
    EXPECT_NEAR(headless[1]["y"].get<float>(), sy, 0.5f) << "the script's spot is the waiting cube's";
    // Stops at the first difference, as a game that has diverged once would make the later answers
    // differ too.
    for (std::size_t i = 0; i < headless.size(); ++i)
        ASSERT_EQ(window[i], headless[i]) << "answer " << i << " differs";
    const json& gameplay = headless[headless.size() - 3]["object"]["components"]["GameplayManager"];
    EXPECT_EQ(gameplay["isGameOver"], false) << "the game still goes on after the last throw";
    // Two runs in which nothing happened would also be equal, so the score has to show that real
    // play was compared.
    EXPECT_GT(headless[headless.size() - 2]["object"]["components"]["ScoreManager"]["score"].get<int>(), 1000)
        << "the throws launched and merged";
}

// A desktop player is not shown advertisements: a fresh installation, from the splash through the
// sign-in prompt into five minutes of play in a window without --simulate-ads, meets no
// interstitial and no banner (the rewarded video stays, for the player to ask for).
TEST_F(WindowDriver, AFreshInstallationPlayedForFiveMinutesShowsNoInterstitial) {
    // Without --scene the game begins at its own first scene. The fixed --now keeps the day from
    // depending on the machine's clock, and 5 frames a second keep five minutes of play down to
    // some 1500 frames plus those of the touches.
    VextorProcess vextor({"--drive", "--seed", "1", "--fps", "5", "--now", "2027-01-05T10:00:00", "--data-dir",
                          (home.path() / "data").string()},
                         home.path());
    // EXPECT is used because an ASSERT needs a function returning void. A refused request is
    // reported and its answer still returned, so the caller carries on.
    auto ok = [&](const json& request) {
        json answer = vextor.Send(request);
        EXPECT_EQ(answer["ok"], true) << request.dump() << " → " << answer.dump().substr(0, 300);
        return answer;
    };
    // Unlike ok, this does not fail the test: a button that is not there is the normal case for
    // most clicks in the loop below.
    auto click = [&](const char* path) { return vextor.Send({{"cmd", "click"}, {"path", path}})["ok"] == true; };
    ok({{"cmd", "advance"}, {"seconds", 4.5}});
    ASSERT_EQ(ok({{"cmd", "scene"}})["scene"], "Start");
    EXPECT_TRUE(click("Canvas/SignPanel/Card/CloseButtonSign")) << "the day's sign-in prompt opened by itself";
    // Fatal, because without entering the game from here none of the play below would take place.
    ASSERT_TRUE(click("Canvas/NormalButton"));
    ok({{"cmd", "advance"}, {"seconds", 2.0}});
    ASSERT_EQ(ok({{"cmd", "scene"}})["scene"], "Main");

    int launches = 0, restarts = 0;
    double played = 0.0;
    // played counts just the one-second advances, so the loop turns 300 times. The single frames
    // around each touch come on top of the five minutes.
    for (int i = 0; played < 300.0; ++i) {
        // A player closes each new value's reward panel and starts again after a lost game.
        click("Canvas/RewardUI/Card/CloseButton");
        // The click itself tells whether the game was lost: it succeeds when the restart button
        // can be pressed.
        if (click("Canvas/GameOver/Card/RestartButton")) ++restarts;
        const json cubes = ok({{"cmd", "objects"}, {"tag", "cube"}});
        for (const json& c : cubes["objects"]) {
            const json& cube = c["components"]["Cube"];
            // The waiting cube: numbered, or now and then a heavy one, not launched, at the spawn point.
            const bool kind = cube["type"] == "PLAYER" || cube["type"] == "HEAVY";
            // The spawn point lies at z = -9, and -8 leaves a unit of margin. A cube further down
            // the lane, or one already launched, is skipped.
            if (!kind || cube["isShooted"] != false || c["position"][2].get<double>() > -8.0) continue;
            const json s = ok({{"cmd", "world_to_screen"}, {"x", c["position"][0]}, {"y", c["position"][1]}, {"z", c["position"][2]}});
            // Spreads the aim from -120 to 119 pixels without a random source: i = 0 gives -120, i
            // = 1 gives -67 and i = 5 gives 265 % 240 - 120 = -95. As 53 and 240 share no factor,
            // a value returns only after 240 turns.
            const float x = s["x"].get<float>(), y = s["y"].get<float>(), aim = x + static_cast<float>((i * 53) % 240 - 120);
            ok({{"cmd", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}});
            ok({{"cmd", "frames"}, {"count", 1}});
            ok({{"cmd", "touch"}, {"phase", "moved"}, {"x", aim}, {"y", y}});
            ok({{"cmd", "frames"}, {"count", 1}});
            ok({{"cmd", "touch"}, {"phase", "ended"}, {"x", aim}, {"y", y}});
            ++launches;
            // At most one throw in a turn, and cubes was read before it, so the rest of the list
            // is out of date by now.
            break;
        }
        ok({{"cmd", "advance"}, {"seconds", 1.0}});
        played += 1.0;
    }
    // Half of the 300 turns must have launched a cube; otherwise the zero counts below could come
    // from a game that stood idle.
    EXPECT_GT(launches, 150) << "five minutes of play, " << restarts << " restarts";
    EXPECT_EQ(ok({{"cmd", "find"}, {"path", "UiCanvas_Inters"}})["object"]["components"]["UiCanvas_Inters"]["timesShown"], 0);
    EXPECT_EQ(ok({{"cmd", "find"}, {"path", "UiCanvas_Banner"}})["object"]["components"]["UiCanvas_Banner"]["timesShown"], 0);
    // Asks for more than nothing shown: no interstitial was even requested.
    EXPECT_EQ(ok({{"cmd", "find"}, {"path", "SDKManager"}})["object"]["components"]["SDKManager"]["intersRequests"], 0);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

// [SECTION] window shapes

struct Shape {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Size of the drawable in pixels, which is also the size the screenshot must have.
    int width, height;
    bool banner;  // the run simulates advertisements (--simulate-ads), so a banner shows
};
// GoogleTest finds this through the namespace of Shape and prints, for example, 720x1280 with a
// banner instead of the raw bytes of the struct.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height << (s.banner ? " with a banner" : ""); }

// The display and folder come from WindowDriver, which is already a Test, so just the parameter
// interface is added here.
class WindowShape : public WindowDriver, public ::testing::WithParamInterface<Shape> {};

// Smallest upright rectangle around the points. There must be at least one, as the first seeds all
// four limits. (3, 7) and (10, 2) give x 3, y 2, width 7, height 5.
engine::Rect Bounds(const std::vector<engine::Vector2>& points) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const engine::Vector2& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one ending at 60 and
// one starting at 60 are apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Text(const engine::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + "]";
}

// The interface keeps to the bands around the field at every shape a phone or a desktop window
// takes: nothing of it lies over the floor, the far wall or the waiting cube, nor under the
// simulated banner along the bottom edge when one shows, and the waiting cube shows in its own
// colour. Without a banner its strip is the field's: the power-ups come down into it.
TEST_P(WindowShape, TheInterfaceLeavesTheFieldAndTheWaitingCubeInView) {
    const Shape shape = GetParam();
    std::vector<std::string> args = Args("Main");
    if (shape.banner) args.push_back("--simulate-ads");
    VextorProcess vextor(args, home.path());
    // Resized before the game advances, so the cube settles and the interface is laid out at the
    // shape under test.
    json resized = vextor.Send({{"cmd", "window"}, {"width", shape.width}, {"height", shape.height}});
    ASSERT_EQ(resized["ok"], true) << resized.dump();
    // Projected points, interface rectangles and picture pixels are compared directly below, which
    // works only if the drawable really has the requested size.
    ASSERT_EQ(resized["drawableWidth"], shape.width);
    ASSERT_EQ(resized["drawableHeight"], shape.height);
    ASSERT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 1.5}})["ok"], true);

    auto project = [&](const engine::Vector3& p) {
        json s = vextor.Send({{"cmd", "world_to_screen"}, {"x", p.x}, {"y", p.y}, {"z", p.z}});
        return engine::Vector2{s["x"].get<float>(), s["y"].get<float>()};
    };
    json waiting;
    const json cubes = vextor.Send({{"cmd", "objects"}, {"tag", "cube"}});
    for (const json& c : cubes["objects"])
        if (c["components"]["Cube"]["type"] == "PLAYER") waiting = c;
    ASSERT_TRUE(waiting.is_object()) << "no waiting cube";
    const engine::Vector3 at{waiting["position"][0].get<float>(), waiting["position"][1].get<float>(),
                             waiting["position"][2].get<float>()};
    // Half a unit to each side of the centre gives the eight corners of the cube. All are
    // projected because perspective decides which of them form the outline.
    std::vector<engine::Vector2> corners;
    for (float dx : {-0.5f, 0.5f})
        for (float dy : {-0.5f, 0.5f})
            for (float dz : {-0.5f, 0.5f}) corners.push_back(project(at + engine::Vector3{dx, dy, dz}));
    const engine::Rect cubeRect = Bounds(corners);
    const engine::Vector2 cubeCentre = project(at);

    // The floor from its near edge to the far wall, and the top of the far wall.
    const MainSceneData::Field f = MainSceneData::Load().field;
    // Four points are enough: the near edge of the floor and the top edge of the far wall. The
    // upright box around them is larger than a field that narrows with distance, so the free
    // corners beside it count as field too.
    const engine::Rect fieldRect = Bounds({project({-f.halfWidth, 0.0f, f.nearZ}), project({f.halfWidth, 0.0f, f.nearZ}),
                                           project({-f.halfWidth, f.wallHeight, f.farZ}),
                                           project({f.halfWidth, f.wallHeight, f.farZ})});
    const engine::Rect screenRect{0.0f, 0.0f, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    // One pixel of slack on each side absorbs rounding in the projection.
    EXPECT_TRUE(fieldRect.xMin() > -1.0f && fieldRect.xMax() < shape.width + 1.0f && fieldRect.yMin() > -1.0f &&
                fieldRect.yMax() < shape.height + 1.0f)
        << "the field is in frame: " << Text(fieldRect);

    json banner = vextor.Send({{"cmd", "find"}, {"path", "UiCanvas_Banner/Panel/AD"}});
    ASSERT_EQ(banner["ok"], true) << banner.dump();
    // An inactive object is still found, so whether the banner shows is read from its active flag
    // and not from the lookup.
    ASSERT_EQ(banner["object"]["active"], shape.banner) << "the banner shows as a game starts, if simulated";
    // The strip along the bottom a banner takes, in screen pixels (the interface scales to fit).
    const float scale = std::min(shape.width / 720.0f, shape.height / 1280.0f);
    // The strip is 60 units high at the 720 x 1280 layout and shrinks by the tighter side: 1600 x
    // 900 gives min(2.22, 0.70), so about 42 pixels, and 1000 x 1000 gives 0.78, about 47 pixels.
    const engine::Rect bannerRect{0.0f, 0.0f, static_cast<float>(shape.width), 60.0f * scale};
    if (shape.banner) {
        const json& b = banner["object"]["components"]["RectTransform"]["screenRect"];
        // screenRect holds x, y, width and height, so index 3 is the height. It ties the computed
        // strip to the banner really laid out.
        EXPECT_NEAR(b[3].get<float>(), bannerRect.height, 1.0f) << banner.dump();
    } else {
        const json bomb = vextor.Send({{"cmd", "find"}, {"path", "Canvas/BombButton"}});
        const float bottom = bomb["object"]["components"]["RectTransform"]["screenRect"][1].get<float>();
        EXPECT_LT(bottom, bannerRect.height) << "the power-ups use the strip no banner takes";
    }

    // Badges and the timer text are listed beside their buttons because a child can reach outside
    // its parent's rectangle.
    for (const char* path : {"Canvas/ScoreText", "Canvas/HighScoreText", "Canvas/TimerText", "Canvas/CoinCounter",
                             "Canvas/SoundButton", "Canvas/SettingsButton", "Canvas/BombButton", "Canvas/BombButton/Badge",
                             "Canvas/HeartButton", "Canvas/HeartButton/Badge", "Canvas/TornadoButton",
                             "Canvas/TornadoButton/Badge", "Canvas/RewardButton", "Canvas/RewardButton/TxtTimer"}) {
        SCOPED_TRACE(path);
        json found = vextor.Send({{"cmd", "find"}, {"path", path}});
        ASSERT_EQ(found["ok"], true) << found.dump();
        const json& r = found["object"]["components"]["RectTransform"]["screenRect"];
        const engine::Rect rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        EXPECT_FALSE(Overlap(rect, fieldRect)) << Text(rect) << " over the field " << Text(fieldRect);
        EXPECT_FALSE(Overlap(rect, cubeRect)) << Text(rect) << " over the waiting cube " << Text(cubeRect);
        if (shape.banner) {
            EXPECT_FALSE(Overlap(rect, bannerRect)) << Text(rect) << " under the banner " << Text(bannerRect);
        }
        // Half a pixel of slack lets an element sit exactly on the edge after scaling.
        EXPECT_TRUE(rect.xMin() >= -0.5f && rect.yMin() >= -0.5f && rect.xMax() <= shape.width + 0.5f &&
                    rect.yMax() <= shape.height + 0.5f)
            << Text(rect) << " leaves the screen " << Text(screenRect);
    }

    const std::string meshPath = waiting["path"].get<std::string>() + "/Mesh_0";
    // Asked for while the process still runs; after Finish there is nobody left to answer.
    const engine::Vector3 colour = JsonRgb(vextor.Send({{"cmd", "find"}, {"path", meshPath}})["object"]["components"]["MeshRenderer"]["color"]);
    const auto file = home.path() / "frame.png";
    ASSERT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", file.string()}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
    Png png = Png::Load(file);
    ASSERT_EQ(png.width, shape.width);
    ASSERT_EQ(png.height, shape.height);
    // On the front face, either side of the number printed on it.
    const float below = cubeCentre.y - 0.25f * (cubeCentre.y - cubeRect.yMin());
    // A fraction of the distance from the centre to the left side. With the centre at 360 and the
    // side at 300 this is 36, so the samples lie at 324 and 396.
    const float aside = 0.6f * (cubeCentre.x - cubeRect.xMin());
    for (const engine::Vector2 p : {engine::Vector2{cubeCentre.x - aside, below}, engine::Vector2{cubeCentre.x + aside, below}}) {
        const engine::Vector3 seen = png.Around(p.x, p.y);
        EXPECT_LT(glm::length(Chroma(seen) - Chroma(colour)), 0.15f)
            << "at " << p.x << "," << p.y << " seen " << seen.r << "," << seen.g << "," << seen.b << " for " << colour.r
            << "," << colour.g << "," << colour.b;
    }
}

// Each of the four shapes runs once without and once with a banner. The last argument names the
// cases after Shape::name instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShape,
                         ::testing::Values(Shape{"Portrait9x16", 720, 1280, false}, Shape{"Tablet3x4", 960, 1280, false},
                                           Shape{"Square", 1000, 1000, false}, Shape{"Landscape16x9", 1600, 900, false},
                                           Shape{"Portrait9x16WithABanner", 720, 1280, true},
                                           Shape{"Tablet3x4WithABanner", 960, 1280, true},
                                           Shape{"SquareWithABanner", 1000, 1000, true},
                                           Shape{"Landscape16x9WithABanner", 1600, 900, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Refusals come first, so the resize that follows also shows that a refused size leaves the
// command usable.
TEST_F(WindowDriver, TheWindowCommandRefusesSizesOutOfRangeAndF11TogglesFullScreen) {
    VextorProcess vextor(Args("Main"), home.path());
    // Zero, a missing height, a size far too large and a width that is not a number.
    for (const json& bad : {json{{"cmd", "window"}, {"width", 0}, {"height", 900}}, json{{"cmd", "window"}, {"width", 1600}},
                            json{{"cmd", "window"}, {"width", 100000}, {"height", 900}},
                            json{{"cmd", "window"}, {"width", "wide"}, {"height", 900}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_EQ(vextor.Send(bad)["ok"], false);
    }
    json before = vextor.Send({{"cmd", "window"}, {"width", 800}, {"height", 600}});
    ASSERT_EQ(before["width"], 800);
    ASSERT_EQ(vextor.Send({{"cmd", "key"}, {"key", "F11"}})["ok"], true);
    // The switch to full screen needs some frames to reach the window and the drawing surface, so
    // the picture is taken after three of them. The way back waits just as long.
    ASSERT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 3}})["ok"], true);
    const auto full = home.path() / "full.png";
    ASSERT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", full.string()}})["ok"], true);
    ASSERT_EQ(vextor.Send({{"cmd", "key"}, {"key", "F11"}})["ok"], true);
    ASSERT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 3}})["ok"], true);
    const auto back = home.path() / "back.png";
    ASSERT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", back.string()}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
    // Full screen on the 1080×1920 virtual display, then the window it was.
    const Png a = Png::Load(full), b = Png::Load(back);
    EXPECT_EQ(a.width, 1080);
    EXPECT_EQ(a.height, 1920);
    // The first F11 must not lose the old size: the second one has to bring back exactly 800 x
    // 600.
    EXPECT_EQ(b.width, 800);
    EXPECT_EQ(b.height, 600);
}

// The skin gallery in a window: every row in view shows its own cube in its preview square, drawn
// live by the row's rig into its texture: not the row's white card showing through, and no two
// squares alike.
TEST_F(WindowDriver, EachRowOfTheSkinGalleryShowsAPreviewOfItsOwnCube) {
    VextorProcess vextor(Args("Skins"), home.path());
    ASSERT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 0.6}})["ok"], true);
    ASSERT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 0.4}})["ok"], true);

    auto rectOf = [&](const std::string& path) {
        const json found = vextor.Send({{"cmd", "find"}, {"path", path}});
        EXPECT_EQ(found["ok"], true) << found.dump();
        const json& r = found["object"]["components"]["RectTransform"]["screenRect"];
        return r.is_array() ? engine::Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}
                            : engine::Rect{};
    };
    // The visible part of the list. Rows scrolled outside it still have a rectangle, so they are
    // told apart by comparing with this one.
    const engine::Rect list = rectOf("Canvas/Scroll");
    // The key travels with the rectangle so that a failure can name the row.
    struct Square {
        std::string key;
        engine::Rect rect;
    };
    std::vector<Square> squares;
    for (const char* key : {"cheese", "sushi", "cookie", "color", "jelly", "puzzle"}) {
        const engine::Rect r = rectOf(std::string("Canvas/Scroll/Content/Row_") + key + "/Preview");
        // A square must lie wholly inside the list. One cut by its edge would show pixels that do
        // not belong to the preview.
        if (r.xMin() >= list.xMin() && r.yMin() >= list.yMin() && r.xMax() <= list.xMax() && r.yMax() <= list.yMax())
            squares.push_back({key, r});
    }
    ASSERT_GE(squares.size(), 4u) << "most rows are in view";

    const auto file = home.path() / "skins.png";
    ASSERT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", file.string()}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
    const Png png = Png::Load(file);
    ASSERT_GT(png.width, 0);

    // The row's card colour, about 0.992 in each channel. A preview that was not drawn would show
    // this.
    const engine::Vector3 card{0xFD / 255.0f, 0xFD / 255.0f, 0xFD / 255.0f};
    std::vector<engine::Vector3> means;
    for (const Square& sq : squares) {
        SCOPED_TRACE(sq.key);
        // The middle of the square, where the cube stands, pixel by pixel.
        engine::Vector3 sum(0.0f);
        int n = 0, coloured = 0;
        // A fifth is cut off on each side and every second pixel is read. A square of 100 pixels
        // gives 30 x 30 = 900 samples, of which more than 180 must differ from the card.
        for (float y = sq.rect.yMin() + sq.rect.height * 0.2f; y < sq.rect.yMax() - sq.rect.height * 0.2f; y += 2.0f)
            for (float x = sq.rect.xMin() + sq.rect.width * 0.2f; x < sq.rect.xMax() - sq.rect.width * 0.2f; x += 2.0f) {
                const engine::Vector3 p = png.AtScreen(static_cast<int>(x), static_cast<int>(y));
                sum += p;
                ++n;
                if (glm::length(p - card) > 0.2f) ++coloured;
            }
        ASSERT_GT(n, 0);
        EXPECT_GT(coloured, n / 5) << "a cube, not the card, in the middle of the square";
        // One mean colour stands for each square, which is enough to notice two rows that show the
        // same cube.
        means.push_back(sum / static_cast<float>(n));
    }
    // Each pair is compared once; four squares make six pairs.
    for (std::size_t i = 0; i < means.size(); ++i)
        for (std::size_t j = i + 1; j < means.size(); ++j)
            EXPECT_GT(glm::length(means[i] - means[j]), 0.03f) << squares[i].key << " and " << squares[j].key << " look alike";
}

// Every preview in view is live: a moment later each square shows its cube turned, while the
// rest of the list stands still.
TEST_F(WindowDriver, EveryPreviewOfTheSkinGalleryTurns) {
    VextorProcess vextor(Args("Skins"), home.path());
    ASSERT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 1.0}})["ok"], true);
    auto rectOf = [&](const std::string& path) {
        const json found = vextor.Send({{"cmd", "find"}, {"path", path}});
        const json& r = found["object"]["components"]["RectTransform"]["screenRect"];
        return r.is_array() ? engine::Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}
                            : engine::Rect{};
    };
    const engine::Rect list = rectOf("Canvas/Scroll");
    std::vector<engine::Rect> squares;
    for (const char* key : {"cheese", "sushi", "cookie", "color", "jelly", "puzzle"}) {
        const engine::Rect r = rectOf(std::string("Canvas/Scroll/Content/Row_") + key + "/Preview");
        // The width test drops the empty rectangle that rectOf returns when no screenRect was
        // given.
        if (r.width > 0 && r.xMin() >= list.xMin() && r.yMin() >= list.yMin() && r.xMax() <= list.xMax() && r.yMax() <= list.yMax())
            squares.push_back(r);
    }
    ASSERT_GE(squares.size(), 4u) << "most rows are in view";
    // The control: the title must not change between the pictures, so a change in the squares
    // cannot be put down to the whole screen shifting.
    const engine::Rect title = rectOf("Canvas/Title");

    const auto before = home.path() / "before.png", after = home.path() / "after.png";
    ASSERT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", before.string()}})["ok"], true);
    // The half second between the two pictures is the time the cubes have to turn.
    ASSERT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 0.5}})["ok"], true);
    ASSERT_EQ(vextor.Send({{"cmd", "screenshot"}, {"file", after.string()}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
    const Png a = Png::Load(before), b = Png::Load(after);
    ASSERT_GT(a.width, 0);
    // Equal widths, so that the same coordinates mean the same spot in both pictures.
    ASSERT_EQ(a.width, b.width);

    // Pixels of the rect that changed by more than a little.
    auto changed = [&](const engine::Rect& r) {
        // Two pixels are left off on each side to keep the borders out. A 100 x 100 square leaves
        // 96 x 96 = 9216 pixels, and more than 3 % of them, at least 277, must change.
        int n = 0, moved = 0;
        for (int y = static_cast<int>(r.yMin()) + 2; y < static_cast<int>(r.yMax()) - 2; ++y)
            for (int x = static_cast<int>(r.xMin()) + 2; x < static_cast<int>(r.xMax()) - 2; ++x) {
                ++n;
                moved += glm::length(a.AtScreen(x, y) - b.AtScreen(x, y)) > 0.06f;
            }
        // A rectangle too small to hold a pixel gives 0 instead of a division by zero, and as a
        // preview it then fails the test.
        return n > 0 ? static_cast<float>(moved) / static_cast<float>(n) : 0.0f;
    };
    for (std::size_t i = 0; i < squares.size(); ++i) EXPECT_GT(changed(squares[i]), 0.03f) << "preview " << i << " stood still";
    // An exact comparison is right here: the share is a whole count divided by n, and a count of
    // zero gives exactly 0.
    EXPECT_EQ(changed(title), 0.0f) << "the title moved";
}

// The new-cube reward panel dims the field and the rest of the screen around its card to about
// two fifths, as its backdrop's 60 % black over them does.
TEST_F(WindowDriver, TheRewardPanelDimsTheFieldAroundItsCard) {
    const auto data = home.path() / "data";
    // The saved field has to be in the data folder before the process starts on that folder.
    WriteTwoSixteens(data);
    // Starting in the Empty scene leaves room to set the preference before Main is loaded.
    VextorProcess vextor({"--drive", "--scene", "Empty", "--seed", "3", "--data-dir", data.string()}, home.path());
    auto ok = [&](const json& request) {
        json answer = vextor.Send(request);
        EXPECT_EQ(answer["ok"], true) << request.dump() << " → " << answer.dump().substr(0, 300);
        return answer;
    };
    ok({{"cmd", "prefs_set"}, {"key", "first_time"}, {"type", "int"}, {"value", 0}});
    ok({{"cmd", "load"}, {"scene", "Main"}});
    ok({{"cmd", "frames"}, {"count", 2}});
    auto open = [&] { return ok({{"cmd", "find"}, {"path", "Canvas/RewardUI"}})["object"]["active"] == true; };
    // Waits for the panel in steps of a tenth of a second, at most three seconds of game time, and
    // stops as soon as it is open.
    for (int i = 0; i < 30 && !open(); ++i) ok({{"cmd", "advance"}, {"seconds", 0.1}});
    ASSERT_TRUE(open()) << "the merge into 32 opens the reward panel";
    // The merged cube lands before the pictures are taken.
    ok({{"cmd", "advance"}, {"seconds", 2.0}});
    // The card's rectangle is read while the panel is open, since it marks the area to leave out
    // of both pictures.
    const json card = ok({{"cmd", "find"}, {"path", "Canvas/RewardUI/Card"}});
    const json& r = card["object"]["components"]["RectTransform"]["screenRect"];
    ASSERT_TRUE(r.is_array());
    const engine::Rect cardRect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    const auto dimmed = home.path() / "dimmed.png", clear = home.path() / "clear.png";
    ok({{"cmd", "screenshot"}, {"file", dimmed.string()}});
    ok({{"cmd", "click"}, {"path", "Canvas/RewardUI/Card/CloseButton"}});
    // Just two frames separate closing the panel from the second picture, so the scene behind it
    // has hardly changed and points can be compared one by one.
    ok({{"cmd", "frames"}, {"count", 2}});
    ok({{"cmd", "screenshot"}, {"file", clear.string()}});
    EXPECT_EQ(vextor.Finish().exitCode, 0);
    const Png d = Png::Load(dimmed), c = Png::Load(clear);
    ASSERT_GT(d.width, 0);
    ASSERT_EQ(d.width, c.width);

    std::vector<float> ratios;
    // A grid of points 24 pixels apart. A 720 x 1280 picture has 30 columns and 53 rows of them,
    // 1590 before the card is taken out.
    for (int y = 8; y < c.height - 8; y += 24)
        for (int x = 8; x < c.width - 8; x += 24) {
            // Leaves out the card with a margin of 8 pixels, so that its white edge does not mix
            // into the samples.
            if (x > cardRect.xMin() - 8 && x < cardRect.xMax() + 8 && y > cardRect.yMin() - 8 && y < cardRect.yMax() + 8)
                continue;
            const float lit = glm::length(c.Around(static_cast<float>(x), static_cast<float>(y)));
            // Dark points are dropped: dividing by a small brightness would turn slight noise into
            // a large ratio.
            if (lit > 0.3f) ratios.push_back(glm::length(d.Around(static_cast<float>(x), static_cast<float>(y))) / lit);
        }
    ASSERT_GT(ratios.size(), 100u);
    // Sorted so that the median and the ninth decile can be read by index. A few points where
    // something moved between the pictures then do not spoil the result as they would a mean.
    std::sort(ratios.begin(), ratios.end());
    // A cover of 60 % black leaves 1 - 0.6 = 0.4 of the light.
    EXPECT_NEAR(ratios[ratios.size() / 2], 0.4f, 0.05f) << "the middle of what is around the card";
    EXPECT_LT(ratios[ratios.size() * 9 / 10], 0.5f) << "nine in ten of its points dimmed";
    // The card itself is white and not dimmed (a bare spot of it, between the power-up and the
    // button, near its left side).
    const float unit = cardRect.height / 760.0f;
    // The card is 760 layout units high, so unit is the number of pixels in one of them. The spot
    // lies 40 units in from the left side and 165 below the centre, as y grows upward.
    const engine::Vector3 bare = d.Around(cardRect.xMin() + 40.0f * unit, cardRect.center().y - 165.0f * unit);
    // Pure white adds up to 3; white dimmed like the field would reach only about 1.2.
    EXPECT_GT(bare.r + bare.g + bare.b, 2.8f);
}

// Uses no fixture because a headless run needs no display. The folder is declared before the
// process so that it is destroyed after it.
TEST(HeadlessDriver, RefusesTheWindowCommand) {
    VextorProcess::TempFolder home;
    VextorProcess vextor({"--headless", "--drive", "--data-dir", (home.path() / "data").string()}, home.path());
    json refused = vextor.Send({{"cmd", "window"}, {"width", 800}, {"height", 600}});
    EXPECT_EQ(refused["ok"], false);
    // The error has to name the command, so that a general failure does not pass for this refusal.
    EXPECT_NE(refused.value("error", "").find("window"), std::string::npos);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

}  // namespace
}  // namespace vextor::test
