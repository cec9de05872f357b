// One driver request line, as a client program could send it, answered by the driver with the real
// command table over the real scenes. Commands that run frames run at most two, so that an input
// asking for an hour of play is explored as quickly as any other.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/AppScenes.h"
#include "app/Driver.h"
#include "app/DriverCommands.h"
#include "app/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"

namespace {

struct Session {
    engine::Runtime runtime;
    vextor::HeadlessLoop loop{runtime, 60};
    vextor::Driver driver{loop};

    Session() {
        engine::Log::SetEcho(false);
        engine::Prefs::OpenInMemory();
        vextor::AppScenes::RegisterAll(runtime);
        runtime.LoadSceneNow("Empty");
        vextor::DriverCommands::Install(driver);
        const auto brief = [](const char* field) {
            return [field](vextor::Driver& d, const vextor::DriverRequest& r) -> nlohmann::json {
                (void)r.Number(field);
                d.loop().Frames(1);
                return nullptr;
            };
        };
        driver.Add("advance", brief("seconds"));
        driver.Add("frames", brief("count"));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session* session = new Session();
    session->driver.Answer(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Log::Clear();
    return 0;
}
