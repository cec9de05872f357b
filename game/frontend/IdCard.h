#pragma once
// The resident identity-number check of real-name registration: an 18-character number whose last
// character is the ISO 7064 MOD 11-2 check character over the first 17 digits. Only the length and
// the check character are tested; region and birth date are not. The verdict is shown, never stored.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

class IdCard : public engine::Behaviour {
public:
    // Ids of the check's answers in the text table (UiTexts).
    static constexpr const char* TEXT_WRONG_LENGTH = "idCard.wrongLength";
    static constexpr const char* TEXT_INVALID = "idCard.invalid";
    static constexpr const char* TEXT_VALID = "idCard.valid";

    engine::Text* Input = nullptr;   // what the player typed
    engine::Text* Output = nullptr;  // where the verdict goes
    std::string ID;                  // the number of the last check

    // Bound to the check button: reads Input, writes Output.
    void Verification();
    // The weighted sum of the first 17 digits of ID, then Judge; a non-digit among them is invalid.
    void Resolution();
    // Compares the check character expected for `allNum` with `LastNum`.
    void Judge(int allNum, const std::string& LastNum);

    // The check character for a weighted sum: "1", "0", "X", "9" ... "2" by the sum modulo 11.
    static char CheckCharacter(int allNum);

    void Describe(nlohmann::json& out) const override;

private:
    void Show(const std::string& verdict);
};
