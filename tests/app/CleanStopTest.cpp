// SIGTERM and SIGINT through the real binary: a long driver request is cut short within a frame,
// the store is saved and the process exits 0, so `timeout` or Ctrl-C can end any session.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

struct LongRequest {
    const char* name;
    int signal;
    json request;
    long long fullFrames;  // what the request runs to when nothing stops it
};

class DriverStop : public ::testing::TestWithParam<LongRequest> {};

TEST_P(DriverStop, CutsTheRequestShortAnswersItAndExitsWithTheStoreSaved) {
    const LongRequest& c = GetParam();
    VextorProcess::TempFolder home;
    const std::string data = (home.path() / "data").string();
    {
        VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", data}, home.path());
        ASSERT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 777}})["ok"], true);
        vextor.Post(c.request.dump());
        // Once the line has left the pipe the driver holds it: the signal lands during the request.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (vextor.UnreadInput() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        ASSERT_EQ(vextor.UnreadInput(), 0) << "the driver never read the request";
        vextor.Signal(c.signal);

        const json answer = vextor.Receive();
        EXPECT_EQ(answer["ok"], true) << answer.dump();
        EXPECT_EQ(answer.value("stopped", false), true) << answer.dump();
        ASSERT_TRUE(answer["frame"].is_number()) << answer.dump();
        EXPECT_LT(answer["frame"].get<long long>(), c.fullFrames / 10) << "the request ran on after the signal";
        const VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 0) << end.err;
        EXPECT_EQ(end.out, "") << "nothing may follow the cut-short answer";
    }
    const VextorProcess::Result again = VextorProcess::Run(
        // The empty scene: the splash would grant the first-launch stock over the stored wallet.
        {"--headless", "--drive", "--scene", "Empty", "--data-dir", data}, home.path(),
        R"({"cmd":"prefs_get","key":"coins","type":"int"})"
        "\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(json::parse(again.out), (json{{"ok", true}, {"present", true}, {"value", 777}}));
}

// A stop that lands while the run is still setting up (its first log line is out, the store is
// opening) ends it cleanly too, not by the signal's default death.
TEST(EarlyStop, ASignalDuringTheStartEndsTheRunCleanly) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        VextorProcess::TempFolder home;
        VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", (home.path() / "data").string()},
                             home.path());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto started = [&] {
            std::ifstream err(home.path() / "stderr.txt");
            return std::string(std::istreambuf_iterator<char>(err), {}).find("vextor: seed") != std::string::npos;
        };
        while (!started() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        vextor.Signal(SIGTERM);
        const VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 0) << end.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DriverStop,
    ::testing::Values(LongRequest{"AdvanceOnSigterm", SIGTERM, {{"cmd", "advance"}, {"seconds", 3600}}, 3600LL * 60},
                      LongRequest{"FramesOnSigint", SIGINT, {{"cmd", "frames"}, {"count", 1000000}}, 1000000}),
    [](const auto& info) { return std::string(info.param.name); });

// Between requests the driver waits on stdin, which the client keeps open: a signal then ends the
// session as surely as during a request.
TEST(DriverStopWhileIdle, ASignalBetweenRequestsEndsTheSessionWithStdinStillOpen) {
    VextorProcess::TempFolder home;
    for (int signal : {SIGTERM, SIGINT}) {
        VextorProcess vextor({"--headless", "--drive", "--scene", "Empty", "--data-dir", (home.path() / "data").string()},
                             home.path());
        ASSERT_EQ(vextor.Send({{"cmd", "frames"}, {"count", 1}})["ok"], true);
        vextor.Signal(signal);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!vextor.Exited() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(vextor.Exited()) << "signal " << signal << ": the driver still waits for a line";
        const VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 0) << "signal " << signal << ": " << end.err;
    }
}

}  // namespace
}  // namespace vextor::test
