#pragma once
// One row of the skin table: which value a skin dresses and how.
#include <cstdint>
#include <string>

class SkinCube {
public:
    std::string nameCube;
    std::string description;  // unlock note; empty for a skin that can be bought
    std::int32_t price = 0;
    std::string cube;  // material resource "Skins/<cube>" and the stored key of ownership
    std::int32_t valueCube = 0;
    std::int32_t type = 0;  // 0: base mesh wears the material; otherwise the alternative mesh index
};
