#pragma once
// The legal texts of the running store edition, loaded once from text resources, and the height
// of the area each needs when laid out in its dialog.
#include <cstdint>
#include <string>
#include <string_view>

class PrivacyPolicyTool {
public:
    static inline std::string PrivacyPolicyContent;
    static inline std::string UserAgreementContent;
    static inline std::int32_t PrivacyPolicyHeight = 0;
    static inline std::int32_t UserAgreementHeight = 0;

    static constexpr float TEXT_WIDTH = 524.0f;  // the label's width in the dialogs
    static constexpr int FONT_SIZE = 26;

    // Fills the four fields for the running edition, once per process; nothing in editions without
    // legal texts. A missing resource leaves its text empty (logged).
    static void LoadUserAgreement();
    static void LoadPelsornContent();
    static void LoadBryndleContent();
    // For tests: forget what was loaded.
    static void Reset();

    // The height the text takes when wrapped at `width` with `fontSize` (full-width characters one
    // em wide, others about half, lines 1.5 em apart), with room to spare rather than too little.
    static std::int32_t TextHeight(std::string_view text, int fontSize, float width);

private:
    static void Load(const char* privacy, const char* agreement);
    static inline bool loaded = false;
};
