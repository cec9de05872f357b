#pragma once
// One row of the skin gallery: the labels, the preview picture and the buy button the gallery
// fills for its skin. Only references: the gallery does the filling.
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

class ElementDataSkin : public engine::Behaviour {
public:
    engine::Text* nameCube = nullptr;
    engine::Text* description = nullptr;
    engine::Text* coins = nullptr;
    engine::RawImage* image = nullptr;  // shows the row's live preview
    engine::Button* buyButton = nullptr;
};
