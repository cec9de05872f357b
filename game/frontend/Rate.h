#pragma once
// The rate-this-game dialog: star buttons colour the first `rate` stars; a rating of four or fewer
// arms the thank-you panel. Rating or declining both mean it is never offered again.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class Rate : public engine::Behaviour {
public:
    std::vector<engine::Image*> rateStars;
    engine::GameObject* rateThanks = nullptr;
    bool activeThanks = false;
    // The game's store page; empty while the game has none, and then nothing is opened.
    std::string storeUrl;

    void RateStar(int rate);
    void ButtonRate();
    void NotRate();

    // When it starts: every star black.
    void Start() override;
};
