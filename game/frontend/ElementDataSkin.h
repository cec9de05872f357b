#pragma once
// One row of the skin gallery: the labels and the buy button the gallery fills for its skin.
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ElementDataSkin : public engine::Behaviour {
public:
    engine::Text* nameCube = nullptr;
    engine::Text* description = nullptr;
    engine::Text* coins = nullptr;
    engine::Button* buyButton = nullptr;
    engine::GameObject* preview = nullptr;  // the row's swatch in the skin's look, when the scene gives one

    // The purchase flourish: the preview pops back to its size.
    void BuySkin();
};
