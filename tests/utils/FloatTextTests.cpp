/*
 * Checks turning floats into the shortest text that still reads back as the same float, and
 * parsing doubles from text. The table cases run the function in use and its portable twin against
 * the same expectations, so the two cannot drift apart unnoticed. A separate sweep over bit
 * patterns tests the portable writer alone by reading its text back.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "utils/FloatText.h"

namespace {

// Fixed forbids an exponent, while Shortest takes whichever form is shorter: 1000000 becomes
// 1e+06, five characters against seven, but 123456 stays as it is. Negative zero can be told from
// zero only because the results are compared as text.
struct FloatCase {
    float Value = 0.0f;
    const char* Shortest = "";
    const char* Fixed = "";
};

const std::vector<FloatCase>& FloatCases() {
    static const std::vector<FloatCase> cases = {
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {0.5f, "0.5", "0.5"},
        {-2.25f, "-2.25", "-2.25"},
        {0.1f, "0.1", "0.1"},
        {1.0f / 3.0f, "0.33333334", "0.33333334"},
        {100.0f, "100", "100"},
        {1000000.0f, "1e+06", "1000000"},
        {123456.0f, "123456", "123456"},
        {1.5e-7f, "1.5e-07", "0.00000015"},
        {3.4028235e38f, "3.4028235e+38", "340282346638528859811704183484516925440"},
        {0.001f, "0.001", "0.001"},
        {16777216.0f, "16777216", "16777216"},
    };
    return cases;
}

// Both the version in use and the C-library one that stands in where to_chars is missing.
TEST(FloatText, WritesTheShortestTextThatReadsBack) {
    for (const FloatCase& c : FloatCases()) {
        EXPECT_EQ(Utils::ShortestFloat(c.Value), c.Shortest) << c.Shortest;
        EXPECT_EQ(Utils::ShortestFixedFloat(c.Value), c.Fixed) << c.Fixed;
        EXPECT_EQ(Utils::detail::ShortestFloatPortable(c.Value, false), c.Shortest) << c.Shortest;
        EXPECT_EQ(Utils::detail::ShortestFloatPortable(c.Value, true), c.Fixed) << c.Fixed;
    }
}

TEST(FloatText, PortableTextReadsBackAsTheSameFloat) {
    // Bit patterns spread over the finite range, both signs.
    for (uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x00c0ffeeu) {
        // The patterns start at the smallest denormal and stop below 0x7f800000, which is
        // infinity, so the values are finite and nonzero.
        for (const uint32_t sign : {0u, 0x80000000u}) {
            const uint32_t pattern = bits | sign;
            float value = 0.0f;
            // Copying the bytes avoids the undefined behaviour of reading a uint32_t through a
            // float pointer.
            std::memcpy(&value, &pattern, sizeof(value));
            for (const bool fixed : {false, true}) {
                const std::string text = Utils::detail::ShortestFloatPortable(value, fixed);
                EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
                if (fixed) {
                    EXPECT_EQ(text.find('e'), std::string::npos) << text;
                }
            }
        }
    }
}

TEST(FloatText, ParsesOnlyAWholeDecimalNumber) {
    struct Case {
        const char* Text = "";
        bool Parses = false;
        double Value = 0.0;
    };
    const std::vector<Case> cases = {
        {"2", true, 2.0},     {"0.25", true, 0.25}, {"-1.5", true, -1.5}, {"1e3", true, 1000.0},
        {"", false, 0.0},     {"+1", false, 0.0},   {" 1", false, 0.0},   {"1 ", false, 0.0},
        {"1.5x", false, 0.0}, {"x", false, 0.0},    {"1,5", false, 0.0},
    };
    for (const Case& c : cases) {
        for (const bool portable : {false, true}) {
            // No case has this start value as its result, so finding it unchanged shows that a
            // failed parse leaves the output alone.
            double value = -7.0;
            const bool parsed = portable ? Utils::detail::ParseDoublePortable(c.Text, value)
                                         : Utils::ParseDouble(c.Text, value);
            EXPECT_EQ(parsed, c.Parses) << '"' << c.Text << "\" portable=" << portable;
            EXPECT_EQ(value, c.Parses ? c.Value : -7.0) << '"' << c.Text << "\" portable=" << portable;
        }
    }
}

} // namespace
