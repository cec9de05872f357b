#pragma once
// One achievement as the achievements list describes it.
#include <string>

struct Archivment {
    std::string displayName;
    std::string description;
    std::string ID;
    bool unlock = false;
};
