/*
 * Holds the registered channels and the pending notifications, and converts both to and from JSON.
 * Two rules are kept throughout: one entry per id in each list, and no notification accepted for
 * an unregistered channel. Loading rebuilds a schedule through the same RegisterChannel and
 * Schedule calls that live requests use, so the rules hold for saved data too. It is all or
 * nothing: the first bad entry rejects the whole text.
 */
#include "engine/services/NotificationSchedule.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

// A channel with a known id is overwritten where it stands, so the order of the list is kept and
// notifications naming it stay valid.
void NotificationSchedule::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
}

bool NotificationSchedule::Schedule(const LocalNotification& notification, std::string_view channelId, int id) {
    // Tested before anything is touched, so a refused request leaves an earlier notification with
    // the same id pending.
    bool known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
    if (!known) {
        Log::Warn("Notification " + std::to_string(id) + " dropped: no channel \"" + std::string(channelId) +
                  "\" is registered");
        return false;
    }
    // Removes an earlier notification with this id, and the new one goes to the end: with ids 1
    // and 2 pending, scheduling 1 again gives 2, 1.
    Cancel(id);
    pending_.push_back({id, std::string(channelId), notification});
    return true;
}

bool NotificationSchedule::Cancel(int id) {
    // True when something was removed, which tells the caller whether there is a change to save.
    return std::erase_if(pending_, [id](const auto& p) { return p.id == id; }) > 0;
}

bool NotificationSchedule::CancelAll() {
    // Has to be read before the clear, after which the list is empty in any case.
    bool any = !pending_.empty();
    pending_.clear();
    return any;
}

std::string NotificationSchedule::ToJson() const {
    // Made an array explicitly, because a default json value is null: an empty list would be
    // written as null and FromJson would refuse it.
    json channels = json::array();
    for (const auto& c : channels_)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance},
                            {"canBypassDnd", c.canBypassDnd},
                            {"canShowBadge", c.canShowBadge},
                            {"enableLights", c.enableLights},
                            {"enableVibration", c.enableVibration},
                            {"vibrationPattern", c.vibrationPattern},
                            {"lockScreenVisibility", c.lockScreenVisibility}});
    json pending = json::array();
    for (const auto& p : pending_)
        pending.push_back({{"id", p.id},
                           {"channel", p.channel},
                           {"title", p.notification.title},
                           {"text", p.notification.text},
                           {"smallIcon", p.notification.smallIcon},
                           {"largeIcon", p.notification.largeIcon},
                           {"fireTime", p.notification.fireTime.ToString()}});
    // Replacement, not an exception: a title with broken UTF-8 must not cost the whole schedule.
    return json{{"channels", channels}, {"pending", pending}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

// Readers that leave `ok` false on a missing member or a wrong type.
struct Reader {
    // Once false it stays false, so a whole object can be read field by field and tested once at
    // the end.
    bool ok = true;

    std::string Text(const json& o, const char* key) {
        auto it = o.find(key);
        // The comma expression clears ok and then returns a placeholder, which the caller discards
        // when it sees ok.
        if (it == o.end() || !it->is_string()) return ok = false, std::string();
        return it->get<std::string>();
    }
    int Int(const json& o, const char* key) {
        auto it = o.find(key);
        // A number with a fraction part, even 3.0, is not an integer here and is refused.
        if (it == o.end() || !it->is_number_integer()) return ok = false, 0;
        auto v = it->get<std::int64_t>();
        // Compared in 64 bits before narrowing: 3000000000 is above INT32_MAX, so it is refused
        // instead of turning into another number.
        if (v < INT32_MIN || v > INT32_MAX) return ok = false, 0;
        return static_cast<int>(v);
    }
    bool Bool(const json& o, const char* key) {
        auto it = o.find(key);
        if (it == o.end() || !it->is_boolean()) return ok = false, false;
        return it->get<bool>();
    }
};

}  // namespace

std::optional<NotificationSchedule> NotificationSchedule::FromJson(std::string_view text, std::string_view origin) {
    // Logs the reason with the origin and yields the empty result, so each check below can fail in
    // one statement.
    auto fail = [&](const std::string& why) {
        Log::Warn("Notification schedule " + std::string(origin) + " ignored: " + why);
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > MAX_TEXT_BYTES) return fail("larger than " + std::to_string(MAX_TEXT_BYTES) + " bytes");
    // The last argument turns parse exceptions off; malformed text gives a discarded value, tested
    // next.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    // The order matters: each member is looked up by name after the document is known to be an
    // object that contains it.
    if (!doc.is_object() || !doc.contains("channels") || !doc["channels"].is_array() || !doc.contains("pending") ||
        !doc["pending"].is_array())
        return fail("not a schedule");
    // Both counts are checked before any entry is converted.
    if (doc["channels"].size() > MAX_CHANNELS || doc["pending"].size() > MAX_PENDING)
        return fail("more channels or notifications than a schedule of the game holds");

    NotificationSchedule schedule;
    Reader r;
    // Channels come first, because Schedule refuses a notification whose channel is not yet
    // registered.
    for (const json& c : doc["channels"]) {
        if (!c.is_object()) return fail("a channel is not an object");
        NotificationChannel ch;
        ch.id = r.Text(c, "id");
        ch.name = r.Text(c, "name");
        ch.description = r.Text(c, "description");
        ch.importance = r.Int(c, "importance");
        ch.canBypassDnd = r.Bool(c, "canBypassDnd");
        ch.canShowBadge = r.Bool(c, "canShowBadge");
        ch.enableLights = r.Bool(c, "enableLights");
        ch.enableVibration = r.Bool(c, "enableVibration");
        ch.lockScreenVisibility = r.Int(c, "lockScreenVisibility");
        auto vib = c.find("vibrationPattern");
        // The pattern must be present, though it may be an empty array.
        if (vib == c.end() || !vib->is_array()) return fail("a channel has no vibration pattern");
        for (const json& v : *vib) {
            if (!v.is_number_integer()) return fail("a vibration step is not a whole number");
            ch.vibrationPattern.push_back(v.get<std::int64_t>());
        }
        // One test covers all the Reader calls above, and it comes before the channel is
        // registered, so placeholders do not get into the schedule.
        if (!r.ok) return fail("a channel lacks a field or has one of another type");
        schedule.RegisterChannel(ch);
    }
    for (const json& p : doc["pending"]) {
        if (!p.is_object()) return fail("a notification is not an object");
        ScheduledNotification s;
        s.id = r.Int(p, "id");
        s.channel = r.Text(p, "channel");
        s.notification.title = r.Text(p, "title");
        s.notification.text = r.Text(p, "text");
        s.notification.smallIcon = r.Text(p, "smallIcon");
        s.notification.largeIcon = r.Text(p, "largeIcon");
        auto fire = DateTime::Parse(r.Text(p, "fireTime"));
        // Tested before fire, so a missing fireTime is reported as a missing field, whatever Parse
        // made of the placeholder.
        if (!r.ok) return fail("a notification lacks a field or has one of another type");
        if (!fire) return fail("a fire time is not a date and time");
        s.notification.fireTime = *fire;
        // Through the same rule as a live request, so a saved schedule cannot hold what a live
        // one never could (two under one identifier, an unknown channel).
        if (!schedule.Schedule(s.notification, s.channel, s.id)) return fail("a notification names an unknown channel");
    }
    return schedule;
}

}  // namespace engine
