/*
 * Checks a typed number in steps: Verification copies it into ID and requires 18 characters,
 * Resolution sums the weighted digits, and Judge compares the last character with the one expected
 * for that sum. Every outcome goes through Show, which does nothing without an Output.
 */
#include "game/frontend/IdCard.h"
#include "game/ui/UiTexts.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

constexpr std::array<int, 17> WEIGHTS{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr std::array<char, 11> CHECK{'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};

// Characters, not bytes: a typed Chinese character is one character of the 18.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte character
    // adds one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void IdCard::Verification() {
    ID = Input ? Input->text : std::string();
    if (CodePoints(ID) != 18) {
        Show(UiTexts::Get(TEXT_WRONG_LENGTH));
        return;
    }
    Resolution();
}

void IdCard::Resolution() {
    int sum = 0;
    for (std::size_t i = 0; i < WEIGHTS.size(); ++i) {
        // Resolution can also be called directly with a shorter ID; the '\0' then fails the digit
        // test, which keeps substr(17) below within range.
        const char c = i < ID.size() ? ID[i] : '\0';
        if (c < '0' || c > '9') {
            // Not a number at all: the invalid verdict, without a weighted sum.
            engine::Log::Info("身份证填写错误 / identity number has a non-digit");
            Show(UiTexts::Get(TEXT_INVALID));
            return;
        }
        sum += (c - '0') * WEIGHTS[i];
    }
    // Seventeen ASCII digits: the 18th character starts at byte 17 whatever it is.
    Judge(sum, ID.substr(17));
}

// A sum of 167 leaves a remainder of 2, so CHECK[2], 'X', is expected. The sum must not be
// negative.
char IdCard::CheckCharacter(int allNum) { return CHECK[static_cast<std::size_t>(allNum % 11)]; }

void IdCard::Judge(int allNum, const std::string& LastNum) {
    const char expected = CheckCharacter(allNum);
    bool valid = false;
    if (expected == 'X') {
        engine::Log::Info("最后一位数是X");
        valid = LastNum == "x" || LastNum == "X";
        if (!valid) engine::Log::Info(LastNum);
    } else {
        // A multi-byte last character has a size above 1 and is rejected here.
        valid = LastNum.size() == 1 && LastNum[0] == expected;
    }
    if (!valid) {
        engine::Log::Info("身份证填写错误");
        Show(UiTexts::Get(TEXT_INVALID));
        return;
    }
    engine::Log::Info("身份证合法，已经通过验证");
    Show(UiTexts::Get(TEXT_VALID));
}

void IdCard::Show(const std::string& verdict) {
    if (Output) Output->text = verdict;
}

void IdCard::Describe(nlohmann::json& out) const { out["ID"] = ID; }
