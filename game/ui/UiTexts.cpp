#include "game/ui/UiTexts.h"

#include <filesystem>
#include <optional>

#include "engine/store/Paths.h"

std::string UiTexts::Get(std::string_view id, const UiLayout::Vars& vars) {
    // Read again only when the game's data comes from elsewhere (a test's copy of the assets).
    static std::optional<UiLayout> table;
    static std::filesystem::path readFrom;
    const std::filesystem::path assets = engine::Paths::AssetsFolder();
    if (!table || readFrom != assets) {
        table = UiLayout::LoadTexts();
        readFrom = assets;
    }
    return table->Text(id, vars);
}
