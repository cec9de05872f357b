// SIGTERM in a window: played or driven, the window loop ends within a frame, saves and exits 0.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/VextorProcess.h"
#include "desktop/VirtualDisplay.h"

namespace vextor::test {
namespace {

using nlohmann::json;

// Both tests signal a real process, so each first waits for proof that the game has got far enough
// for the signal to test what it should.
class WindowStop : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(VirtualDisplay::Ensure(error)) << error;
    }
    // Without --drive the game plays by itself and takes no requests; the driven test needs the
    // flag to send its own.
    std::vector<std::string> Args(bool drive) const {
        std::vector<std::string> args{"--scene", "Main", "--seed", "1", "--data-dir", (home.path() / "data").string()};
        if (drive) args.insert(args.begin(), "--drive");
        return args;
    }
    // The game's own first-frame log line has reached stderr: the window loop is running.
    bool FirstFrameRan() const {
        // Reads the whole log afresh on each call; a file not there yet reads as empty text and
        // gives false.
        std::ifstream err(home.path() / "stderr.txt");
        std::stringstream text;
        text << err.rdbuf();
        return text.str().find("SetTheme") != std::string::npos;
    }
    VextorProcess::TempFolder home;
};

TEST_F(WindowStop, PlayingEndsOnSigtermWithExitZero) {
    VextorProcess vextor(Args(false), home.path());
    // A signal sent during start-up would not test the window loop. The deadline turns a game that
    // never draws into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!FirstFrameRan() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(FirstFrameRan()) << "the window never ran a frame";
    vextor.Signal(SIGTERM);
    const VextorProcess::Result end = vextor.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
}

TEST_F(WindowStop, ADrivenAdvanceIsCutShortAndTheStoreSaved) {
    {
        // The inner scope ends this process before the second one opens the same data folder.
        VextorProcess vextor(Args(true), home.path());
        ASSERT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 42}})["ok"], true);
        // Post does not wait for the answer, as Send would, so the signal can arrive during the
        // advance.
        vextor.Post(json{{"cmd", "advance"}, {"seconds", 3600}}.dump());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (vextor.UnreadInput() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        ASSERT_EQ(vextor.UnreadInput(), 0) << "the driver never read the request";
        vextor.Signal(SIGTERM);
        const json answer = vextor.Receive();
        EXPECT_EQ(answer.value("stopped", false), true) << answer.dump();
        // The limit is 21600 frames, a tenth of what 3600 seconds take at 60 frames a second.
        EXPECT_LT(answer.value("frame", 0LL), 3600LL * 6) << "the advance ran on after the signal";
        const VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 0) << end.err;
    }
    // A new process has only the stored data to answer from, so 42 proves that the value was
    // saved.
    const VextorProcess::Result again = VextorProcess::Run(
        // The empty scene: the splash would grant the first-launch stock over the stored wallet.
        {"--headless", "--drive", "--scene", "Empty", "--data-dir", (home.path() / "data").string()}, home.path(),
        R"({"cmd":"prefs_get","key":"coins","type":"int"})"
        "\n");
    EXPECT_EQ(json::parse(again.out), (json{{"ok", true}, {"present", true}, {"value", 42}}));
}

}  // namespace
}  // namespace vextor::test
