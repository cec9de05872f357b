#pragma once
// The reader of the skin table "Skins/Skins": comma-separated lines, the first a header whose
// field count is the number of columns read. A comma inside double quotes belongs to its field;
// each field loses its surrounding quotes and every backslash. One shared reader, loaded on first
// use; Read() turns its lines into a new list of rows on every call.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/SkinCube.h"

class CSVReader {
public:
    static constexpr const char* RESOURCE = "Skins/Skins";
    // A skin table past this size is refused: each row becomes a gallery row with a preview camera.
    static constexpr std::size_t MAX_TABLE_BYTES = 64 * 1024;
    // A comma with an even number of double quotes after it on its line, as a regular expression;
    // SplitFields applies exactly this rule without the regular-expression engine.
    static constexpr const char* SPLIT_RE = R"re(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))re";
    static constexpr const char* LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    static constexpr char TRIM_CHARS = '"';

    // The shared reader of RESOURCE; without the resource (logged) it has no rows.
    static CSVReader& Instance();
    // A reader of the given table text.
    explicit CSVReader(std::string text);

    std::string data;
    std::vector<std::string> lines;

    std::vector<SkinCube> Read() const;

    // The text cut at every CR LF, LF CR, LF or CR, tried in that order at each place.
    static std::vector<std::string> SplitLines(std::string_view text);
    // The line cut at every comma outside double quotes; an empty line is one empty field.
    static std::vector<std::string> SplitFields(std::string_view line);
    // Leading and trailing quotes off, then every backslash out.
    static std::string CleanField(std::string_view field);
};
