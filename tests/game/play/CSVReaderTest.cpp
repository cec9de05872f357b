// The skin table reader on awkward text, and the table the game ships.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Resources.h"
#include "game/play/CSVReader.h"

namespace {

const std::string HEADER = "nameCube,description,price,cube,valueCube,type";

struct Row {
    std::string name, description;
    int price;
    std::string cube;
    int value, type;
};

void ExpectRows(const std::string& text, const std::vector<Row>& expected) {
    const std::vector<SkinCube> rows = CSVReader(text).Read();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].nameCube, expected[i].name);
        EXPECT_EQ(rows[i].description, expected[i].description);
        EXPECT_EQ(rows[i].price, expected[i].price);
        EXPECT_EQ(rows[i].cube, expected[i].cube);
        EXPECT_EQ(rows[i].valueCube, expected[i].value);
        EXPECT_EQ(rows[i].type, expected[i].type);
    }
}

}  // namespace

TEST(CSVReaderTable, AwkwardTexts) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Row> rows;
    };
    const std::vector<Case> cases = {
        {"only a header", HEADER, {}},
        {"nothing at all", "", {}},
        {"LF", HEADER + "\nSushi,,500,sushi,2,0\nJelly,,900,jelly,4,0\n",
         {{"Sushi", "", 500, "sushi", 2, 0}, {"Jelly", "", 900, "jelly", 4, 0}}},
        {"CR only", HEADER + "\rSushi,,500,sushi,2,0\rJelly,,900,jelly,4,0",
         {{"Sushi", "", 500, "sushi", 2, 0}, {"Jelly", "", 900, "jelly", 4, 0}}},
        {"LF CR", HEADER + "\n\rSushi,,500,sushi,2,0\n\rJelly,,900,jelly,4,0\n\r",
         {{"Sushi", "", 500, "sushi", 2, 0}, {"Jelly", "", 900, "jelly", 4, 0}}},
        {"CR LF with a blank line between", HEADER + "\r\nSushi,,500,sushi,2,0\r\n\r\nJelly,,900,jelly,4,0\r\n",
         {{"Sushi", "", 500, "sushi", 2, 0}, {"Jelly", "", 900, "jelly", 4, 0}}},
        {"a line starting with a comma is skipped", HEADER + "\n,note,1,x,2,0\nSushi,,500,sushi,2,0",
         {{"Sushi", "", 500, "sushi", 2, 0}}},
        {"a quoted comma stays in its field, the quotes go",
         HEADER + "\nCheese,\"Reached 128, then it is yours\",0,cheese,8,0",
         {{"Cheese", "Reached 128, then it is yours", 0, "cheese", 8, 0}}},
        {"every leading and trailing quote goes, backslashes too",
         HEADER + "\n\"\"Sushi\"\",\"a \\\"fine\\\" one\",\"500\",su\\shi,2,0",
         {{"Sushi", "a \"fine\" one", 500, "sushi", 2, 0}}},
        {"a short row keeps its defaults", HEADER + "\nSushi,,500", {{"Sushi", "", 500, "", 0, 0}}},
        {"a long row's extra columns are ignored", HEADER + ",extra\nSushi,,500,sushi,2,0,surplus,more",
         {{"Sushi", "", 500, "sushi", 2, 0}}},
        {"a header of four fields reads four columns", "a,b,c,d\nSushi,,500,sushi,2,1",
         {{"Sushi", "", 500, "sushi", 0, 0}}},
        {"numbers with blanks and signs", HEADER + "\nSushi,, 500 ,sushi,+2,-1", {{"Sushi", "", 500, "sushi", 2, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRows(c.text, c.rows);
    }
}

TEST(CSVReaderTable, MalformedNumberKeepsItsDefaultAndIsLogged) {
    engine::Log::Clear();
    ExpectRows(HEADER + "\nSushi,,five hundred,sushi,2x,99999999999\nJelly,,900,jelly,4,0",
               {{"Sushi", "", 0, "sushi", 0, 0}, {"Jelly", "", 900, "jelly", 4, 0}});
    EXPECT_TRUE(engine::Log::Contains("five hundred"));
    EXPECT_TRUE(engine::Log::Contains("2x"));
    EXPECT_TRUE(engine::Log::Contains("99999999999"));
}

// The field rule is the regular expression's: a comma with an even number of quotes after it.
TEST(CSVReaderTable, FieldsSplitAsTheSeparatorExpressionSplits) {
    const std::regex separator(CSVReader::SPLIT_RE);
    for (const std::string line : {"", "a", "a,b", ",", "a,\"b,c\",d", "\"x,y\",\"z\"", "a\"b,c", "a,\"b,c", "\"\",\"\"",
                                   "p,\"q\"\"r,s\"\"t\",u", ",,\",\",,"}) {
        SCOPED_TRACE(line);
        std::vector<std::string> expected;
        std::sregex_token_iterator it(line.begin(), line.end(), separator, -1), end;
        for (; it != end; ++it) expected.push_back(*it);
        // The regular-expression iterator drops a trailing empty field.
        if (!line.empty() && line.back() == ',') expected.push_back("");
        EXPECT_EQ(CSVReader::SplitFields(line), expected);
    }
}

TEST(CSVReaderTable, LinesSplitAtEachSeparatorInOrder) {
    EXPECT_EQ(CSVReader::SplitLines("a\r\nb\n\rc\nd\re"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // "\r\n" first, then the lone CR: one empty line between.
    EXPECT_EQ(CSVReader::SplitLines("a\r\n\rb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(CSVReader::SplitLines("a\n\n"), (std::vector<std::string>{"a", "", ""}));
}

TEST(CSVReaderShipped, TheGamesSkinTable) {
    ASSERT_TRUE(engine::Resources::Locate(CSVReader::RESOURCE).has_value());
    engine::Log::Clear();
    const std::vector<SkinCube> rows = CSVReader::Instance().Read();
    EXPECT_FALSE(engine::Log::Contains("CSVReader"));
    std::set<std::string> names, keys;
    for (const SkinCube& row : rows) {
        SCOPED_TRACE(row.nameCube);
        names.insert(row.nameCube);
        EXPECT_TRUE(keys.insert(row.cube).second) << "one key per skin";
        EXPECT_GE(row.valueCube, 2);
        EXPECT_EQ(row.valueCube & (row.valueCube - 1), 0) << "a cube value";
        EXPECT_GE(row.type, 0);
        if (row.cube == "cheese") {
            EXPECT_EQ(row.description, "Reached 128 to unlock it !!");
        } else {
            EXPECT_EQ(row.description, "") << "for sale";
            EXPECT_GT(row.price, 0);
        }
    }
    for (const char* name : {"Cheese", "Sushi", "Cookie", "Color", "Jelly", "Puzzle"}) EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(keys.count("cheese"), 1u);
}
