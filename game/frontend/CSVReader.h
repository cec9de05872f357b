#pragma once
// The reader of the skin table. Filled in by the skin-gallery work; until then it yields no rows.
#include <vector>

#include "game/frontend/SkinCube.h"

class CSVReader {
public:
    static CSVReader& Instance();
    // A new list of the table's rows on every call.
    std::vector<SkinCube> Read() const;
};
