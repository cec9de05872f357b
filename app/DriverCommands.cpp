/*
 * Defines handlers for the driver's commands and enters them in its table by name. A handler reads
 * its fields from the request, acts on the loop's runtime or on the engine's static services, and
 * answers the fields to add, or null when there are none; it refuses by throwing DriverError.
 * Touch and key only queue input, while advance and frames run the loop, so a client queues input
 * first and then asks for frames. Of the handlers defined here, only the log command remembers its
 * place between calls.
 */
#include "app/DriverCommands.h"

// Sections: frames and time · scenes and objects · input · prefs · clock and diagnostics ·
// not yet available · the table.
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Driver.h"
#include "app/DriverError.h"
#include "app/HeadlessLoop.h"
#include "app/HostCommands.h"
#include "app/ObjectInspector.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

namespace vextor {
namespace {

using nlohmann::json;

// The runtime belongs to the driver's loop; handlers fetch it on each call and keep no reference.
engine::Runtime& RuntimeOf(Driver& d) { return d.loop().runtime(); }

// Seconds with nine decimals: a frame count times 1/60 reads as 0.1, not 0.09999999999999999.
double Seconds(double s) { return std::round(s * 1e9) / 1e9; }

// Shared by advance and frames. It must be called after the loop has run, because it reports the
// time actually reached, which can fall short of what was asked when the run is stopped.
json TimeAnswer(Driver& d) {
    const engine::TimeState& t = RuntimeOf(d).time;
    // Mind the names: the answer's "time" is the runtime's realtime, and its "gameTime" is the
    // field called time.
    json answer = {{"time", Seconds(t.realtime)}, {"gameTime", Seconds(t.time)}, {"frame", t.frameCount}};
    // Cut short by SIGTERM or SIGINT: the frames run so far stand, and the session ends after this answer.
    if (d.loop().stopRequested()) answer["stopped"] = true;
    return answer;
}

// [SECTION] frames and time

json Advance(Driver& d, const DriverRequest& r) {
    // Checked before the loop is touched, so a refused request leaves the time where it was. Zero
    // is allowed. The cast in the message only drops the six decimals that to_string would print
    // for a double.
    double seconds = r.Number("seconds");
    if (seconds < 0.0 || seconds > DriverCommands::MAX_ADVANCE_SECONDS)
        throw DriverError("field \"seconds\" must be from 0 to " + std::to_string(static_cast<int>(DriverCommands::MAX_ADVANCE_SECONDS)));
    d.loop().Advance(seconds);
    return TimeAnswer(d);
}

json Frames(Driver& d, const DriverRequest& r) {
    // The argument is evaluated before Frames is entered, so a count that is refused runs no
    // frame.
    d.loop().Frames(r.Integer("count", 0, DriverCommands::MAX_FRAMES));
    return TimeAnswer(d);
}

// [SECTION] scenes and objects

json Scene(Driver& d, const DriverRequest&) { return {{"scene", RuntimeOf(d).activeScene()}}; }

// Looks the name up before loading, so that a misspelt scene is refused with the list of known
// names and the current scene stays.
json Load(Driver& d, const DriverRequest& r) {
    std::string name = r.String("scene");
    if (!RuntimeOf(d).HasScene(name)) {
        std::string names;
        for (const std::string& n : RuntimeOf(d).SceneNames()) names += (names.empty() ? "" : ", ") + n;
        throw DriverError("no scene named \"" + name + "\" (scenes: " + names + ")");
    }
    RuntimeOf(d).LoadScene(name);
    return nullptr;
}

// Wants exactly one of "path" and "name". Each branch throws when it finds nothing, so `object` is
// not null by the time it is described.
json Find(Driver& d, const DriverRequest& r) {
    std::optional<std::string> path = r.OptionalString("path");
    std::optional<std::string> name = r.OptionalString("name");
    if (path && name) throw DriverError("give \"path\" or \"name\", not both");
    engine::GameObject* object = nullptr;
    if (path) {
        object = RuntimeOf(d).FindByPath(*path);
        if (!object) throw DriverError("no object at path \"" + *path + "\"");
    } else if (name) {
        object = ObjectInspector::FindByName(RuntimeOf(d), *name);
        if (!object) throw DriverError("no object named \"" + *name + "\"");
    } else {
        throw DriverError("missing field \"path\" or \"name\"");
    }
    return {{"object", ObjectInspector::Describe(*object)}};
}

json Tree(Driver& d, const DriverRequest&) { return {{"roots", ObjectInspector::Tree(RuntimeOf(d))}}; }

// No match gives an empty array and not a refusal, unlike find, so a client can use it to count
// objects down to zero.
json Objects(Driver&, const DriverRequest& r) {
    std::string tag = r.String("tag");
    json list = json::array();
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(tag)) list.push_back(ObjectInspector::Describe(*o));
    return {{"objects", std::move(list)}};
}

// The coordinates are read before the camera is looked up, so a malformed request is reported as
// such even in a scene without a main camera.
json WorldToScreen(Driver&, const DriverRequest& r) {
    engine::Vector3 world(r.Float("x"), r.Float("y"), r.Float("z"));
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw DriverError("no main camera (an active object tagged MainCamera with an enabled Camera)");
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    // JSON has no infinity: the answer would read as nulls.
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z))
        throw DriverError("the point lies too far away to project");
    return {{"x", ObjectInspector::Readable(s.x)}, {"y", ObjectInspector::Readable(s.y)}, {"z", ObjectInspector::Readable(s.z)}};
}

