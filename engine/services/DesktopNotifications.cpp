/*
 * Keeps the notification schedule in memory and mirrors it to a JSON file once one is opened.
 * Mutators change the schedule, then mark it dirty and queue a flush through DeferredWrites, which
 * merges several changes in a frame into one write. Opening another file flushes the old one first
 * and starts from an empty schedule, so changes made before the first Open are not carried over.
 */
#include "engine/services/DesktopNotifications.h"

#include "engine/core/Log.h"
#include "engine/services/DeferredWrites.h"
#include "engine/services/NotificationSchedule.h"
#include "engine/store/Files.h"
#include "engine/store/Paths.h"

namespace engine {

struct DesktopNotifications::State {
    NotificationSchedule schedule;
    std::filesystem::path file;  // empty: memory only
    bool dirty = false;

    bool Flush() {
        // Memory-only state counts as flushed, though dirty stays set.
        if (!dirty || file.empty()) return true;
        if (!Files::WriteAllTextAtomic(file, schedule.ToJson())) return false;  // logged; kept for the next change
        dirty = false;
        return true;
    }
};

DesktopNotifications::DesktopNotifications() : state_(std::make_shared<State>()) {}

DesktopNotifications::~DesktopNotifications() { state_->Flush(); }

bool DesktopNotifications::Open() { return Open(Paths::DataFile(FILE_NAME)); }

bool DesktopNotifications::Open(const std::filesystem::path& file) {
    state_->Flush();
    state_->file = file;
    state_->dirty = false;
    // Emptied before loading, so every early return below leaves a usable empty schedule.
    state_->schedule = {};
    std::error_code ec;
    // On error file_size returns the largest value, so without the ec test an absent file would
    // count as oversized.
    if (std::filesystem::file_size(file, ec) > NotificationSchedule::MAX_TEXT_BYTES && !ec) {
        Log::Warn("Notification schedule " + file.string() + " ignored: larger than any schedule of the game");
        Files::SetAside(file);
        return false;
    }
    auto text = Files::ReadAllText(file);
    if (!text) {
        // Absent is normal: the path is kept and the first change creates the file.
        if (!Files::Exists(file)) return true;
        // Unreadable (no permission, a pipe, a folder): kept aside like a broken one, never written
        // over; where it cannot be moved, the schedule lives in memory.
        if (!Files::SetAside(file)) state_->file.clear();
        return false;
    }
    auto loaded = NotificationSchedule::FromJson(*text, file.string());
    if (!loaded) {
        // Kept for whoever wants to look; the game starts a fresh schedule.
        Files::SetAside(file);
        return false;
    }
    state_->schedule = std::move(*loaded);
    return true;
}

const std::filesystem::path& DesktopNotifications::filePath() const { return state_->file; }

void DesktopNotifications::Changed() {
    state_->dirty = true;
    if (state_->file.empty()) return;
    State* s = state_.get();
    // The lambda holds a raw pointer because a captured shared_ptr would keep the owner from ever
    // expiring; the destructor flushes what is left.
    DeferredWrites::Request(state_, [s] { s->Flush(); });
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    state_->schedule.RegisterChannel(channel);
    Changed();
}

void DesktopNotifications::Schedule(const LocalNotification& notification, std::string_view channelId, int id) {
    // A call that changes nothing causes no write.
    if (state_->schedule.Schedule(notification, channelId, id)) Changed();
}

void DesktopNotifications::Cancel(int id) {
    if (state_->schedule.Cancel(id)) Changed();
}

void DesktopNotifications::CancelAll() {
    if (state_->schedule.CancelAll()) Changed();
}

std::vector<ScheduledNotification> DesktopNotifications::Pending() const { return state_->schedule.pending(); }

std::vector<NotificationChannel> DesktopNotifications::Channels() const { return state_->schedule.channels(); }

bool DesktopNotifications::Flush() { return state_->Flush(); }

}  // namespace engine
