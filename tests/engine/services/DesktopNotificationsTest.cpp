/*
 * Checks that channels and pending notifications are kept in a JSON file and come back when
 * another service object opens it. Changes go to the file at once, except while a Runtime exists:
 * then they wait for the end of the frame. A file that cannot be used as a schedule is moved aside
 * under a numbered name, and the service goes on empty.
 */
#include "engine/services/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Files.h"
#include "engine/store/TempFolder.h"

namespace {

using engine::DesktopNotifications;
using engine::LocalNotification;
using engine::NotificationChannel;

// Fills in the same values for each id, so a channel read from the file can be compared as a whole
// with a newly built one.
NotificationChannel Channel(const char* id) {
    NotificationChannel c;
    c.id = id;
    c.name = "Default Channel";
    c.description = "2048";
    c.vibrationPattern = {0, 250, 100, 250};
    c.lockScreenVisibility = -1;
    return c;
}

LocalNotification Note(const char* text, engine::DateTime at) { return {"嘿，你！", text, "icon_0", "icon_1", at}; }

class NotificationFile : public ::testing::Test {
protected:
    vextor_test::TempFolder folder;
    // Initialised from folder, so it has to be declared after it.
    std::filesystem::path file = folder / "notifications.json";
};

TEST_F(NotificationFile, TheScheduleSurvivesTheProgram) {
    {
        DesktopNotifications service;
        ASSERT_TRUE(service.Open(file)) << "an absent file is an empty schedule";
        service.RegisterChannel(Channel("default_channel"));
        service.Schedule(Note("尝试击败你的最后一个分数 : 64", {2026, 12, 23, 8, 0, 0}), "default_channel", 1000);
        service.Schedule(Note("准备好了吗？", {2026, 12, 25, 12, 0, 0}), "default_channel", 1001);
        // Reuses id 1000, so it takes the place of the first notification instead of adding a
        // third.
        service.Schedule(Note("replaced", {2026, 12, 24, 8, 0, 0}), "default_channel", 1000);
    }
    DesktopNotifications again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.Channels(), std::vector<NotificationChannel>{Channel("default_channel")});
    auto pending = again.Pending();
    ASSERT_EQ(pending.size(), 2u);
    // The replacement has the lower id and the earlier time, yet comes second: replacing moves an
    // entry to the end of the list.
    EXPECT_EQ(pending[0].id, 1001);
    EXPECT_EQ(pending[1].id, 1000);
    EXPECT_EQ(pending[1].notification, Note("replaced", {2026, 12, 24, 8, 0, 0}));

    again.Cancel(1001);
    // Opened while the previous service is still alive, so the change must already be in the file
    // and cannot depend on a destructor writing it.
    DesktopNotifications third;
    ASSERT_TRUE(third.Open(file));
    EXPECT_EQ(third.Pending().size(), 1u) << "outside a frame a change is written at once";
}

TEST_F(NotificationFile, ChangesDuringAFrameAreWrittenAtItsEnd) {
    // Having a runtime is what puts the writes off; the test above has none and sees them at once.
    engine::Runtime rt;
    DesktopNotifications service;
    ASSERT_TRUE(service.Open(file));
    service.RegisterChannel(Channel("default_channel"));
    for (int id = 0; id < 20; ++id) service.Schedule(Note("n", {2026, 12, 23, 8, 0, 0}), "default_channel", id);
    EXPECT_FALSE(engine::Files::Exists(file)) << "nothing is written before the frame ends";
    // One frame is enough to write the channel and all twenty notifications together.
    rt.Frame(0.02);
    DesktopNotifications reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.Pending().size(), 20u);
}

TEST_F(NotificationFile, AnUnknownChannelDropsTheNotification) {
    DesktopNotifications service;
    ASSERT_TRUE(service.Open(file));
    service.Schedule(Note("n", {2026, 12, 23, 8, 0, 0}), "nowhere", 1);
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(engine::Log::Contains("nowhere"));
}

TEST_F(NotificationFile, AFileThatIsNoScheduleIsLoggedAndSetAside) {
    // In order: text that is no JSON, a pending list that is an object, an entry naming a channel
    // the file does not define, and an entry whose id is a string.
    const char* broken[] = {
        "not json",
        R"({"channels":[],"pending":{}})",
        R"({"channels":[],"pending":[{"id":1,"channel":"ghost","title":"","text":"","smallIcon":"","largeIcon":"","fireTime":"2026-12-23T08:00:00"}]})",
        R"({"channels":[],"pending":[{"id":"1"}]})",
    };
    // Sizes past any schedule the game writes are refused before anything is built from them.
    std::string manyPending = R"({"channels":[],"pending":[)";
    // The first element gets no comma before it, so the text stays valid JSON.
    for (int i = 0; i < 2000; ++i) manyPending += std::string(i ? "," : "") + "{}";
    manyPending += "]}";
    // Both lists are valid and empty, so the 2 MiB of padding (2 << 20 = 2097152 characters) is
    // the reason for refusal.
    const std::string huge = R"({"channels":[],"pending":[],"pad":")" + std::string(2 << 20, 'x') + "\"}";
    int n = 0;
    std::vector<std::string> texts(std::begin(broken), std::end(broken));
    texts.push_back(manyPending);
    texts.push_back(huge);
    for (const std::string& text : texts) {
        { std::ofstream(file) << text; }
        DesktopNotifications service;
        // Keeps failure messages short; the longest text is over two million characters.
        const std::string shown = text.substr(0, 80);
        EXPECT_FALSE(service.Open(file)) << shown;
        EXPECT_TRUE(service.Pending().empty()) << shown;
        EXPECT_TRUE(service.Channels().empty()) << shown;
        EXPECT_FALSE(engine::Files::Exists(file)) << "a fresh schedule starts: " << shown;
        // Each round's file is moved away, so the number rises by one per text, from .broken-1 to
        // .broken-6.
        const auto aside = std::filesystem::path(file) += ".broken-" + std::to_string(++n);
        ASSERT_TRUE(engine::Files::Exists(aside)) << shown;
        EXPECT_EQ(*engine::Files::ReadAllText(aside), text) << "kept, never overwritten";
    }
}

}  // namespace
