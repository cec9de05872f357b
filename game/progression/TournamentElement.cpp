/*
 * Puts the given text into the panel's description, if one is bound.
 */
#include "game/progression/TournamentElement.h"

#include "engine/ui/Text.h"

void TournamentElement::Show(const std::string& text) {
    if (description) description->text = text;
}
