#include "app/Bot.h"

#include <cstdio>

#include "app/CommandLine.h"

namespace vextor {

// Filled in by the bot work, which needs the game's scenes to play.
int Bot::Run(const CommandLine&) {
    std::fprintf(stderr, "vextor: the bot needs the game scenes, which are not in this build yet\n");
    return 1;
}

}  // namespace vextor
