// The host receiver: defensive parsing, dispatch to the callback slots, and rewarded-video results
// matched to the one open request.
#include "game/host/K4SDKCallback.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "engine/core/GameObject.h"

namespace vextor_test_host {
namespace {

// Tests here play the host: they hand the receiver one JSON string and watch which slot of the
// shared K4SDKInterface runs. Rewarded-video codes end up in a vector chosen by the test, so it
// can tell which offer was answered.
class Receiver : public HostFixture {
protected:
    K4SDKCallback* receiver = nullptr;
    std::vector<std::string> results;  // codes the offer's handler saw

    void SetUp() override {
        // The receiver is a component on a game object, so the base fixture's set-up comes before
        // it is made.
        HostFixture::SetUp();
        receiver = &K4SDKCallback::InitCallback();
    }
    // An offer fills the slot and its video is asked for.
    void Offer(std::vector<std::string>& into) {
        K4SDKInterface& sdk = K4SDKInterface::Instance();
        // The handler keeps a reference, so the vector has to live as long as a message can still
        // reach this handler.
        sdk.OnRewardVideo = [&into](const std::string& code) { into.push_back(code); };
        // Filling the slot is not enough to be paid; a result is matched to the request opened
        // here.
        sdk.OpenRewardRequest(sdk.OnRewardVideo);
    }
};

// A second InitCallback returns the same address, so calling it repeatedly never makes a second
// receiver.
TEST_F(Receiver, IsOnePersistentObjectNamedForTheHost) {
    EXPECT_EQ(&K4SDKCallback::InitCallback(), receiver);
    EXPECT_EQ(receiver->gameObject().name, "PelReceive");
    EXPECT_TRUE(receiver->gameObject().isPersistent());
}

// A refused message returns false, ends in an Error line and runs no handler.
TEST_F(Receiver, RefusesMalformedMessagesWithALogLineAndNoGrant) {
    // Many of these would pay under a lenient reading: truncation makes 7.5 a 7, and a conversion
    // that skips blanks or stops at the first non-digit makes 7 of " 7" and "7x".
    const char* refused[] = {
        "",                               // empty
        "{\"type\":7,\"msg\":\"1\"",      // cut short
        "[7,\"1\"]",                      // not an object
        "\"{\\\"type\\\":7}\"",           // a string holding JSON
        "{\"msg\":\"1\"}",                // no type
        "{\"type\":7}",                   // no msg
        "{\"type\":true,\"msg\":\"1\"}",  // ill-typed type
        "{\"type\":7.5,\"msg\":\"1\"}",
        "{\"type\":\"7x\",\"msg\":\"1\"}",
        "{\"type\":\" 7\",\"msg\":\"1\"}",
        "{\"type\":\"\",\"msg\":\"1\"}",
        "{\"type\":4294967303,\"msg\":\"1\"}",  // 7 + 2^32 must not wrap to 7
        "{\"type\":7,\"msg\":null}",            // ill-typed msg
        "{\"type\":7,\"msg\":[\"1\"]}",
        "{\"type\":7,\"msg\":{\"code\":\"1\"}}",
    };
    std::vector<std::string> cases(std::begin(refused), std::end(refused));
    // A sound message padded far past anything a host sends.
    cases.push_back("{\"type\":7,\"msg\":\"1\",\"pad\":\"" + std::string(100000, ' ') + "\"}");
    for (const std::string& data : cases) {
        // The request of the previous round is still open, since a refused message does not close
        // it; this offer takes its place.
        Offer(results);
        engine::Log::Clear();
        // Keeps failure messages short, as the padded case is over 100000 characters long.
        const std::string shown = data.substr(0, 60);
        EXPECT_FALSE(receiver->recieveMessageFromAndroid(data)) << shown;
        EXPECT_TRUE(results.empty()) << shown;
        ASSERT_FALSE(engine::Log::Since(0).empty()) << shown;
        EXPECT_EQ(engine::Log::Since(0).back().level, engine::LogLevel::Error) << shown;
        EXPECT_TRUE(K4SDKInterface::Instance().HasOpenRewardRequest()) << shown << ": the request is still waiting";
    }
}

// Type and code may each come as a number or as a string; in all three forms the handler gets the
// string "1".
TEST_F(Receiver, ACompletedVideoPaysTheOfferThatAskedOnceWhateverTheTypesForm) {
    for (const char* data : {"{\"type\":7,\"msg\":\"1\"}", "{\"type\":\"7\",\"msg\":\"1\"}", "{\"type\":7,\"msg\":1}"}) {
        std::vector<std::string> seen;
        Offer(seen);
        EXPECT_TRUE(receiver->recieveMessageFromAndroid(data)) << data;
        EXPECT_EQ(seen, std::vector<std::string>{"1"}) << data;
        // The host repeats itself: the request is closed, the repeat is dropped with a log line.
        engine::Log::Clear();
        // The repeat still returns true: the result says that the message was well formed, not
        // that anything was paid.
        EXPECT_TRUE(receiver->recieveMessageFromAndroid(data));
        EXPECT_EQ(seen.size(), 1u) << data;
        EXPECT_TRUE(Logged("no open request")) << data;
    }
}

// Two separate conditions are checked, each with its own log text: a handler without an open
// request, and an open request without a handler.
TEST_F(Receiver, AResultNobodyAskedForOrForAnEmptySlotGrantsNothing) {
    // Slot filled, but no video was asked for.
    K4SDKInterface::Instance().OnRewardVideo = [this](const std::string& code) { results.push_back(code); };
    receiver->recieveMessageFromAndroid("{\"type\":7,\"msg\":\"1\"}");
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Logged("no open request"));
    // Asked for with an empty slot.
    K4SDKInterface::Instance().OnRewardVideo = nullptr;
    K4SDKInterface::Instance().OpenRewardRequest(nullptr);
    engine::Log::Clear();
    receiver->recieveMessageFromAndroid("{\"type\":7,\"msg\":\"1\"}");
    EXPECT_TRUE(Logged("without a handler"));
}

// Only one request can be open, so the second offer displaces the first along with its handler.
// The single completion then goes to the second vector.
TEST_F(Receiver, OfTwoOffersInARowOnlyTheSecondIsPaid) {
    std::vector<std::string> first, second;
    Offer(first);
    Offer(second);
    receiver->recieveMessageFromAndroid("{\"type\":7,\"msg\":\"1\"}");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"1"});
}

