/*
 * Drives the identity-number check directly, without loading a scene. The fixture builds the
 * component with two text labels, and the helper types a number into one, runs the verification
 * and hands back what the other shows. Expected verdicts come from the text table by id, so
 * rewording them breaks nothing here, while the log test compares literal phrases. The remaining
 * tests cover single-digit changes and absent labels.
 */
#include "game/frontend/IdCard.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/ui/UiTexts.h"

namespace {

using engine::GameObject;

// The check as a scene has it: a component with its typed-in and verdict labels.
class IdCheck : public ::testing::Test {
protected:
    void SetUp() override {
        card = &GameObject::Create("IdCard").AddComponent<IdCard>();
        card->Input = &GameObject::Create("Input").AddComponent<engine::Text>();
        card->Output = &GameObject::Create("Output").AddComponent<engine::Text>();
    }
    // Verification is called directly, so the verdict is there at once and no frame has to run.
    std::string Check(const std::string& number) {
        card->Input->text = number;
        card->Verification();
        return card->Output->text;
    }

    // Built with the fixture, so it exists before SetUp creates objects, and a new one serves each
    // test.
    engine::Runtime rt;
    IdCard* card = nullptr;
};

TEST_F(IdCheck, VerdictsOverLengthDigitsCheckCharacterAndDates) {
    const std::string ok = UiTexts::Get(IdCard::TEXT_VALID), bad = UiTexts::Get(IdCard::TEXT_INVALID),
                      shortLong = UiTexts::Get(IdCard::TEXT_WRONG_LENGTH);
    const struct {
        const char* number;
        // A reference to one of the three local strings above, which outlive the table.
        const std::string& verdict;
        const char* why;
    } cases[] = {
        {"11010519491231002X", ok, "remainder 2 wants X"},
        {"11010519491231002x", ok, "a small x is accepted"},
        {"110105194912310020", bad, "a digit where X is due"},
        {"110105194912310029", bad, "another digit where X is due"},
        {"110105200001010091", ok, "remainder 0 wants 1"},
        {"110105200001010090", bad, "remainder 0 with 0"},
        {"110101198001010010", ok, "remainder 1 wants 0"},
        {"110101198001010011", bad, "remainder 1 with 1"},
        {"11010119800101001X", bad, "an X where a digit is due"},
        {"440304199001011233", ok, "remainder 9 wants 3"},
        {"110105200001010032", ok, "remainder 10 wants 2"},
        {"310115198713200010", ok, "month 13: dates are not examined"},
        {"110105200002290013", ok, "29 February of a leap year"},
        {"11010519491231002", shortLong, "17 characters"},
        {"11010519491231002X0", shortLong, "19 characters"},
        {"", shortLong, "nothing typed"},
        {"110105194912310 2X", bad, "a space among the first 17"},
        {"11010519A91231002X", bad, "a letter among the first 17"},
        {"身份证号码身份证号码身份证号码身份证", bad, "18 Chinese characters are 18 characters, not digits"},
        {"11010519491231002号", bad, "a Chinese check character"},
    };
    // Row order matters at the end: the last row leaves its number in ID for the check below, even
    // though its verdict is invalid.
    for (const auto& c : cases) EXPECT_EQ(Check(c.number), c.verdict) << c.number << ": " << c.why;
    EXPECT_EQ(card->ID, "11010519491231002号") << "the last number checked is kept";
}

TEST_F(IdCheck, EverySingleDigitChangeOfAValidNumberMakesItInvalid) {
    const std::string valid = "440304199001011233";
    ASSERT_EQ(Check(valid), UiTexts::Get(IdCard::TEXT_VALID));
    // Stops before the check character. The weights are not multiples of 11 and a digit changes by
    // 1 to 9, so the remainder of the weighted sum moves and wants another final character.
    for (std::size_t i = 0; i < 17; ++i)
        for (char d = '0'; d <= '9'; ++d) {
            if (d == valid[i]) continue;
            std::string changed = valid;
            changed[i] = d;
            EXPECT_EQ(Check(changed), UiTexts::Get(IdCard::TEXT_INVALID)) << changed;
        }
}

TEST_F(IdCheck, LogsTheVerdictAndTheExpectedX) {
    // The log is shared and keeps growing, so the absence of the error line can only be asserted
    // after clearing it and before the second, wrong number is checked.
    engine::Log::Clear();
    Check("11010519491231002X");
    EXPECT_TRUE(engine::Log::Contains("最后一位数是X"));
    EXPECT_TRUE(engine::Log::Contains("身份证合法，已经通过验证"));
    EXPECT_FALSE(engine::Log::Contains("身份证填写错误"));
    Check("110105194912310027");
    EXPECT_TRUE(engine::Log::Contains("身份证填写错误"));
}

TEST_F(IdCheck, MissingLabelsSkipTheirStep) {
    card->Output = nullptr;
    card->Input->text = "11010519491231002X";
    EXPECT_NO_FATAL_FAILURE(card->Verification());
    card->Input = nullptr;
    EXPECT_NO_FATAL_FAILURE(card->Verification());
    // Read after both runs, so it pins the value left once neither label is present.
    EXPECT_EQ(card->ID, "");
}

}  // namespace
