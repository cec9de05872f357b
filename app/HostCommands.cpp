/*
 * Lets a driver script play the Android side of the game: it pushes messages in, reads back what
 * the game asked for, and sets the answers the game gets. UseScriptedAndroidHost puts the scripted
 * host, the simulated device and the Android bridge in place and keeps pointers to the first two,
 * which the log and flag handlers use later. Without that call those two handlers refuse, while
 * message delivery needs just a live receiver object.
 */
#include "app/HostCommands.h"

#include <memory>

#include "app/Driver.h"
#include "app/DriverError.h"
#include "engine/core/GameObject.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/ScriptedAndroidHost.h"
#include "engine/services/Services.h"
#include "game/host/K4SDKCallback.h"
#include "game/host/K4SDKInterface.h"
#include "game/host/SDKInterfaceAndroid.h"

namespace vextor {
namespace {

using nlohmann::json;

// The desktop as it is, but for a network a script switches.
class ScriptedDevice : public engine::DesktopApplication {
public:
    engine::NetworkReachability internetReachability() const override {
        return reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                         : engine::NetworkReachability::NotReachable;
    }
    bool reachable = true;
};

// Borrowed pointers: the objects themselves are handed to Services. Both are set in
// UseScriptedAndroidHost, so a non-null g_host in a handler means g_device is set too.
engine::ScriptedAndroidHost* g_host = nullptr;
ScriptedDevice* g_device = nullptr;

// The names host_flag accepts besides "network". The error text in HostFlag repeats them, so a new
// name belongs in both places.
const char* const FLAG_QUERIES[] = {"getBigNativeFlag", "getIntersFlag", "getVideoFlag", "isSupportExit",
                                    "getNativeIntersFlag"};

engine::ScriptedAndroidHost& ScriptedHost() {
    if (!g_host) throw DriverError("no scripted host: start with --host android");
    return *g_host;
}

json Host(Driver&, const DriverRequest& r) {
    const std::string data = r.String("data");
    // The host reaches the receiver by its object's name; before it exists a message is lost.
    engine::GameObject* receiver = engine::GameObject::Find(K4SDKCallback::OBJECT_NAME);
    K4SDKCallback* callback = receiver ? receiver->GetComponent<K4SDKCallback>() : nullptr;
    if (!callback)
        throw DriverError("no host receiver \"" + std::string(K4SDKCallback::OBJECT_NAME) +
                          "\" yet (the SDK manager makes it): the message would be lost");
    // A message the receiver refuses is still delivered: the refusal is the game's answer to the host.
    return {{"accepted", callback->recieveMessageFromAndroid(data)}};
}

json HostLog(Driver&, const DriverRequest&) {
    json requests = json::array();
    for (const engine::ScriptedAndroidHost::Request& q : ScriptedHost().TakeRequests()) {
        if (q.query)
            requests.push_back({{"query", q.method}});
        else
            requests.push_back({{"code", q.code}, {"msg", q.text}});
    }
    return {{"requests", std::move(requests)}};
}

// Host, name and value are all checked before anything changes. For example, name "getVideoFlag"
// with value true matches the third entry of FLAG_QUERIES and becomes that query's answer, while
// "network" with false makes the device report NotReachable.
json HostFlag(Driver&, const DriverRequest& r) {
    engine::ScriptedAndroidHost& host = ScriptedHost();
    const std::string name = r.String("name");
    const json& value = r.Value("value");
    if (!value.is_boolean()) throw DriverError("field \"value\" must be true or false");
    if (name == "network") {
        // g_device needs no null check here, because ScriptedHost() above has already thrown if
        // the setup never ran.
        g_device->reachable = value.get<bool>();
        return nullptr;
    }
    for (const char* query : FLAG_QUERIES) {
        if (name == query) {
            host.SetAnswer(name, value.get<bool>());
            return nullptr;
        }
    }
    throw DriverError("unknown flag \"" + name +
                      "\" (getBigNativeFlag, getIntersFlag, getVideoFlag, isSupportExit, getNativeIntersFlag, network)");
}

}  // namespace

void HostCommands::UseScriptedAndroidHost() {
    g_host = &engine::Services::Use(std::make_unique<engine::ScriptedAndroidHost>());
    auto device = std::make_unique<ScriptedDevice>();
    // Taken before the move below, which leaves the local pointer empty.
    g_device = device.get();
    engine::Services::SetApplication(std::move(device));
    K4SDKInterface::Replace(std::make_unique<SDKInterfaceAndroid>());
}

bool HostCommands::UsesScriptedAndroidHost() { return g_host != nullptr; }

void HostCommands::Install(Driver& driver) {
    driver.Add("host", Host);
    driver.Add("host_log", HostLog);
    driver.Add("host_flag", HostFlag);
}

}  // namespace vextor
