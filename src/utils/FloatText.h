#pragma once

#include <string>
#include <string_view>

namespace Utils {

// Float <-> text with a point whatever the locale, through std::to_chars/from_chars where the standard
// library has them for floating point, and through the C library otherwise (libc++ 13 has only integers).

// The shortest text that reads back as the same float, fixed or with an exponent, whichever is shorter.
std::string ShortestFloat(float value);
// The shortest text that reads back as the same float, never with an exponent: 1000000, 0.5.
std::string ShortestFixedFloat(float value);
// The whole text as a decimal number; false, leaving `out` alone, for anything else (a sign other than a
// leading '-', spaces, trailing characters).
bool ParseDouble(std::string_view text, double& out);

namespace detail {
// The C-library versions, used where to_chars is missing; compiled everywhere so tests can compare them.
std::string ShortestFloatPortable(float value, bool fixed);
bool ParseDoublePortable(std::string_view text, double& out);
} // namespace detail

} // namespace Utils
