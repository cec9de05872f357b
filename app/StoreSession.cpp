#include "app/StoreSession.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/Services.h"
#include "engine/store/Files.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "game/foundation/EventManager.h"

namespace vextor {

StoreSession::StoreSession() {
    // A purchase that looks made must not vanish at the next start unannounced; the log says why
    // at every failure, the player hears of it once.
    engine::Prefs::OnSaveFailed([shown = false](const std::string&) mutable {
        if (shown || !Zephyn::EventManager::HasInstance()) return;
        shown = true;
        Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowTip, {std::string(NOT_SAVED_TIP)});
    });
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

bool StoreSession::Close() {
    if (!open_) return saved_;
    open_ = false;
    if (!engine::Prefs::Save()) engine::Log::Error("Prefs: the last changes could not be saved");
    saved_ = engine::Prefs::SaveError().empty();
    engine::Prefs::Checkpoint();
    engine::Prefs::Close();
    engine::Prefs::OnSaveFailed(nullptr);
    return saved_;
}

}  // namespace vextor
