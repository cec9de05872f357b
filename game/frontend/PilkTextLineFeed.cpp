/*
 * Rewrites the label's text in place, once at start, so text assigned later is not converted.
 */
#include "game/frontend/PilkTextLineFeed.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void PilkTextLineFeed::Start() {
    myText = gameObject().GetComponent<engine::Text>();
    if (!myText) return;
    std::string& text = myText->text;
    // Two characters become one, so the search resumes just past the break it wrote.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
}
