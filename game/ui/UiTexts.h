#pragma once
// The texts the player reads, by id, from the one table assets/ui/texts.json (a second language is
// a second table). For what the behaviours write while the game runs; the layouts name their ids
// themselves (UiLayout).
#include <string>
#include <string_view>

#include "game/ui/UiLayout.h"

class UiTexts {
public:
    // The text of `id`, "{var}"s replaced; the id itself (logged) when the table has none. The
    // table is read once per assets folder.
    static std::string Get(std::string_view id, const UiLayout::Vars& vars = {});
};
