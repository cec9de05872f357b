#pragma once
// The tournament panel: the offer, the time left or the result, with its buttons. The tournament
// manager fills it and binds its buttons.
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class TournamentElement : public engine::Behaviour {
public:
    engine::Text* description = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* finishButton = nullptr;

    void Show(const std::string& text);
};
