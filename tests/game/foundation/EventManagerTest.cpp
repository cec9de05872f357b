/*
 * Drives an EventManager with listeners that write their name into one shared journal, so the
 * journal is the exact order of delivery. The newest listener hears first, and most of the tests
 * are about what happens when a listener's reaction registers, removes or publishes while a
 * delivery is still running. Each fixture test has its own manager, while the engine log is shared
 * and cleared beforehand. The last test leaves the bus aside and checks the names of event types.
 */
#include "game/foundation/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace vextor_test_events {

using Zephyn::ClientEventType;
using Zephyn::EventManager;
using Zephyn::EventParams;
using Zephyn::IClientEventListener;

// Appends its name to a shared journal on each event and runs an optional reaction.
class RecordingListener : public IClientEventListener {
public:
    RecordingListener(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void OnClientEventHandler(ClientEventType type, const EventParams& param) override {
        // Recorded before the reaction runs, so a nested delivery started by the reaction appears
        // after this entry.
        journal.push_back(name);
        types.push_back(type);
        // Only the address is kept, to tell the same object from a copy; it must not be followed
        // once the delivery is over.
        params.push_back(&param);
        if (reaction) reaction();
    }

    std::string name;
    std::vector<std::string>& journal;
    std::vector<ClientEventType> types;
    std::vector<const EventParams*> params;
    std::function<void()> reaction;
};

using Journal = std::vector<std::string>;

// The members are public because the removal cases reach them through a Bus&, which protected
// access would refuse inside a derived test class.
class Bus : public ::testing::Test {
public:
    // Some tests look for a line in the log, or for none at all, so lines from earlier tests must
    // be gone.
    void SetUp() override { engine::Log::Clear(); }
    void Register(RecordingListener& l, ClientEventType type = ClientEventType::ShowTip) { bus.RegisterClientEventListener(type, &l); }
    void Publish(ClientEventType type = ClientEventType::ShowTip) { bus.DispatchClientEvent(type, EventParams::Empty()); }

