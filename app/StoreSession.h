#pragma once
// The user's saved data for one run: opens the prefs store and the notification schedule in the
// data folder, saves the store when the application is paused, folds its write-ahead log into the
// database at each scene load (a quiet moment), and saves and closes it at the end of the run. Make it before the Runtime, so that the
// objects' last writes while the runtime tears down still reach the disk.
namespace engine {
class Runtime;
}

namespace vextor {

class StoreSession {
public:
    // Opens <data folder>/prefs.db; a store that cannot be opened is logged by Prefs and play goes
    // on from memory.
    StoreSession();
    ~StoreSession();
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    // Hooks the pause save and the scene-load checkpoint into `runtime`.
    void Attach(engine::Runtime& runtime);
    // Saves, checkpoints and closes; safe to call more than once (the destructor calls it too).
    void Close();

private:
    bool open_ = false;
};

}  // namespace vextor
