/*
 * Checks how text with colour tags is split into runs, each with its own content and an optional
 * colour. A table feeds strings to RichText::Parse() and compares the runs in order, and a second
 * test makes sure that a Text replaces its runs whenever its string changes. No scene or font is
 * set up.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// The colour of the tag #FFDC30: hex DC is 220 and hex 30 is 48.
constexpr Color GOLD{1.0f, 220.0f / 255.0f, 48.0f / 255.0f, 1.0f};
constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
// Written as #00FF0080 in the table; the optional last two digits are the alpha, hex 80 being 128.
constexpr Color HALF_GREEN{0.0f, 1.0f, 0.0f, 128.0f / 255.0f};

struct Expected {
    std::string content;
    bool tagged;
    Color color;
};

// The colour is left at its default, as the test does not compare it for untagged runs.
Expected Plain(std::string content) {
    return {std::move(content), false, {}};
}
Expected Tinted(std::string content, Color color) {
    return {std::move(content), true, color};
}

TEST(RichText, ColorTagsSplitTextIntoRunsAndMalformedTagsStayLiteral) {
    struct Case {
        const char* text;
        std::vector<Expected> runs;
    };
    // A nested tag overrides the outer colour, which returns after the closing tag. Tags that are
    // malformed or have no partner stay in the text, and tags around nothing produce no run. With
    // two openings and one close, the close belongs to the nearer opening: the first tag remains
    // as text before "a" and only "b" turns gold.
    const Case cases[] = {
        {"plain", {Plain("plain")}},
        {"", {}},
        {"<color=#FFDC30>+2</color> Damage", {Tinted("+2", GOLD), Plain(" Damage")}},
        {"a<color=#ffdc30>b</color>c", {Plain("a"), Tinted("b", GOLD), Plain("c")}},
        {"<color=#00FF0080>x</color>", {Tinted("x", HALF_GREEN)}},
        {"<color=#FF0000>a<color=#FFDC30>b</color>c</color>",
         {Tinted("a", RED), Tinted("b", GOLD), Tinted("c", RED)}},
        {"<color=#FF0000></color>", {}},
        {"<color=#FFDC30>never closed", {Plain("<color=#FFDC30>never closed")}},
        {"stray</color> close", {Plain("stray</color> close")}},
        {"<color=#FFDC3>short</color>", {Plain("<color=#FFDC3>short</color>")}},
        {"<color=#GGDC30>bad hex</color>", {Plain("<color=#GGDC30>bad hex</color>")}},
        {"<color=red>named</color>", {Plain("<color=red>named</color>")}},
        {"<color=#FFDC30 unterminated", {Plain("<color=#FFDC30 unterminated")}},
        {"<Color=#FFDC30>case</Color>", {Plain("<Color=#FFDC30>case</Color>")}},
        {"<color=#FF0000>a<color=#FFDC30>b</color>", {Plain("<color=#FF0000>a"), Tinted("b", GOLD)}},
        {"1 < 2 <b>", {Plain("1 < 2 <b>")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The vector starts with an old entry to show that Parse() replaces its contents rather
        // than adding to them.
        std::vector<TextRun> runs{{"left over", false, {}}};
        RichText::Parse(c.text, runs);
        // Stops here on a mismatch, because the loop indexes both lists by the same count.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].Content, c.runs[i].content);
            EXPECT_EQ(runs[i].HasColor, c.runs[i].tagged);
            if (c.runs[i].tagged) {
                EXPECT_NEAR(runs[i].TagColor.r, c.runs[i].color.r, 1e-6f);
                EXPECT_NEAR(runs[i].TagColor.g, c.runs[i].color.g, 1e-6f);
                EXPECT_NEAR(runs[i].TagColor.b, c.runs[i].color.b, 1e-6f);
                EXPECT_NEAR(runs[i].TagColor.a, c.runs[i].color.a, 1e-6f);
            }
        }
    }
}

TEST(RichText, TextKeepsItsRunsInStepWithItsString) {
    Text text;
    text.SetText("<color=#FF0000>hot</color>");
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_EQ(text.Runs()[0].Content, "hot");
    text.SetText("cold");
    ASSERT_EQ(text.Runs().size(), 1u);
    // The colour of the earlier string must not carry over to the new one.
    EXPECT_FALSE(text.Runs()[0].HasColor);
    EXPECT_EQ(text.GetText(), "cold");
}

} // namespace
} // namespace engine::testing
