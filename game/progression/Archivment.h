#pragma once
// One achievement as the achievements list describes it.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>

struct Archivment {
    std::string displayName;
    std::string description;
    std::string ID;
    bool unlock = false;
};
