/*
 * Turns the skin table's text into SkinCube rows. The constructor cuts the text into lines once,
 * and Read then splits, cleans and converts the fields of each line on every call. Columns are
 * recognised by position, not by header name. Bad numbers and missing trailing fields leave the
 * row's defaults in place, so one faulty cell does not drop the row.
 */
#include "game/play/CSVReader.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/Resources.h"

namespace {

// A decimal integer with optional surrounding blanks and sign; a malformed one keeps `out` and is logged.
void ParseInt(const std::string& field, std::int32_t& out, std::size_t line, const char* column) {
    std::size_t begin = 0, end = field.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(field[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(field[end - 1]))) --end;
    // std::from_chars accepts a minus sign but no plus, so a plus is skipped by hand.
    if (begin < end && field[begin] == '+') ++begin;
    std::int32_t value = 0;
    const char* first = field.data() + begin;
    const char* last = field.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Rejects a blank field, a value outside 32 bits, and leftover characters: "12a" parses as 12
    // but stops before the end.
    if (first == last || ec != std::errc() || ptr != last) {
        engine::Log::Warn(std::string("CSVReader: line ") + std::to_string(line) + ", " + column + " \"" + field +
                          "\" is not a whole number; it stays " + std::to_string(out));
        return;
    }
    out = value;
}

}  // namespace

CSVReader& CSVReader::Instance() {
    // The static is initialised once, so a failed load leaves the reader empty for the rest of the
    // run.
    static CSVReader reader([] {
        std::optional<std::string> text = engine::Resources::LoadText(RESOURCE, MAX_TABLE_BYTES);
        if (!text) {
            engine::Log::Error(std::string("CSVReader: the skin table ") + RESOURCE + " is missing or unusable; there are no skins");
            return std::string();
        }
        return std::move(*text);
    }());
    return reader;
}

// Members are initialised in declaration order: data must stay declared before lines, which is cut
// from it.
CSVReader::CSVReader(std::string text) : data(std::move(text)), lines(SplitLines(data)) {}

std::vector<std::string> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t width = 0;
        // Two different break characters in a row make one break, two equal ones make two.
        // "a\r\n\r\nb" gives "a", "" and "b", while "a\n\nb" gives the same three lines.
        if ((text[i] == '\r' || text[i] == '\n') && i + 1 < text.size() &&
            (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != text[i])
            width = 2;
        else if (text[i] == '\r' || text[i] == '\n')
            width = 1;
        if (width == 0) {
            ++i;
            continue;
        }
        out.emplace_back(text.substr(start, i - start));
        i += width;
        start = i;
    }
    // The remainder is added even when empty, so a final line break yields an empty last line,
    // which Read skips.
    out.emplace_back(text.substr(start));
    return out;
}

std::vector<std::string> CSVReader::SplitFields(std::string_view line) {
    // quotesAfter[i]: quote characters after position i.
    std::vector<std::size_t> quotesAfter(line.size() + 1, 0);
    // Filled from the end, so entry i + 1 holds the quotes to the right of position i. In
    // a,"b,c",d the commas have 2, 1 and 0 quotes after them; the odd one is kept, giving three
    // fields.
    for (std::size_t i = line.size(); i-- > 0;) quotesAfter[i] = quotesAfter[i + 1] + (line[i] == '"' ? 1 : 0);
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ',' || quotesAfter[i + 1] % 2 != 0) continue;
        out.emplace_back(line.substr(start, i - start));
        start = i + 1;
    }
    out.emplace_back(line.substr(start));
    return out;
}

// Trimming comes first, so a quote shielded by a backslash survives: "\"x" becomes "x with its
// leading quote.
std::string CSVReader::CleanField(std::string_view field) {
    std::size_t begin = 0, end = field.size();
    while (begin < end && field[begin] == TRIM_CHARS) ++begin;
    while (end > begin && field[end - 1] == TRIM_CHARS) --end;
    std::string out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        if (field[i] != '\\') out += field[i];
    return out;
}

std::vector<SkinCube> CSVReader::Read() const {
    std::vector<SkinCube> rows;
    if (lines.size() < 2) return rows;
    // The header limits the columns: further fields in a row are ignored.
    const std::size_t width = SplitFields(lines[0]).size();
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string> fields = SplitFields(lines[n]);
        // Tested before cleaning, so blank lines are skipped but a first field of two quotes still
        // makes a row with an empty name.
        if (fields.empty() || fields[0].empty()) continue;
        SkinCube row;
        for (std::size_t c = 0; c < width && c < fields.size(); ++c) {
            std::string value = CleanField(fields[c]);
            switch (c) {
                case 0: row.nameCube = std::move(value); break;
                case 1: row.description = std::move(value); break;
                // n counts from the header at 0, so n + 1 is the line number as a text editor
                // shows it.
                case 2: ParseInt(value, row.price, n + 1, "price"); break;
                case 3: row.cube = std::move(value); break;
                case 4: ParseInt(value, row.valueCube, n + 1, "valueCube"); break;
                case 5: ParseInt(value, row.type, n + 1, "type"); break;
                default: break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
