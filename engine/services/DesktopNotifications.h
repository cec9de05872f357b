#pragma once
// Local notifications on the desktop: no system service is asked; the schedule is kept and
// persisted as "notifications.json" in the data folder, so it survives the program like a phone's.
//
// Until Open is called the schedule lives in memory only (as the prefs store does), so code and
// tests that never open it cannot touch the user's data. Writes are atomic and at most one per
// frame: a change made during a frame is written at the end of that frame, a change made outside
// any frame at once.
#include <filesystem>
#include <memory>

#include "engine/services/Notifications.h"

namespace engine {

class DesktopNotifications : public Notifications {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    DesktopNotifications();
    ~DesktopNotifications() override;  // writes a change still waiting for its frame's end

    // Opens <data folder>/notifications.json.
    bool Open();
    // Loads the schedule in `file` (absent: an empty schedule). A file that is not a schedule is
    // logged and left in place until the next change replaces it. True when it was read or absent.
    bool Open(const std::filesystem::path& file);
    const std::filesystem::path& filePath() const;

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification, std::string_view channelId, int id) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Pending() const override;
    std::vector<NotificationChannel> Channels() const override;

    // Writes a waiting change now; true when nothing is left waiting.
    bool Flush();

private:
    struct State;
    void Changed();
    std::shared_ptr<State> state_;
};

}  // namespace engine
