#include "app/StoreSession.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/Services.h"
#include "engine/store/Files.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"

namespace vextor {

StoreSession::StoreSession() {
    engine::Prefs::Open();
    // A kill during an atomic write leaves its temporary file. Holding the store's lock, this is the
    // only instance, so every such file is stale; a second instance leaves the young ones alone.
    engine::Files::RemoveStaleTemporaries(engine::Paths::DataFolder(),
                                          engine::Prefs::IsPersistent() ? std::chrono::seconds(0) : std::chrono::seconds(600));
    // The notification schedule is user data too: it lives beside the store, not in memory only.
    auto notifications = std::make_unique<engine::DesktopNotifications>();
    notifications->Open();
    engine::Services::SetNotifications(std::move(notifications));
    open_ = true;
}

StoreSession::~StoreSession() { Close(); }

void StoreSession::Attach(engine::Runtime& runtime) {
    runtime.applicationPaused.push_back([](bool paused) {
        if (paused) engine::Prefs::Save();
    });
    runtime.sceneLoaded.push_back([](const std::string&) { engine::Prefs::Checkpoint(); });
}

void StoreSession::Close() {
    if (!open_) return;
    open_ = false;
    if (!engine::Prefs::Save()) engine::Log::Error("Prefs: the last changes could not be saved");
    engine::Prefs::Checkpoint();
    engine::Prefs::Close();
}

}  // namespace vextor
