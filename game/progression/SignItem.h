#pragma once
// One day tile of the sign-in panel: lit ("Get" shown) for the days already claimed in this cycle
// and for the day a claim is open for now. Beyond that, each tile shows which of three days it is:
// claimed (a green face and its "Claimed" stamp), open today (a gold face and its "Today" ribbon) or
// still to come (a plain face, greyed as a button that cannot be pressed), so a player sees at a
// glance what is taken, what waits and what comes.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class SignItem : public engine::Behaviour {
public:
    enum class Look { Claimed, Today, Later };

    static inline const engine::Color CLAIMED_FACE = engine::Color::Hex(0xD5ECDB);
    static inline const engine::Color TODAY_FACE = engine::Color::Hex(0xFFD45C);
    static inline const engine::Color LATER_FACE = engine::Color::Hex(0xE8EDF7);

    int Index = 1;  // day of the cycle, 1 to 7
    // Set by the scene; each may be missing.
    engine::Image* face = nullptr;             // the tile's picture, coloured by its look
    engine::GameObject* objClaimed = nullptr;  // shown on a claimed day
    engine::GameObject* objToday = nullptr;    // shown on the day open now

    bool isLit() const;
    Look look() const { return look_; }

    // When the tile is created: finds its button and its child "Get".
    void Awake() override;
    // Each time it is shown: lit or not, and its look, from the stored claim count.
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

private:
    void ShowSign();
    void HidenSign();
    void ShowLook();
    engine::Button* btn = nullptr;
    engine::GameObject* objGet = nullptr;
    Look look_ = Look::Later;
};
