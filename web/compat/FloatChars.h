#pragma once
// std::to_chars and std::from_chars for float and double, for a C++ library that lacks them
// (Emscripten 3.1.6's). The same text as the standard's: the shortest digits that read back to the
// same value, written plain or with an exponent, whichever is shorter (plain on a tie); reading
// takes what the standard's general format takes, without leading spaces or '+'.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace vextor_compat {

struct CharsResult {
    char* ptr;
    std::errc ec;
};
struct ParseResult {
    const char* ptr;
    std::errc ec;
};

// The float that "%.*e" text of at most nine digits reads back to, without the C library's reader
// where that can be helped: the digits times a power of ten that a double holds exactly is one
// correctly rounded double, and rounding it on to a float gives what reading the text does unless
// the double lies exactly halfway between two floats (then strtof decides).
inline float ReadBackFloat(const char* text) {
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    int count = 0;
    for (; *p && *p != 'e'; ++p) {
        if (*p == '.') continue;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        ++count;
    }
    const int exponent = (*p == 'e' ? std::atoi(p + 1) : 0) - (count - 1);
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (count > 9 || exponent > 22 || exponent < -22) return std::strtof(text, nullptr);
    double near = static_cast<double>(digits);
    near = exponent >= 0 ? near * POWERS[exponent] : near / POWERS[-exponent];
    const float rounded = static_cast<float>(near);
    if (!std::isfinite(rounded)) return std::strtof(text, nullptr);
    if (static_cast<double>(rounded) != near) {
        const float other = std::nextafter(rounded, near > static_cast<double>(rounded) ? HUGE_VALF : 0.0f);
        if (std::isfinite(other) && (static_cast<double>(rounded) + static_cast<double>(other)) / 2.0 == near)
            return std::strtof(text, nullptr);
    }
    return negative ? -rounded : rounded;
}

template <class T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) return ReadBackFloat(text);
    else return std::strtod(text, nullptr);
}

template <class T>
CharsResult ShortestToChars(char* first, char* last, T value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        constexpr int MAX_DIGITS = sizeof(T) == sizeof(float) ? 9 : 17;
        char sci[64];
        // A value that reads back from d digits reads back from more, so the fewest are found by
        // halving: a handful of writes and reads instead of one per digit, which the page's C
        // library (all in software long doubles) makes dear.
        int lo = 1, hi = MAX_DIGITS;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            std::snprintf(sci, sizeof sci, "%.*e", mid - 1, static_cast<double>(value));
            if (ReadBack<T>(sci) == value) hi = mid;
            else lo = mid + 1;
        }
        const int digits = lo;
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        // sci is [-]d[.ddd]e±XX: the digits and the exponent, written plain as well.
        const char* p = sci;
        std::string sign;
        if (*p == '-') {
            sign = "-";
            ++p;
        }
        std::string mantissa;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') mantissa.push_back(*p);
        const int exponent = std::atoi(p + 1);
        std::string plain;
        if (exponent >= static_cast<int>(mantissa.size()) - 1) {
            // A whole number written plain is the value's own digits: as short as the padded
            // shortest ones, and closer.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
            plain = whole;
        } else if (exponent >= 0) {
            const auto point = static_cast<std::size_t>(exponent) + 1;
            plain = mantissa.substr(0, point) + "." + mantissa.substr(point);
        } else {
            plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
        }
        const std::string scientific = sign + std::string(sci + sign.size());
        plain = sign + plain;
        text = plain.size() <= scientific.size() ? plain : scientific;
    }
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

template <class T>
ParseResult FromChars(const char* first, const char* last, T& value) {
    std::string text(first, last);
    // The standard's reader takes no leading space, no '+' and no hexadecimal prefix ("0x1p3" is
    // the number 0 followed by "x1p3").
    const std::size_t body = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= body || std::isspace(static_cast<unsigned char>(text[body])) || text[body] == '+')
        return {first, std::errc::invalid_argument};
    if (text.size() > body + 1 && text[body] == '0' && (text[body + 1] == 'x' || text[body + 1] == 'X')) text.resize(body + 1);
    errno = 0;
    char* end = nullptr;
    T read;
    if constexpr (sizeof(T) == sizeof(float)) read = std::strtof(text.c_str(), &end);
    else read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtof reports a subnormal result as out of range too; the standard's reader takes it.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc{}};
}

}  // namespace vextor_compat
