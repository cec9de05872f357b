// The Android host-SDK path through the real binary: `--host android` with the driver's scripted
// host, from a merge that makes the first 32 to a rewarded video paid exactly once.
#include <gtest/gtest.h>

#include <fstream>

#include "SavedField.h"
#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

// The tests run the real binary as a child process and talk to it in JSON requests, so what they
// check is what the running game reports. Those on the fixture start from a saved field, play
// until the reward panel is open, then click its video button, feed in host messages and compare
// the bomb counter with its earlier value. Reading the host log also empties it, so a read shows
// just the requests made since the last one.
int RewardedVideoRequests(const json& log) {
    int n = 0;
    // The log also holds flag queries such as {"query":"getVideoFlag"}, which have no code; the
    // default of -1 keeps them out of the count.
    for (const json& r : log["requests"]) n += r.value("code", -1) == 5;
    return n;
}

class HostDriver : public ::testing::Test {
protected:
    // Must stay declared before `data`, whose initializer calls home.path(): members are
    // initialized in order of declaration.
    VextorProcess::TempFolder home;
    std::filesystem::path data = home.path() / "data";

    // Checks with EXPECT because a fatal assertion can't be used in a function that returns a
    // value. Requests that should be refused go through v.Send directly, as this would fail on
    // them.
    json Ok(VextorProcess& v, const json& request) {
        json answer = v.Send(request);
        EXPECT_EQ(answer["ok"], true) << request.dump() << " → " << answer.dump();
        return answer;
    }
    int Bombs(VextorProcess& v) { return Ok(v, {{"cmd", "prefs_get"}, {"key", "counter_bomb"}, {"type", "int"}})["value"]; }
    bool Active(VextorProcess& v, const std::string& path) {
        return Ok(v, {{"cmd", "find"}, {"path", path}})["object"]["active"].get<bool>();
    }
    // Runs until the first 32 is made and its reward panel shows.
    void StartWithTheFirstThirtyTwo(VextorProcess& v) {
        // The process starts on the Empty scene, so this preference is in place before Main loads.
        Ok(v, {{"cmd", "prefs_set"}, {"key", "first_time"}, {"type", "int"}, {"value", 0}});
        Ok(v, {{"cmd", "load"}, {"scene", "Main"}});
        Ok(v, {{"cmd", "frames"}, {"count", 2}});
        ASSERT_EQ(Ok(v, {{"cmd", "scene"}})["scene"], "Main");
        // Polls in steps of 0.1 and gives up after 30, about 3 seconds, so a panel that never
        // opens fails the test instead of hanging it.
        for (int i = 0; i < 30 && !Active(v, "Canvas/RewardUI"); ++i) Ok(v, {{"cmd", "advance"}, {"seconds", 0.1}});
        // A fatal failure leaves just this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(Active(v, "Canvas/RewardUI")) << "the merge into 32 opens the reward panel";
    }
};