// The code "0" reaches the handler just as "1" would and uses up the request. The later "1" finds
// none open, so the list holds the "0" alone.
TEST_F(Receiver, AnUnfinishedVideoClosesTheRequestSoALateCompletionPaysNothing) {
    Offer(results);
    receiver->recieveMessageFromAndroid("{\"type\":7,\"msg\":\"0\"}");
    receiver->recieveMessageFromAndroid("{\"type\":7,\"msg\":\"1\"}");
    EXPECT_EQ(results, std::vector<std::string>{"0"});
}

// The first login message meets an empty slot and leaves IsLogin false. The second, with its type
// as a string, runs the handler and sets it.
TEST_F(Receiver, LoginSetsIsLoginOnlyWhenAHandlerRan) {
    receiver->recieveMessageFromAndroid("{\"type\":2,\"msg\":\"\"}");
    EXPECT_FALSE(receiver->IsLogin);
    int logins = 0;
    K4SDKInterface::Instance().OnLoginSuccess = [&logins] { ++logins; };
    receiver->recieveMessageFromAndroid("{\"type\":\"2\",\"msg\":\"\"}");
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(receiver->IsLogin);
    // The handler refers to a local counter, so the slot is emptied before that counter goes out
    // of scope.
    K4SDKInterface::Instance().OnLoginSuccess = nullptr;
}

// Eight messages give five entries, because 4, 11 and -7 reach none of the slots filled here. All
// eight return true, since an unknown type is no parsing error.
TEST_F(Receiver, OtherTypesReachTheirSlotsAndUnknownOnesChangeNothing) {
    K4SDKInterface& sdk = K4SDKInterface::Instance();
    std::vector<std::string> seen;
    sdk.OnResourceResult = [&seen](const std::string& m) { seen.push_back("resource " + m); };
    sdk.OnLoginOut = [&seen] { seen.push_back("logout"); };
    sdk.OnSwitchAccount = [&seen] { seen.push_back("switch"); };
    sdk.OnGetGameArchive = [&seen](int code, const std::string& m) { seen.push_back(std::to_string(code) + " " + m); };
    sdk.OnInitSDKFail = [&seen] { seen.push_back("init fail"); };
    // An open offer makes misrouting visible: if 4, 11 or -7 were taken for 7, their "1" would
    // land in results.
    Offer(results);
    for (const char* data : {"{\"type\":8,\"msg\":\"r\"}", "{\"type\":9,\"msg\":\"\"}", "{\"type\":10,\"msg\":\"\"}",
                             "{\"type\":12,\"msg\":\"save\"}", "{\"type\":1,\"msg\":\"\"}", "{\"type\":4,\"msg\":\"1\"}",
                             "{\"type\":11,\"msg\":\"1\"}", "{\"type\":-7,\"msg\":\"1\"}"})
        EXPECT_TRUE(receiver->recieveMessageFromAndroid(data)) << data;
    // The archive slot gets the message type as its first argument, hence "12 save".
    EXPECT_EQ(seen, (std::vector<std::string>{"resource r", "logout", "switch", "12 save", "init fail"}));
    EXPECT_TRUE(Logged("msg::::::::::存档save"));
    EXPECT_TRUE(Logged("unknown type 11"));
    EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace vextor_test_host
