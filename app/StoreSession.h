#pragma once
// The user's saved data for one run: opens the prefs store and the notification schedule in the
// data folder, tells the player once when a save fails, saves the store when the application is paused, folds its write-ahead log into the
// database at each scene load (a quiet moment), and saves and closes it at the end of the run. Make it before the Runtime, so that the
// objects' last writes while the runtime tears down still reach the disk.
namespace engine {
class Runtime;
}

namespace vextor {

class StoreSession {
public:
    // Locks the data folder and opens <data folder>/prefs.db; a store that cannot be opened is
    // logged by Prefs and play goes on from memory. An instance refused the lock (another one owns
    // the folder) writes none of the folder's files and tells the player once.
    StoreSession();
    ~StoreSession();
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    // Hooks the pause save and the scene-load checkpoint into `runtime`.
    void Attach(engine::Runtime& runtime);
    // Saves, checkpoints and closes; safe to call more than once (the destructor calls it too). False
    // when the last save that had something to write failed (Prefs::SaveError tells why until the
    // next open).
    bool Close();

    // The player's tip when a save fails, once per run.
    static constexpr const char* NOT_SAVED_TIP = "进度无法保存";

private:
    void ShowTip();

    bool open_ = false;
    bool saved_ = true;
    bool owner_ = false;  // this instance holds the data folder's lock
    bool tipShown_ = false;
};

}  // namespace vextor