TEST_F(HostDriver, ARewardedVideoRoundTripPaysTheNewCubeOfferOnce) {
    WriteTwoSixteens(data);
    VextorProcess v({"--headless", "--drive", "--host", "android", "--scene", "Empty", "--data-dir", data.string(),
                     "--seed", "3"},
                    home.path());
    ASSERT_NO_FATAL_FAILURE(StartWithTheFirstThirtyTwo(v));
    EXPECT_EQ(Ok(v, {{"cmd", "find"}, {"path", "Canvas/RewardUI/Card/ValueText/Value"}})["object"]["components"]["Text"]["text"],
              "32");
    // The game's start asked for its banner through the host.
    json startup = Ok(v, {{"cmd", "host_log"}});
    // The substring match relies on dump() writing compact text with the keys in alphabetical
    // order.
    EXPECT_NE(startup["requests"].dump().find(R"({"code":4,"msg":"0"})"), std::string::npos) << startup.dump();

    const int before = Bombs(v);
    Ok(v, {{"cmd", "click"}, {"path", "Canvas/RewardUI/Card/WatchVideoButton"}});
    json asked = Ok(v, {{"cmd", "host_log"}});
    EXPECT_EQ(RewardedVideoRequests(asked), 1) << asked.dump();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(asked["requests"].back(), (json{{"code", 5}, {"msg", ""}}));

    // The host delivers the completed result twice: two bombs (32's reward), once.
    const std::string completed = R"({"type":7,"msg":"1"})";
    // "accepted" tells that the message was well formed, not that it paid: the repeat is accepted
    // too, yet the counter rises by 2 and not 4.
    EXPECT_EQ(Ok(v, {{"cmd", "host"}, {"data", completed}})["accepted"], true);
    EXPECT_EQ(Ok(v, {{"cmd", "host"}, {"data", completed}})["accepted"], true);
    EXPECT_EQ(Bombs(v), before + 2);
    EXPECT_FALSE(Active(v, "Canvas/RewardUI")) << "a paid offer closes";

    // A result nobody asked for, in the text form of the type too, pays nothing.
    Ok(v, {{"cmd", "host"}, {"data", R"({"type":"7","msg":"1"})"}});
    EXPECT_EQ(Bombs(v), before + 2);

    // Malformed host lines are answered, logged and change nothing.
    Ok(v, {{"cmd", "log"}});
    // In turn: broken JSON, a missing msg, a type that is a list, and a top level that is not an
    // object.
    for (const char* bad : {"{not json", R"({"type":7})", R"({"type":[7],"msg":"1"})", "[]"}) {
        EXPECT_EQ(Ok(v, {{"cmd", "host"}, {"data", bad}})["accepted"], false) << bad;
    }
    EXPECT_EQ(Bombs(v), before + 2);
    json lines = Ok(v, {{"cmd", "log"}})["lines"];
    int errors = 0;
    for (const json& l : lines) errors += l["level"] == "error";
    // One error line for each of the four bad messages; the log was read just before the loop, so
    // earlier lines don't count.
    EXPECT_EQ(errors, 4) << lines.dump();
    EXPECT_EQ(v.Send({{"cmd", "host"}})["ok"], false) << "a host request without data is the driver's refusal";
    EXPECT_EQ(v.Finish().exitCode, 0);
}

// A host that never answers a rewarded video must not freeze the game: game time stands still
// while the video may play, and goes on after a minute of real time without an answer, or at once
// when the screen that asked is closed. A result that comes later still pays the offer once.
TEST_F(HostDriver, AnUnansweredRewardedVideoStopsGameTimeOnlyUntilItsScreenClosesOrAMinutePasses) {
    struct Case {
        const char* name;
        bool closeTheScreen;
    };
    for (const Case c : {Case{"waits a minute", false}, Case{"closes the panel", true}}) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so bombs paid and fields saved in the first don't carry into the
        // second.
        VextorProcess::TempFolder caseHome;
        const std::filesystem::path caseData = caseHome.path() / "data";
        WriteTwoSixteens(caseData);
        VextorProcess v({"--headless", "--drive", "--host", "android", "--scene", "Empty", "--data-dir",
                         caseData.string(), "--seed", "3"},
                        caseHome.path());
        ASSERT_NO_FATAL_FAILURE(StartWithTheFirstThirtyTwo(v));
        const int before = Bombs(v);
        Ok(v, {{"cmd", "click"}, {"path", "Canvas/RewardUI/Card/WatchVideoButton"}});
        auto gameSecondsOver = [&](double seconds) {
            // Asking for zero frames reads the game clock without moving it.
            const double start = Ok(v, {{"cmd", "frames"}, {"count", 0}})["gameTime"].get<double>();
            return Ok(v, {{"cmd", "advance"}, {"seconds", seconds}})["gameTime"].get<double>() - start;
        };
        EXPECT_NEAR(gameSecondsOver(30.0), 0.0, 1e-9) << "the video covers the game";
        if (c.closeTheScreen) {
            Ok(v, {{"cmd", "click"}, {"path", "Canvas/RewardUI/Card/CloseButton"}});
            EXPECT_NEAR(gameSecondsOver(1.0), 1.0, 0.05) << "the screen that asked is gone";
        } else {
            EXPECT_NEAR(gameSecondsOver(29.0), 0.0, 1e-9) << "still within the minute";
            // Crosses the limit: 30 + 29 + 1.5 = 60.5 seconds. Game time may run for part of this
            // step, so its result is left unchecked and the next full second is measured.
            gameSecondsOver(1.5);
            EXPECT_NEAR(gameSecondsOver(1.0), 1.0, 0.05) << "a minute without an answer";
        }
        EXPECT_EQ(Bombs(v), before) << "nothing paid without a result";
        const std::string completed = R"({"type":7,"msg":"1"})";
        EXPECT_EQ(Ok(v, {{"cmd", "host"}, {"data", completed}})["accepted"], true);
        EXPECT_EQ(Ok(v, {{"cmd", "host"}, {"data", completed}})["accepted"], true);
        EXPECT_EQ(Bombs(v), before + 2) << "the late result pays the offer, once";
        EXPECT_NEAR(gameSecondsOver(1.0), 1.0, 0.05) << "and leaves game time running";
        EXPECT_EQ(v.Finish().exitCode, 0);
    }
}

