/*
 * Decodes UTF-8 to code points in one pass. The lead byte gives the sequence length and the
 * smallest value that length may encode; the continuation bytes then add six bits each. Each turn
 * of the loop emits one code point and consumes at least one byte, so the output never outgrows
 * the reserved size.
 */
#include "desktop/text/Utf8.h"

namespace desktop {

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // Checked before the continuation bytes are read, so a sequence cut off by the end of the
        // text is not read past it.
        bool ok = i + length <= text.size();
        // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char c = byte(i + k);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += length;
        } else {
            out.push_back(REPLACEMENT);
            // Only the lead is skipped, so E2 41 gives U+FFFD and then 'A' instead of swallowing
            // the letter.
            ++i;
        }
    }
    return out;
}

}  // namespace desktop
