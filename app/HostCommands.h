#pragma once
// The host-SDK side of automation. With `--host android` the game runs its Android bridge against
// a scripted activity (engine::ScriptedAndroidHost) on a simulated device whose network a script
// can switch off. The driver commands:
//   host       {"data":TEXT}            delivers TEXT to the receiver "PelReceive" as the host would
//   host_log                            the host requests since the last call
//   host_flag  {"name":N,"value":B}     the answer of flag query N (getVideoFlag, ...), or "network"
namespace vextor {

class Driver;

class HostCommands {
public:
    // Installs the scripted host and the Android bridge over it (before the first scene).
    static void UseScriptedAndroidHost();
    static bool UsesScriptedAndroidHost();
    static void Install(Driver& driver);
};

}  // namespace vextor