TEST_F(HostDriver, NoVideoOrNoNetworkAsksTheHostForNothing) {
    WriteTwoSixteens(data);
    VextorProcess v({"--headless", "--drive", "--host", "android", "--scene", "Empty", "--data-dir", data.string(),
                     "--seed", "3"},
                    home.path());
    ASSERT_NO_FATAL_FAILURE(StartWithTheFirstThirtyTwo(v));
    // Empties the log of the requests made at startup, so the comparison with an empty array below
    // is exact.
    Ok(v, {{"cmd", "host_log"}});
    Ok(v, {{"cmd", "host_flag"}, {"name", "network"}, {"value", false}});
    Ok(v, {{"cmd", "click"}, {"path", "Canvas/RewardUI/Card/WatchVideoButton"}});
    EXPECT_EQ(Ok(v, {{"cmd", "host_log"}})["requests"], json::array()) << "offline: not even a flag query";
    // The network comes back first, so that the video flag alone is the reason for the second
    // refusal.
    Ok(v, {{"cmd", "host_flag"}, {"name", "network"}, {"value", true}});
    Ok(v, {{"cmd", "host_flag"}, {"name", "getVideoFlag"}, {"value", false}});
    Ok(v, {{"cmd", "click"}, {"path", "Canvas/RewardUI/Card/WatchVideoButton"}});
    // The game asks whether a video is available and, told no, sends no request with code 5.
    EXPECT_EQ(Ok(v, {{"cmd", "host_log"}})["requests"], (json::array({{{"query", "getVideoFlag"}}})));
    EXPECT_TRUE(Active(v, "Canvas/RewardUI")) << "a refused video leaves the offer open";
    // An unknown flag name is refused by the driver, hence the plain Send.
    EXPECT_EQ(v.Send({{"cmd", "host_flag"}, {"name", "getCoffee"}, {"value", true}})["ok"], false);
    EXPECT_EQ(v.Finish().exitCode, 0);
}

// Runs without --host, so the log command is refused with an error naming the option it needs; the
// process carries on and still exits with 0.
TEST(HostDriverWithoutHost, HostLogNeedsTheScriptedHost) {
    VextorProcess::TempFolder home;
    VextorProcess v({"--headless", "--drive", "--scene", "Empty", "--data-dir", (home.path() / "data").string()},
                    home.path());
    json answer = v.Send({{"cmd", "host_log"}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("--host android"), std::string::npos);
    EXPECT_EQ(v.Finish().exitCode, 0);
}

}  // namespace
}  // namespace vextor::test
