#pragma once
// One offer of the power-up store: what it sells, how many units of each stock it adds and what it
// costs. Placed on the offer's button; the button hands it to StoreManager::BuyItem.
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

class ItemPurchase : public engine::Behaviour {
public:
    enum class Item { BOMB = 0, HEART = 1, TORNADO = 2, ALL = 3 };

    Item item = Item::BOMB;
    std::int32_t amount = 0;
    std::int32_t price = 0;

    // "Bomb", "Heart", "Tornado", "All": the offer's part of its button name.
    static std::string_view Name(Item item);
    // The same names, any case; nothing for anything else.
    static std::optional<Item> FromName(std::string_view name);

    void Describe(nlohmann::json& out) const override;
};
