#pragma once
// A one-line message panel: Show(text) puts the text up, Hide() takes the panel away. With
// `hideAfter` set, the panel also takes itself away that many seconds of game time after the
// latest Show, so a message never outstays its moment.
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PopUpDialogueText : public engine::Behaviour {
public:
    // The message line that started most recently.
    static inline PopUpDialogueText* instance = nullptr;

    engine::Text* dialogue = nullptr;
    engine::GameObject* background = nullptr;
    float hideAfter = 0.0f;  // seconds; 0: stays until Hide

    void Show(const std::string& text);
    void Hide();

    // When it starts: becomes the instance and hides the panel.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine HideLater();
};
