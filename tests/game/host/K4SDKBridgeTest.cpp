// The host-SDK bridge's three variants: what each request sends the Android host, the fixed
// answers off Android, and the desktop simulation's events.
#include <gtest/gtest.h>

#include <functional>

#include "HostFixture.h"
#include "game/host/K4SDK.h"
#include "game/host/SDKInterfaceDefault.h"
#include "game/host/SDKInterfaceIOS.h"

namespace vextor_test_host {
namespace {

using K4SDK::SendAndroid;
using Zephyn::ClientEventType;

// Each row drives one request through a K4SDKInterface reference and checks the single message the
// recording host keeps. A request without an argument sends an empty text; a number travels as
// decimal text, so setVibrator(250) arrives as "250".
TEST(AndroidBridge, EveryRequestReachesTheHostWithItsCodeAndText) {
    struct Case {
        const char* what;
        std::function<void(K4SDKInterface&)> call;
        int code;
        std::string text;
    };
    // setGameArchive joins its two arguments with an underscore: "v2" and "data_x" arrive as
    // "v2_data_x". The second argument holds an underscore of its own, so in this text only the
    // first one marks the join.
    const std::vector<Case> cases = {
        {"Login", [](K4SDKInterface& s) { s.Login(); }, SendAndroid::Login, ""},
        {"ShowBanner", [](K4SDKInterface& s) { s.ShowBanner("0"); }, SendAndroid::BannerAD, "0"},
        {"HideBanner", [](K4SDKInterface& s) { s.HideBanner(); }, SendAndroid::HideBanner, ""},
        {"ShowSplash", [](K4SDKInterface& s) { s.ShowSplash(); }, SendAndroid::ShowSplash, ""},
        {"ShowInters", [](K4SDKInterface& s) { s.ShowInters(); }, SendAndroid::ShowInterVideo, ""},
        {"ShowReward", [](K4SDKInterface& s) { s.ShowReward(); }, SendAndroid::ShowRewardedVideo, ""},
        {"Exit", [](K4SDKInterface& s) { s.Exit(); }, SendAndroid::Exit, ""},
        {"queryGameData", [](K4SDKInterface& s) { s.queryGameData("https://x/q?a=1"); }, SendAndroid::queryGameData,
         "https://x/q?a=1"},
        {"Openforum", [](K4SDKInterface& s) { s.Openforum(); }, SendAndroid::OpenMoment, ""},
        {"showBigNative", [](K4SDKInterface& s) { s.showBigNative(); }, SendAndroid::showBigNative, ""},
        {"hideBigNative", [](K4SDKInterface& s) { s.hideBigNative(); }, SendAndroid::hideBigNative, ""},
        {"checkBigNative", [](K4SDKInterface& s) { s.checkBigNative(); }, SendAndroid::checkBigNative, ""},
        {"OpenMoreGame", [](K4SDKInterface& s) { s.OpenMoreGame(); }, SendAndroid::OpenMoreGame, ""},
        {"UmCustomEvent", [](K4SDKInterface& s) { s.UmCustomEvent("MainUI_show"); }, SendAndroid::UmCustomEvent,
         "MainUI_show"},
        {"showNativeInters", [](K4SDKInterface& s) { s.showNativeInters(); }, SendAndroid::showNativeInters, ""},
        {"switchAccount", [](K4SDKInterface& s) { s.switchAccount(); }, SendAndroid::switchAccount, ""},
        {"setVibrator", [](K4SDKInterface& s) { s.setVibrator(250); }, SendAndroid::setVibrator, "250"},
        {"UmRegisterEvent", [](K4SDKInterface& s) { s.UmRegisterEvent("reg"); }, SendAndroid::UmRegisterEvent, "reg"},
        {"UmCustomEvents", [](K4SDKInterface& s) { s.UmCustomEvents("{\"a\":1}"); }, SendAndroid::UmCustomEvents,
         "{\"a\":1}"},
        {"setGameArchive", [](K4SDKInterface& s) { s.setGameArchive("v2", "data_x"); }, SendAndroid::setGameArchive,
         "v2_data_x"},
        {"getGameArchive", [](K4SDKInterface& s) { s.getGameArchive("v2"); }, SendAndroid::getGameArchive, "v2"},
    };
    for (const Case& c : cases) {
        // A new host for each row keeps calls of earlier rows out of the count. The bridge keeps
        // the host's address, so the host is declared first and destroyed last.
        engine::RecordingAndroidHost host;
        SDKInterfaceAndroid bridge(&host);
        c.call(bridge);
        // Must stop the test on failure, because the next line reads calls[0].
        ASSERT_EQ(host.calls.size(), 1u) << c.what;
        // The whole record is compared, so the Java method name has to match letter for letter,
        // along with the code and the text.
        EXPECT_EQ(host.calls[0], (engine::RecordingAndroidHost::CallRecord{"ReciveMessageFromKestro", c.code, c.text}))
            << c.what;
        // A request asks the host nothing on the way: ShowReward, for one, is sent without a look
        // at getVideoFlag.
        EXPECT_TRUE(host.queries.empty()) << c.what;
    }
}

// One bridge is asked three times, with the host answering true, then false, then not at all. The
// second call would fail if the bridge kept its first answer instead of asking the host anew.
TEST(AndroidBridge, FlagQueriesPassTheHostsAnswerAndAFailedQueryAnswersFalse) {
    using Query = bool (K4SDKInterface::*)();
    // The string is the key under which the recording host looks up its answer as well as the
    // label in a failure, so it has to be the exact name the bridge asks for.
    const std::pair<const char*, Query> queries[] = {
        {"getBigNativeFlag", &K4SDKInterface::getBigNativeFlag}, {"getIntersFlag", &K4SDKInterface::getIntersFlag},
        {"getVideoFlag", &K4SDKInterface::getVideoFlag},         {"isSupportExit", &K4SDKInterface::isSupportExit},
        {"getNativeIntersFlag", &K4SDKInterface::getNativeIntersFlag},
    };
    for (const auto& [name, query] : queries) {
        engine::RecordingAndroidHost host;
        SDKInterfaceAndroid bridge(&host);
        host.answers[name] = true;
        EXPECT_TRUE((bridge.*query)()) << name;
        host.answers[name] = false;
        EXPECT_FALSE((bridge.*query)()) << name;
        host.answers.erase(name);  // the Java method is missing or throws
        // Cleared just before the failing query, so that the error found below can only come from
        // it.
        engine::Log::Clear();
        EXPECT_FALSE((bridge.*query)()) << name;
        // Guards the back() below, which must not be called on an empty log.
        ASSERT_FALSE(engine::Log::Since(0).empty()) << name;
        EXPECT_EQ(engine::Log::Since(0).back().level, engine::LogLevel::Error) << name;
        EXPECT_TRUE(host.calls.empty()) << name << ": a query is no coded request";
    }
}

// With callsSucceed false the host reports each call as failed. The bridge has to write exactly
// one Error line for it, so a retry that logged its own failure would break the count.
TEST(AndroidBridge, AFailedCallIsLoggedAndLost) {
    engine::RecordingAndroidHost host;
    host.callsSucceed = false;
    SDKInterfaceAndroid bridge(&host);
    engine::Log::Clear();
    bridge.ShowReward();
    ASSERT_EQ(engine::Log::Since(0).size(), 1u);
    EXPECT_EQ(engine::Log::Since(0)[0].level, engine::LogLevel::Error);
}

// This bridge is built without a host, so its answers are constants: false for the two native
// formats, true for the interstitial, the video and the exit support.
TEST(IOSBridge, DoesNothingAndAnswersFixedFlags) {
    SDKInterfaceIOS bridge;
    EXPECT_FALSE(bridge.getBigNativeFlag());
    EXPECT_TRUE(bridge.getIntersFlag());
    EXPECT_TRUE(bridge.getVideoFlag());
    EXPECT_TRUE(bridge.isSupportExit());
    EXPECT_FALSE(bridge.getNativeIntersFlag());
}

// A desktop run simulates the banner and interstitials only when asked to (--simulate-ads); the
// rewarded video, which the player asks for, always opens. Every request is logged either way.
TEST(DesktopBridge, LogsEachRequestAndRaisesTheSimulatedDialogsEventsAdvertisementsOnlyWhenAsked) {
    struct Case {
        bool simulateAds;
        std::vector<ClientEventType> raised;
    };
    // In the first row ShowBanner and showBigNative each give an OpenBanner, hideBigNative gives
    // the HiddenBanner, and ShowInters and ShowReward give one event each. setGameArchive raises
    // none of the journal's kinds.
    const Case cases[] = {
        {true, {ClientEventType::OpenBanner, ClientEventType::OpenBanner, ClientEventType::HiddenBanner,
                ClientEventType::OpenInters, ClientEventType::OpenRewardVideo}},
        {false, {ClientEventType::OpenRewardVideo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.simulateAds ? "simulated advertisements" : "no advertisements");
        engine::Runtime runtime;
        // The journal also listens for OpenBigNative, which neither row expects: if showBigNative
        // raised it, the extra record would make the comparison fail.
        EventJournal journal({ClientEventType::OpenBanner, ClientEventType::HiddenBanner, ClientEventType::OpenInters,
                              ClientEventType::OpenRewardVideo, ClientEventType::OpenBigNative});
        // The switch is a static member, shared by all bridges of this class, so each row sets it
        // before sending anything.
        SDKInterfaceDefault::simulateAds = c.simulateAds;
        SDKInterfaceDefault bridge;
        engine::Log::Clear();
        bridge.ShowBanner("0");
        bridge.showBigNative();  // deliberately the banner's event
        bridge.hideBigNative();
        bridge.ShowInters();
        bridge.ShowReward();
        bridge.setGameArchive("v1", "d");
        std::vector<ClientEventType> kinds;
        for (const auto& r : journal.records) kinds.push_back(r.type);
        // Comparing whole lists checks order and number as well as kinds.
        EXPECT_EQ(kinds, c.raised);
        std::vector<std::string> lines;
        for (const auto& l : engine::Log::Since(0)) lines.push_back(l.text);
        EXPECT_EQ(lines, (std::vector<std::string>{"显示Banner:0", "显示原生大图 showBigNative", "关闭原生大图", "显示插屏视频",
                                                   "显示激励视频", "设置游戏数据：v1  d"}));
        // The big native and interstitial flags follow the switch, while the two flags checked
        // last are true in both rows.
        EXPECT_EQ(bridge.getBigNativeFlag(), c.simulateAds);
        EXPECT_EQ(bridge.getIntersFlag(), c.simulateAds) << "no interstitial to show unless simulated";
        EXPECT_TRUE(bridge.getVideoFlag());
        EXPECT_TRUE(bridge.getNativeIntersFlag());
    }
    // The static outlives this test. The last row happens to leave it false already; resetting it
    // here keeps that so if rows are added or reordered.
    SDKInterfaceDefault::simulateAds = false;
}

}  // namespace
}  // namespace vextor_test_host