    EventManager bus;
    // Declared before the listeners, which bind a reference to it when they are built.
    Journal journal;
    RecordingListener a{"A", journal}, b{"B", journal}, c{"C", journal}, d{"D", journal};
};

TEST_F(Bus, LatestRegisteredHearsFirstAndAllGetTheSameArguments) {
    Register(a);
    Register(b);
    Register(c);
    const EventParams tip{std::string("金币不足"), 3};
    bus.DispatchClientEvent(ClientEventType::ShowTip, tip);
    EXPECT_EQ(journal, (Journal{"C", "B", "A"}));
    for (RecordingListener* l : {&a, &b, &c}) {
        ASSERT_EQ(l->params.size(), 1u);
        EXPECT_EQ(l->params[0], &tip) << "the very same list, not a copy";
        EXPECT_EQ(l->types[0], ClientEventType::ShowTip);
    }
}

TEST_F(Bus, OneListenerForTwoKindsHearsEachWithItsType) {
    Register(a, ClientEventType::HidenSetingBtn);
    Register(a, ClientEventType::ShowSettingBtn);
    // Published in the reverse of the registration order, so the recorded types can only match if
    // they follow the events.
    Publish(ClientEventType::ShowSettingBtn);
    Publish(ClientEventType::HidenSetingBtn);
    Publish(ClientEventType::OpenBanner);
    EXPECT_EQ(a.types, (std::vector<ClientEventType>{ClientEventType::ShowSettingBtn, ClientEventType::HidenSetingBtn}));
}

TEST_F(Bus, SecondRegistrationIsLoggedWithBothNamesAndIgnored) {
    Register(a, ClientEventType::RefeshCoin);
    Register(a, ClientEventType::RefeshCoin);
    EXPECT_EQ(bus.Listeners(ClientEventType::RefeshCoin).size(), 1u);
    const std::string expected = "The listener(" + a.ToString() + ") has been registered for Client Event(RefeshCoin).";
    EXPECT_TRUE(engine::Log::Contains(expected)) << expected;
    EXPECT_NE(a.ToString().find("RecordingListener"), std::string::npos) << a.ToString();
    // A second entry in the list would show up here as "A" twice.
    Publish(ClientEventType::RefeshCoin);
    EXPECT_EQ(journal, (Journal{"A"}));
}

TEST_F(Bus, SelfRemovalDuringDeliveryStillReachesTheEarlierListeners) {
    Register(a);
    Register(b);
    Register(c);
    b.reaction = [&] { bus.UnRegisterClientEventListener(ClientEventType::ShowTip, &b); };
    // B is removed in the middle of its own call, and A, whose turn comes after, must not be
    // skipped by the shortened list.
    Publish();
    EXPECT_EQ(journal, (Journal{"C", "B", "A"}));
    journal.clear();
    Publish();
    EXPECT_EQ(journal, (Journal{"C", "A"}));
}

TEST_F(Bus, ListenerRegisteredDuringDeliveryHearsOnlyTheNextEvent) {
    Register(a);
    Register(b);
    b.reaction = [&] {
        Register(d);
        bus.RegisterClientEventListener(ClientEventType::Skip, &d);  // a new kind may grow the map
        b.reaction = nullptr;
    };
    // D would be first in line as the newest, but this delivery is already under way, so D has to
    // wait for the next one.
    Publish();
    EXPECT_EQ(journal, (Journal{"B", "A"}));
    journal.clear();
    Publish();
    EXPECT_EQ(journal, (Journal{"D", "B", "A"}));
}

TEST_F(Bus, RemovingOthersDuringDeliverySkipsNobodyAndRepeatsNobody) {
    struct Case {
        const char* what;
        std::function<void(Bus&)> arrange;  // sets reactions on A..D, registered A, B, C, D
        Journal expected;
    };
    auto unregister = [](Bus& t, std::initializer_list<RecordingListener*> ls) {
        for (RecordingListener* l : ls) t.bus.UnRegisterClientEventListener(ClientEventType::ShowTip, l);
    };
    // One rule covers all cases: a listener removed before its turn is not called, and everyone
    // still registered is called once per delivery. When D removes B and C, the rest is just A,
    // giving D, A; when B removes D, which was already heard, A still follows.
    const Case cases[] = {
        {"D removes A", [&](Bus& t) { t.d.reaction = [&] { unregister(t, {&t.a}); }; }, {"D", "C", "B"}},
        {"D removes B and C", [&](Bus& t) { t.d.reaction = [&] { unregister(t, {&t.b, &t.c}); }; }, {"D", "A"}},
        {"C removes itself and A", [&](Bus& t) { t.c.reaction = [&] { unregister(t, {&t.c, &t.a}); }; }, {"D", "C", "B"}},
        {"B removes D, already heard, and itself",
         [&](Bus& t) { t.b.reaction = [&] { unregister(t, {&t.d, &t.b}); }; },
         {"D", "C", "B", "A"}},
        {"C removes everyone", [&](Bus& t) { t.c.reaction = [&] { unregister(t, {&t.a, &t.b, &t.c, &t.d}); }; }, {"D", "C"}},
        {"C publishes again and B removes A in that nested delivery",
         [&](Bus& t) {
             // The outer delivery reaches D and C, then C publishes and the nested one runs D, C,
             // B, where B removes A. Back in the outer delivery B is still due but A is gone,
             // which gives D, C, D, C, B, B.
             t.c.reaction = [&] {
                 t.c.reaction = nullptr;
                 t.b.reaction = [&] { unregister(t, {&t.a}); };
                 t.Publish();
             };
         },
         {"D", "C", "D", "C", "B", "B"}},
    };
    for (const Case& kase : cases) {
        SCOPED_TRACE(kase.what);
        // A case may leave any subset registered. Removing all four and adding them again restores
        // the order A, B, C, D; removing one that is already gone does nothing.
        for (RecordingListener* l : {&a, &b, &c, &d}) {
            bus.UnRegisterClientEventListener(ClientEventType::ShowTip, l);
            l->reaction = nullptr;
        }
        for (RecordingListener* l : {&a, &b, &c, &d}) Register(*l);
        journal.clear();
        // Has to come after the reset, which clears the reactions it sets.
        kase.arrange(*this);
        Publish();
        EXPECT_EQ(journal, kase.expected);
    }
}

TEST_F(Bus, KindsWithoutListenersDoNothing) {
    Publish(ClientEventType::OpenCoinPanel);
    bus.UnRegisterClientEventListener(ClientEventType::OpenCoinPanel, &a);  // never registered
    Register(a, ClientEventType::OpenCoinPanel);
    bus.UnRegisterClientEventListener(ClientEventType::OpenCoinPanel, &b);  // not among them
    bus.UnRegisterClientEventListener(ClientEventType::OpenCoinPanel, &a);
    bus.UnRegisterClientEventListener(ClientEventType::OpenCoinPanel, &a);
    Publish(ClientEventType::OpenCoinPanel);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(bus.Listeners(ClientEventType::OpenCoinPanel).empty());
    // Unlike a double registration, removing an absent listener or publishing to nobody leaves no
    // trace in the log.
    EXPECT_TRUE(engine::Log::Since(0).empty()) << "nothing of this is worth a log line";
}

TEST(ClientEventType, NamesMatchTheirNumbers) {
    // A sample of the numbering, with both ends tested: 59 and -1 have no name and come back as
    // their digits.
    const std::pair<int, const char*> cases[] = {
        {0, "OpenAgeTipPanel"}, {1, "Skip"},        {12, "ShowTip"},           {25, "RefeshAutoTimer"},
        {37, "SetTimer"},       {51, "RefeshCoin"}, {53, "Show_Timer"},        {54, "Refesh_Timer"},
        {55, "ShowAchievementPanel"}, {56, "RefreshStock"}, {57, "ClearField"}, {58, "CountUpCoins"},
        {59, "59"}, {-1, "-1"},
    };
    for (const auto& [value, name] : cases) EXPECT_EQ(Zephyn::ToString(static_cast<ClientEventType>(value)), name);
}

}  // namespace vextor_test_events
