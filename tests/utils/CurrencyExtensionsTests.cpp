/*
 * Pins down how amounts are shortened for display and which suffixes exist. The first test runs a
 * table of amounts through FormatCurrency: digits past the third are cut, not rounded, and
 * trailing zeros of the fraction go too. The second walks the suffix list, where each further
 * entry stands for another factor of a thousand.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "utils/CurrencyExtensions.h"

namespace {

using Utils::CurrencyExtensions;

TEST(CurrencyExtensions, FormatCurrencyCutsToThreeLeadingDigitsWithTheGroupSuffix) {
    struct Case {
        uint64_t Num = 0;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1k"},
        {1500, "1.5k"},
        {1234, "1.23k"},
        {1999, "1.99k"},
        {12345, "12.3k"},
        {123456, "123k"},
        {999999, "999k"},
        {1000000, "1m"},
        {1000500, "1m"},
        {2500000000, "2.5b"},
        {1000000000000, "1t"},
        {1000000000000000, "1aa"},
        {1000000000000000000, "1ab"},
        // Just below powers of ten, where a floating-point digit count or division rounds up.
        {999999999999999999, "999aa"},
        {9999999999999999999u, "9.99ab"},
        {18446744073709551615u, "18.4ab"},
        {10000000000000000000u, "10ab"},
        {100010, "100k"},
        {1010, "1.01k"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyExtensions::FormatCurrency(c.Num), c.Text) << c.Num;
    }
}

TEST(CurrencyExtensions, PostfixesAreTheShortSuffixesThenEveryPairWithoutK) {
    const auto& postfixes = CurrencyExtensions::Postfixes();
    // Five short entries plus 25 * 25 letter pairs, since k is left out of the alphabet: 5 + 625 =
    // 630. So aj is at 5 + 9 = 14 and al follows at 15.
    ASSERT_EQ(postfixes.size(), 630u);
    const std::vector<std::string> first = {"", "k", "m", "b", "t", "aa", "ab"};
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(postfixes[i], first[i]) << i;
    }
    EXPECT_EQ(postfixes[14], "aj");
    EXPECT_EQ(postfixes[15], "al");
    EXPECT_EQ(postfixes[29], "az");
    EXPECT_EQ(postfixes[30], "ba");
    EXPECT_EQ(postfixes[629], "zz");
    for (std::size_t i = 5; i < postfixes.size(); ++i) {
        ASSERT_EQ(postfixes[i].size(), 2u) << i;
        EXPECT_EQ(postfixes[i].find('k'), std::string::npos) << postfixes[i];
        if (i > 5) {
            EXPECT_LT(postfixes[i - 1], postfixes[i]) << i;
        }
    }
    // Comparing addresses shows that both calls hand out one table.
    EXPECT_EQ(&CurrencyExtensions::Postfixes(), &postfixes);
}

} // namespace
