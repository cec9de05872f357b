#include "app/StoreSession.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/Services.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/Files.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "game/foundation/EventManager.h"

namespace vextor {

StoreSession::StoreSession() {
    // A purchase that looks made must not vanish at the next start unannounced; the log says why
    // at every failure, the player hears of it once.
    engine::Prefs::OnSaveFailed([this](const std::string&) { ShowTip(); });
    const auto folder = engine::Paths::DataFolder();
    owner_ = engine::DataFolderLock::Claim(folder);
    if (owner_ || !engine::DataFolderLock::Refuses(folder)) {
        engine::Prefs::Open();
    } else {
        engine::Prefs::OpenNone("another instance of the game owns the data folder " + folder.string());
    }
    // A kill during an atomic write leaves its temporary file. Owning the folder, this is the only
    // instance writing there, so every such file of ours is stale.
    if (owner_) engine::Files::RemoveStaleTemporaries(folder, std::chrono::seconds(0));
    // The notification schedule is user data too: it lives beside the store, not in memory only.
    auto notifications = std::make_unique<engine::DesktopNotifications>();
    notifications->Open();
    engine::Services::SetNotifications(std::move(notifications));
    open_ = true;
}

void StoreSession::ShowTip() {
    if (tipShown_ || !Zephyn::EventManager::HasInstance()) return;
    tipShown_ = true;
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowTip, {std::string(NOT_SAVED_TIP)});
}

StoreSession::~StoreSession() { Close(); }

void StoreSession::Attach(engine::Runtime& runtime) {
    runtime.applicationPaused.push_back([](bool paused) {
        if (paused) engine::Prefs::Save();
    });
    runtime.sceneLoaded.push_back([this](const std::string&) {
        engine::Prefs::Checkpoint();
        // A second instance says so as soon as the player can see it.
        if (!owner_ && engine::DataFolderLock::Refuses(engine::Paths::DataFolder())) ShowTip();
    });
}

bool StoreSession::Close() {
    if (!open_) return saved_;
    open_ = false;
    if (!engine::Prefs::Save()) engine::Log::Error("Prefs: the last changes could not be saved");
    saved_ = engine::Prefs::SaveError().empty();
    engine::Prefs::Checkpoint();
    engine::Prefs::Close();
    engine::Prefs::OnSaveFailed(nullptr);
    engine::DataFolderLock::Release();
    return saved_;
}

}  // namespace vextor
