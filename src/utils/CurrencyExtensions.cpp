/*
 * Shortens currency amounts to at most three digits and a suffix. FormatCurrency derives the
 * thousands group from the digit count, cuts the number with integer division and looks the suffix
 * up in a table built once.
 */
#include "utils/CurrencyExtensions.h"

#include <limits>

namespace Utils {
namespace {

constexpr int Digits(uint64_t num) {
    // Starts at one so that zero counts as a single digit.
    int digits = 1;
    while (num >= 10) {
        num /= 10;
        ++digits;
    }
    return digits;
}

constexpr uint64_t PowerOfTen(int exponent) {
    uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// The largest group index a 64-bit amount reaches must have a suffix.
static_assert((Digits(std::numeric_limits<uint64_t>::max()) - 1) / 3 < CurrencyExtensions::POSTFIXES_COUNT);

std::array<std::string, CurrencyExtensions::POSTFIXES_COUNT> BuildPostfixes() {
    std::array<std::string, CurrencyExtensions::POSTFIXES_COUNT> postfixes{"", "k", "m", "b", "t"};
    // Pairs follow the five short suffixes: 25 letters squared is 625, which fills the array's 630
    // exactly.
    std::size_t next = 5;
    for (char first = 'a'; first <= 'z'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) {
            // The single "k" already means thousands, so no pair holds it.
            if (first != 'k' && second != 'k') {
                postfixes[next++] = std::string{first, second};
            }
        }
    }
    return postfixes;
}

} // namespace

const std::array<std::string, CurrencyExtensions::POSTFIXES_COUNT>& CurrencyExtensions::Postfixes() {
    static const std::array<std::string, POSTFIXES_COUNT> postfixes = BuildPostfixes();
    return postfixes;
}

std::string CurrencyExtensions::FormatCurrency(uint64_t num) {
    const int exponent = Digits(num) - 1;
    if (exponent < 3) {
        return std::to_string(num);
    }
    // Integers all the way: dividing doubles misrounds just below powers of ten.
    const uint64_t leading = num / PowerOfTen(exponent - 2);
    const int group = exponent / 3;
    // For 12345 the exponent is 4, leading is 12345 / 100 = 123, the group is 1 and two digits are
    // whole: "12.3k".
    const int wholeDigits = exponent - 3 * group + 1;
    std::string digits = std::to_string(leading);
    std::string text = digits.substr(0, static_cast<std::size_t>(wholeDigits));
    std::string fraction = digits.substr(static_cast<std::size_t>(wholeDigits));
    // 1200 leaves "20" and becomes "1.2k"; 1000 leaves "00", loses both zeros and the point, and
    // becomes "1k". Inner zeros stay: 1050 is "1.05k".
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text + Postfixes()[static_cast<std::size_t>(group)];
}

} // namespace Utils
