// Whole sessions in a real window: what the process does around the game (no helper programs
// forked at start-up) and a long gallery session with purchases and resizes, which the
// sanitizer build runs too.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/VextorProcess.h"
#include "desktop/VirtualDisplay.h"

namespace vextor::test {
namespace {

using nlohmann::json;

class WindowSession : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(VirtualDisplay::Ensure(error)) << error;
    }
    std::string Data() const { return (home.path() / "data").string(); }
    VextorProcess::TempFolder home;
};

// Without a session bus in the environment libdbus would fork the game and exec `dbus-launch`
// (looked for on PATH too) to start one. A stand-in on PATH records any such start.
TEST_F(WindowSession, OpeningTheWindowStartsNoSessionBus) {
    const std::filesystem::path bin = home.path() / "bin";
    const std::filesystem::path marker = home.path() / "dbus-launch-ran";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "dbus-launch");
        script << "#!/bin/sh\ntouch '" << marker.string() << "'\nexit 1\n";
    }
    ::chmod((bin / "dbus-launch").c_str(), 0755);
    const char* path = std::getenv("PATH");
    VextorProcess vextor({"--drive", "--scene", "Empty", "--data-dir", Data()}, home.path(),
                         {"PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin"), "DBUS_SESSION_BUS_ADDRESS",
                          "XDG_RUNTIME_DIR"});
    EXPECT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 2}})["ok"], true);
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    const VextorProcess::Result end = vextor.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the window's start launched a session bus";
}

// Opening the audio device may wait on its driver (ALSA probes its cards): the first frame is
// shown first, and the device opens beside the frames after it.
TEST_F(WindowSession, TheAudioDeviceOpensAfterTheFirstFrameIsShown) {
    VextorProcess vextor({"--drive", "--scene", "Main", "--seed", "1", "--data-dir", Data()}, home.path(),
                         {"SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 5}})["ok"], true);
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    const VextorProcess::Result end = vextor.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
    const std::size_t shown = end.err.find("window: first frame shown");
    const std::size_t audio = end.err.find("audio: dummy at");
    ASSERT_NE(shown, std::string::npos) << end.err;
    ASSERT_NE(audio, std::string::npos) << end.err;
    EXPECT_LT(shown, audio) << end.err;
}

// A minute of the gallery in a window, its previews drawn every frame: skins bought
// between stretches of play and the window resized under it; what was bought is saved.
TEST_F(WindowSession, ALongGallerySessionWithPurchasesAndResizesEndsCleanlyAndKeepsThePurchases) {
    const std::string row = "Canvas/Scroll/Content/Row_";
    {
        VextorProcess vextor({"--drive", "--scene", "Skins", "--seed", "1", "--data-dir", Data()}, home.path());
        ASSERT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 100000}})["ok"], true);
        ASSERT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 0.6}})["ok"], true);
        // The simulated interstitial the gallery asks for covers the list; a player closes it.
        vextor.Send({{"cmd", "click"}, {"path", "UiCanvas_Inters/Panel/AD/Close"}});
        struct Step {
            const char* buy;  // the row whose buy button is clicked, or null
            int width, height;
        };
        // Small windows keep the software renderer's share down, so the sanitizer build runs it in time.
        const Step steps[] = {{"sushi", 360, 640}, {nullptr, 540, 960}, {"cookie", 450, 600},
                              {nullptr, 480, 854}, {"color", 640, 480}, {nullptr, 360, 640}};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.buy ? step.buy : "resize only");
            if (step.buy) {
                EXPECT_EQ(vextor.Send({{"cmd", "click"}, {"path", row + step.buy + "/BuyButton"}})["ok"], true);
            }
            EXPECT_EQ(vextor.Send({{"cmd", "window"}, {"width", step.width}, {"height", step.height}})["ok"], true);
            EXPECT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 10}})["ok"], true);
        }
        EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
        const VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 0) << end.err;
    }
    VextorProcess again({"--headless", "--drive", "--scene", "Empty", "--data-dir", Data()}, home.path());
    for (const char* key : {"sushi", "cookie", "color"}) {
        EXPECT_EQ(again.PrefsInt(key), 1) << key;
    }
    EXPECT_EQ(again.PrefsInt("coins"), 100000 - 600 - 800 - 1200);
    EXPECT_EQ(again.Finish().exitCode, 0);
}

// The window loop's own record of pacing: a row per presented frame, in order, and a log that
// cannot be written costs a log line, not the run.
TEST_F(WindowSession, TheFrameLogHoldsOneRowPerPresentedFrame) {
    const std::filesystem::path log = home.path() / "frames.csv";
    {
        VextorProcess vextor({"--drive", "--scene", "Main", "--seed", "1", "--frame-log", log.string(), "--data-dir", Data()},
                             home.path());
        EXPECT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 20}})["ok"], true);
        EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
        const VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 0) << end.err;
    }
    std::ifstream in(log);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "no frame log at " << log;
    EXPECT_EQ(line, "frame,ms,interval_ms");
    int rows = 0;
    double last = 0.0, sum = 0.0;
    while (std::getline(in, line)) {
        int frame = -1;
        double at = -1.0, interval = -1.0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf", &frame, &at, &interval), 3) << line;
        EXPECT_EQ(frame, rows);
        EXPECT_GE(at, last) << line;
        EXPECT_GE(interval, 0.0) << line;
        sum += interval;
        last = at;
        ++rows;
    }
    // The scene as loaded, then one per driven frame.
    EXPECT_EQ(rows, 21);
    EXPECT_NEAR(sum, last, 0.01 * rows) << "intervals add up to the last present's time";

    VextorProcess unwritable({"--drive", "--scene", "Empty", "--frame-log", (home.path() / "no" / "such" / "f.csv").string(),
                              "--data-dir", Data()},
                             home.path());
    EXPECT_EQ(unwritable.Send({{"cmd", "quit"}})["ok"], true);
    const VextorProcess::Result end = unwritable.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_NE(end.err.find("cannot write the frame log"), std::string::npos) << end.err;
}

}  // namespace
}  // namespace vextor::test
