// A screen's layout file, as a modded or damaged assets folder may hold it: every block built.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UI.h"
#include "game/ui/UiLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    // is_object() is false for it, so the loop is skipped, while UiLayout::Parse still receives
    // the same raw text.
    const nlohmann::json blocks = nlohmann::json::parse(text, nullptr, false);
    {
        // Each input gets its own runtime. The inner scope destroys it before Log::Clear, so lines
        // logged during teardown are cleared as well and nothing logged carries over to the next
        // input.
        engine::Runtime runtime;
        engine::GameObject& canvas = engine::UI::CreateCanvas("Canvas");
        const UiLayout layout = UiLayout::Parse(text, R"({"go": "{n}"})", R"({"dark": "#26304A"})", "ui/Fuzz.json");
        if (blocks.is_object())
            for (auto it = blocks.begin(); it != blocks.end(); ++it) {
                layout.Build(it.key(), canvas, {{"n", "1"}}, {"each"});
                layout.BuildInto(it.key(), canvas);
                (void)layout.Number(it.key(), "top", 0.0f);
            }
        (void)layout.NeedObject(canvas, "A/B/C");
    }
    engine::Log::Clear();
    return 0;
}
