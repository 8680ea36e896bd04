/*
 * Turns floats into the shortest text that reads back as the same value, and parses whole strings
 * as doubles, by one of two routes. With __cpp_lib_to_chars defined, the public functions go
 * straight to std::to_chars and std::from_chars; otherwise they forward to the portable versions
 * in detail, which are compiled either way. The portable writer reduces a value to its digits and
 * a power of ten, then lays those out by hand with a '.', so the C locale's point does not reach
 * the result.
 */
#include "utils/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <system_error>

namespace Utils {

namespace detail {

namespace {

// The decimal digits and power of ten of the shortest scientific form that reads back as the value.
void ShortestDigits(float value, std::string& digits, int& exponent) {
    char buffer[48];
    // Precision 0 to 9 means 1 to 10 significant digits, tried from the fewest up, so the first
    // text that strtof reads back as the same value is the shortest. Nine significant digits are
    // enough for an IEEE single, so the last round only bounds the loop.
    for (int precision = 0; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*e", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value || precision == 9) {
            break;
        }
    }
    // buffer reads d[.ddd]e±xx; the point is whatever the C locale uses, so only digits are kept.
    digits.clear();
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits.push_back(*p);
        }
    }
    exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
}

// Places the point by the exponent, which belongs to the first digit. Digits 5 with exponent -2
// give 0.05, one zero after the point; 1 with 6 gives 1000000; 125 with 1 gives 12.5.
std::string Fixed(const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (exponent + 1 >= count) {
        return digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    }
    const auto whole = static_cast<size_t>(exponent + 1);
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    char power[16];
    std::snprintf(power, sizeof(power), "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + power;
}

} // namespace

std::string ShortestFloatPortable(float value, bool fixed) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // signbit, unlike a comparison with zero, sees the sign of -0.0, which comes out as -0.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0f) {
        return sign + "0";
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    // A whole number is written out exactly, as to_chars does, rather than padded with zeros.
    std::string text = Fixed(digits, exponent);
    // The shortest digits of 2^30 are 10737418 with exponent 9: padding gives 1073741800, the
    // exact text is 1073741824.
    if (exponent + 1 >= static_cast<int>(digits.size())) {
        char whole[64];
        std::snprintf(whole, sizeof(whole), "%.0f", std::fabs(static_cast<double>(value)));
        text = whole;
    }
    if (!fixed) {
        // Like to_chars: the shorter of the two forms, fixed on a tie.
        std::string scientific = Scientific(digits, exponent);
        // 1e+06 beats 1000000 by two characters, while 10000 and 1e+04 are both five long, so
        // 10000 stays fixed.
        if (scientific.size() < text.size()) {
            text = std::move(scientific);
        }
    }
    return sign + text;
}

bool ParseDoublePortable(std::string_view text, double& out) {
    // from_chars takes neither leading space nor a plus sign; the stream would.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        return false;
    }
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> std::noskipws >> value;
    // The stream stops at the first character that cannot continue the number, so 1.5x yields 1.5
    // without failing; only the peek for the end rejects it.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    out = value;
    return true;
}

} // namespace detail

#if defined(__cpp_lib_to_chars)

std::string ShortestFloat(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string ShortestFixedFloat(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

bool ParseDouble(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    double value = 0.0;
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    out = value;
    return true;
}

#else

std::string ShortestFloat(float value) { return detail::ShortestFloatPortable(value, false); }

std::string ShortestFixedFloat(float value) { return detail::ShortestFloatPortable(value, true); }

bool ParseDouble(std::string_view text, double& out) { return detail::ParseDoublePortable(text, out); }

#endif

} // namespace Utils
