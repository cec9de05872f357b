#include "game/frontend/PrivacyPolicyTool.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/Resources.h"
#include "game/foundation/Version.h"

void PrivacyPolicyTool::LoadUserAgreement() {
    if (loaded) return;
    loaded = true;
    if (Zephyn::Version::IsXiaoMi()) LoadPelsornContent();
    else if (Zephyn::Version::IsOppo() || Zephyn::Version::IsVivo()) LoadBryndleContent();
}

void PrivacyPolicyTool::LoadPelsornContent() { Load("legal/隐私政策_Kavrett.txt", "legal/用户协议_Kavrett.txt"); }
void PrivacyPolicyTool::LoadBryndleContent() { Load("legal/隐私政策_Quenmar.txt", "legal/用户协议_Quenmar.txt"); }

void PrivacyPolicyTool::Load(const char* privacy, const char* agreement) {
    auto read = [](const char* name) {
        std::optional<std::string> text = engine::Resources::LoadText(name);
        if (!text) engine::Log::Error(std::string("法律文本缺失 / legal text missing: ") + name);
        return text.value_or(std::string());
    };
    PrivacyPolicyContent = read(privacy);
    UserAgreementContent = read(agreement);
    // Measured from the texts rather than fixed per edition, so the scroll reaches the last line.
    PrivacyPolicyHeight = TextHeight(PrivacyPolicyContent, FONT_SIZE, TEXT_WIDTH);
    UserAgreementHeight = TextHeight(UserAgreementContent, FONT_SIZE, TEXT_WIDTH);
}

void PrivacyPolicyTool::Reset() {
    loaded = false;
    PrivacyPolicyContent.clear();
    UserAgreementContent.clear();
    PrivacyPolicyHeight = 0;
    UserAgreementHeight = 0;
}

std::int32_t PrivacyPolicyTool::TextHeight(std::string_view text, int fontSize, float width) {
    const float em = static_cast<float>(fontSize);
    int lines = 1;
    float x = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        i += length;
        if (c == '\n') {
            ++lines;
            x = 0.0f;
            continue;
        }
        if (c == '\r') continue;
        // Latin letters and digits are narrower than CJK; 0.62 em errs on the wide side.
        const float advance = length == 1 ? 0.62f * em : em;
        if (x + advance > width && x > 0.0f) {
            ++lines;
            x = 0.0f;
        }
        x += advance;
    }
    // Word wrapping of Latin runs can add a line here and there: one spare line per twenty.
    const float spare = std::ceil(static_cast<float>(lines) / 20.0f);
    return static_cast<std::int32_t>(std::ceil((static_cast<float>(lines) + spare) * 1.5f * em + em));
}