// [SECTION] input

json Touch(Driver&, const DriverRequest& r) {
    // Each request queues one phase of one finger, so a tap takes a "began" and an "ended"
    // request. The null answer says that the touch was queued, not that the game has handled it.
    std::string phaseName = r.String("phase");
    auto phase = engine::Input::PhaseFromName(phaseName);
    if (!phase) throw DriverError("unknown phase \"" + phaseName + "\" (began, moved, stationary, ended, canceled)");
    engine::Touch touch;
    touch.phase = *phase;
    touch.position = {r.Float("x"), r.Float("y")};
    // A client with a single finger can leave the field out and gets finger 0. Fingers that are
    // down together need different numbers, from 0 to 31.
    touch.fingerId = static_cast<int>(r.OptionalInteger("finger", 0, 31).value_or(0));
    engine::Input::QueueTouch(touch);
    return nullptr;
}

// Like a touch, the key is only queued here; an unknown name is refused before anything reaches
// the queue.
json Key(Driver&, const DriverRequest& r) {
    std::string name = r.String("key");
    auto key = engine::Input::KeyFromName(name);
    if (!key) throw DriverError("unknown key \"" + name + "\" (A, S, D, P, Space, Escape, Home, F11)");
    engine::Input::QueueKey(*key);
    return nullptr;
}

// Presses the control directly and not through a touch, so no screen position is involved. To test
// what a player's finger would hit, send touches instead.
json Click(Driver& d, const DriverRequest& r) {
    std::string path = r.String("path");
    engine::GameObject* object = RuntimeOf(d).FindByPath(path);
    if (!object) throw DriverError("no object at path \"" + path + "\"");
    // The Button is asked for first, so it is the one pressed on an object that also carries
    // another Selectable; any other Selectable serves when there is no Button.
    engine::Selectable* control = object->GetComponent<engine::Button>();
    if (!control) control = object->GetComponent<engine::Selectable>();
    if (!control) throw DriverError("no button at path \"" + path + "\"");
    if (!control->Click()) throw DriverError("the button at \"" + path + "\" is inactive or not interactable");
    return nullptr;
}

// [SECTION] prefs

enum class PrefType { Int, Float, String };

// Throws for any other word, so the switches in PrefsGet and PrefsSet only meet the three listed
// types.
PrefType TypeOf(const DriverRequest& r) {
    std::string type = r.String("type");
    if (type == "int") return PrefType::Int;
    if (type == "float") return PrefType::Float;
    if (type == "string") return PrefType::String;
    throw DriverError("field \"type\" must be \"int\", \"float\" or \"string\"");
}

// Called before TypeOf in both prefs commands, so an empty key is reported ahead of a bad type.
std::string KeyOf(const DriverRequest& r) {
    std::string key = r.String("key");
    if (key.empty()) throw DriverError("field \"key\" must not be empty");
    return key;
}

json PrefsGet(Driver&, const DriverRequest& r) {
    std::string key = KeyOf(r);
    PrefType type = TypeOf(r);
    // The store answers the default both for an absent key and for one of another type; asking
    // with two different defaults tells a stored value from a default.
    switch (type) {
        case PrefType::Int: {
            // An absent key gives a = 0 and b = 1, hence "present" false with the value 0. A
            // stored 7 gives 7 twice, and even a stored 1, equal to one of the defaults, gives 1
            // twice and counts as present.
            int a = engine::Prefs::GetInt(key, 0), b = engine::Prefs::GetInt(key, 1);
            return {{"value", a}, {"present", a == b}};
        }
        case PrefType::Float: {
            float a = engine::Prefs::GetFloat(key, 0.0f), b = engine::Prefs::GetFloat(key, 1.0f);
            // NaN is not equal to itself, so a stored NaN would look absent by a == b alone.
            // Neither default is NaN, so two NaN answers can only come from the store.
            return {{"value", ObjectInspector::Readable(a)}, {"present", a == b || (std::isnan(a) && std::isnan(b))}};
        }
        case PrefType::String: {
            std::string a = engine::Prefs::GetString(key, ""), b = engine::Prefs::GetString(key, "-");
            return {{"value", a}, {"present", a == b}};
        }
    }
    // Every type has returned above; this only closes the path after the switch.
    return nullptr;
}

