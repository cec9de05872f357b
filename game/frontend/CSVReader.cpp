/*
 * Hands out one shared reader whose Read returns an empty list.
 */
#include "game/frontend/CSVReader.h"

CSVReader& CSVReader::Instance() {
    static CSVReader reader;
    return reader;
}

std::vector<SkinCube> CSVReader::Read() const { return {}; }
