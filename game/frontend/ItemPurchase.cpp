/*
 * Describes a store offer and converts its item to and from text. Name holds the only spelling of
 * each item; FromName searches through it and Describe writes with it. A new item must be added
 * both to the switch and to the list in FromName.
 */
#include "game/frontend/ItemPurchase.h"

#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

std::string_view ItemPurchase::Name(Item item) {
    switch (item) {
        case Item::BOMB: return "Bomb";
        case Item::HEART: return "Heart";
        case Item::TORNADO: return "Tornado";
        case Item::ALL: return "All";
    }
    return "";
}

std::optional<ItemPurchase::Item> ItemPurchase::FromName(std::string_view name) {
    for (Item item : {Item::BOMB, Item::HEART, Item::TORNADO, Item::ALL}) {
        const std::string_view known = Name(item);
        // Equal lengths keep the index below valid for both strings, and prefixes such as "Bom"
        // are refused.
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(known[i]));
        if (same) return item;
    }
    return std::nullopt;
}

void ItemPurchase::Describe(nlohmann::json& out) const {
    out["item"] = std::string(Name(item));
    out["amount"] = amount;
    out["price"] = price;
}