json PrefsSet(Driver&, const DriverRequest& r) {
    std::string key = KeyOf(r);
    PrefType type = TypeOf(r);
    switch (type) {
        // The bounds are exactly those of int, so the cast cannot change the number. The value is
        // read before SetInt is entered, so a refused one leaves the key untouched.
        case PrefType::Int: engine::Prefs::SetInt(key, static_cast<int>(r.Integer("value", INT_MIN, INT_MAX))); break;
        case PrefType::Float: engine::Prefs::SetFloat(key, r.Float("value")); break;
        case PrefType::String: engine::Prefs::SetString(key, r.String("value")); break;
    }
    // The value is in the store either way (the game sees it and the next save retries), but the
    // client must learn that it did not reach the disk.
    if (!engine::Prefs::Save())
        throw DriverError("the value is set but could not be saved: " + engine::Prefs::SaveError());
    return nullptr;
}

// [SECTION] clock and diagnostics

json ClockCommand(Driver&, const DriverRequest& r) {
    // Without "now" the command only reads the clock. With it, the text is parsed first, so a
    // malformed date leaves the clock as it was, and the answer below is read back from the clock
    // instead of echoing the request.
    if (std::optional<std::string> text = r.OptionalString("now")) {
        auto now = engine::DateTime::Parse(*text);
        if (!now) throw DriverError("field \"now\" must be a date and time like 2026-03-06T12:00:00");
        engine::Clock::Set(*now);
    }
    return {{"now", engine::Clock::Now().ToString()}};
}

// The switch has no default, so compilers that check enums can warn when a new level lacks a name
// here. The last return covers a value outside the enum.
const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warn: return "warn";
        case engine::LogLevel::Error: return "error";
    }
    return "info";
}

// Keeps its place in the log between calls.
struct LogSince {
    // The sequence number to go on from. At 0, the first call reports what the ring still holds
    // from the start of the log.
    std::uint64_t next = 0;
    json operator()(Driver&, const DriverRequest&) {
        json lines = json::array();
        std::vector<engine::LogLine> since = engine::Log::Since(next);
        // Starts as null and becomes an object with the first field set. If `next` is 10 and the
        // oldest line still held is 25, "dropped" is 15; when nothing was missed the field is left
        // out.
        json answer;
        // The ring holds a bounded number of lines; the client learns how many it missed.
        if (!since.empty() && since.front().sequence > next) answer["dropped"] = since.front().sequence - next;
        for (const engine::LogLine& line : since) lines.push_back({{"level", LevelName(line.level)}, {"text", line.text}});
        // Taken from the log and not from the last line in `since`, which may be empty.
        next = engine::Log::NextSequence();
        answer["lines"] = std::move(lines);
        return answer;
    }
};

json Sounds(Driver&, const DriverRequest&) {
    engine::RecordingAudioOutput* recording = engine::Audio::Recording();
    // Refused instead of answered with an empty list, which a client would read as silence.
    if (!recording) throw DriverError("sounds are not recorded by this audio output");
    json played = json::array();
    for (const engine::PlayedSound& s : recording->TakePlayed())
        played.push_back({{"clip", s.clip},
                          {"volume", ObjectInspector::Readable(s.volume)},
                          {"time", Seconds(s.time)},
                          {"loop", s.loop},
                          {"pitch", ObjectInspector::Readable(s.pitch)}});
    return {{"played", std::move(played)}};
}

// The session ends either way; the answer says whether what the game holds reached the disk.
json Quit(Driver& d, const DriverRequest&) {
    // Must come before the save: a failed save throws, and a Stop placed after it would be
    // skipped, leaving the driver reading on.
    d.Stop();
    if (!engine::Prefs::Save()) throw DriverError("the game's data could not be saved: " + engine::Prefs::SaveError());
    return nullptr;
}

// [SECTION] not yet available

Driver::Handler Unavailable(std::string why) {
    // Captures its own copy of the text, because the handler lives on in the table after this call
    // has returned.
    return [why](Driver&, const DriverRequest&) -> json { throw DriverError(why); };
}

}  // namespace

// [SECTION] the table

void DriverCommands::Install(Driver& driver) {
    // Add replaces a name that is already in the table, so the order of these calls decides which
    // handler stays when a name comes twice.
    driver.Add("advance", Advance);
    driver.Add("frames", Frames);
    driver.Add("scene", Scene);
    driver.Add("load", Load);
    driver.Add("find", Find);
    driver.Add("tree", Tree);
    driver.Add("objects", Objects);
    driver.Add("world_to_screen", WorldToScreen);
    driver.Add("touch", Touch);
    driver.Add("key", Key);
    driver.Add("click", Click);
    driver.Add("prefs_get", PrefsGet);
    driver.Add("prefs_set", PrefsSet);
    driver.Add("clock", ClockCommand);
    // The table's handler holds this object by value, so the place in the log lasts as long as the
    // entry. Installing the commands again starts over from 0.
    driver.Add("log", LogSince{});
    driver.Add("sounds", Sounds);
    driver.Add("quit", Quit);
    HostCommands::Install(driver);
    // These names get an entry so that a client is told why they do not work here. A layer that
    // can serve them may Add its own handler afterwards, which replaces this one.
    driver.Add("screenshot", Unavailable("window mode only"));
    driver.Add("window", Unavailable("window mode only"));
}

}  // namespace vextor
