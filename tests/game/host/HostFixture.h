/*
 * Lets tests drive the host layer against recording services and ask afterwards what was sent,
 * published or logged. A test calls game code, moves time on with Frames or Seconds, then reads
 * request codes through Codes and CountOf, log text through Logged and bus events through an
 * EventJournal that it sets up itself. Much of the state touched is static, so SetUp and TearDown
 * both put values back, and the bridge has to be replaced while its host still exists.
 */
#pragma once
// A runtime with the Android bridge over a recording host, a recording application (network and
// platform chosen by the test), a store in memory and the bridge's and SDK manager's class-wide
// state back at its start values; `events` records the bus events the SDK manager publishes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/RecordingAndroidHost.h"
#include "engine/services/RecordingApplication.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/foundation/EventManager.h"
#include "game/host/K4SDKInterface.h"
#include "game/host/SDKInterfaceAndroid.h"
#include "game/host/SDKManager.h"
#include "game/host/TimerTool.h"
#include "game/progression/KestroTool.h"

namespace vextor_test_host {

struct EventRecord {
    Zephyn::ClientEventType type;
    std::string text;  // the first argument, when it is a text
};

class EventJournal : public Zephyn::IClientEventListener {
public:
    explicit EventJournal(std::vector<Zephyn::ClientEventType> kinds) : kinds_(std::move(kinds)) {
        // The bus is given this object's address, so a journal has to stay where it was built. The
        // loop reads kinds_ because the parameter has been moved from.
        for (auto k : kinds_) Zephyn::EventManager::Instance().RegisterClientEventListener(k, this);
    }
    ~EventJournal() override {
        // The EventManager outlives the journal, so each kind is taken off again before the
        // address goes stale.
        for (auto k : kinds_) Zephyn::EventManager::Instance().UnRegisterClientEventListener(k, this);
    }
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& p) override {
        const std::string* t = p.TextAt(0);
        // An event whose first argument is no text is still recorded, with an empty string, so
        // counts and order stay right.
        records.push_back({type, t ? *t : ""});
    }
    std::vector<std::string> TextsOf(Zephyn::ClientEventType type) const {
        std::vector<std::string> out;
        for (const auto& r : records)
            if (r.type == type) out.push_back(r.text);
        return out;
    }
    std::vector<EventRecord> records;

private:
    std::vector<Zephyn::ClientEventType> kinds_;
};

class HostFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    engine::Runtime runtime;
    // Owned by engine::Services, as is app; both pointers are valid from SetUp until the reset in
    // TearDown.
    engine::RecordingAndroidHost* host = nullptr;
    engine::RecordingApplication* app = nullptr;

    void SetUp() override {
        engine::Log::Clear();
        engine::Prefs::OpenInMemory();
        host = &engine::Services::Use(std::make_unique<engine::RecordingAndroidHost>());
        app = &engine::Services::Use(std::make_unique<engine::RecordingApplication>());
        // These queries answer true from the start; a test that needs a refusal changes the entry
        // in answers.
        for (const char* flag : {"getBigNativeFlag", "getIntersFlag", "getVideoFlag", "isSupportExit", "getNativeIntersFlag"})
            host->answers[flag] = true;
        K4SDKInterface::Replace(std::make_unique<SDKInterfaceAndroid>(host));
        SDKManager::edition = SDKManager::StoreEdition::XiaoMi;
        SDKManager::mShowBannerOffestTime = 0.0f;
        SDKManager::mShowIntersOffestTime = 0.0f;
        TimerTool::IsHaveShowSplash = false;
        TimerTool::IsFirstShowSplash = false;
        TimerTool::IsFirstShowInters = true;
        TimerTool::ResetLastDateTime();
        KestroTool::ADTime = 0;
        KestroTool::IsOpenHealthSystem = false;
        KestroTool::SetAUTOTIMER(0);
    }
    void TearDown() override {
        KestroTool::ADTime = 0;
        KestroTool::IsOpenHealthSystem = false;
        SDKManager::edition = SDKManager::StoreEdition::XiaoMi;
        SDKManager::SetAdTimeOffest();
        // The bridge holds a plain pointer to the host, so it goes first; the reset on the next
        // line then releases the host.
        K4SDKInterface::Replace(nullptr);
        engine::Services::Reset();
        engine::Prefs::Close();
    }

    void Frames(int count) { runtime.Frames(count, FRAME); }
    // Adding 0.5 rounds to the nearest frame: a quotient just under 60 still gives 60 and is not
    // cut to 59. Times shorter than half a frame run no frame at all.
    void Seconds(double s) { Frames(static_cast<int>(s / FRAME + 0.5)); }

    // The codes of the requests sent to the host so far (flag queries are not requests).
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (const auto& c : host->calls) out.push_back(c.code);
        return out;
    }
    int CountOf(int code) const {
        int n = 0;
        for (const auto& c : host->calls) n += c.code == code;
        return n;
    }
    static bool Logged(const std::string& fragment) {
        // Reads from the first entry, and SetUp cleared the log, so a match comes from the current
        // test.
        for (const engine::LogLine& l : engine::Log::Since(0))
            if (l.text.find(fragment) != std::string::npos) return true;
        return false;
    }
};

}  // namespace vextor_test_host
