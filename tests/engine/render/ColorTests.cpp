/*
 * Checks colours: reading them from hex text, blending them and converting them to SDL's bytes.
 * Channels are floats from 0 to 1, and the conversions tie them to bytes by a factor of 255.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "engine/render/Color.h"

namespace engine {
namespace {

TEST(Color, FromHexReadsOpaqueAndTranslucentColours) {
    struct Case {
        const char* hex;
        Color expected;
    };
    // Six digits give an alpha of 1 and eight digits carry their own. 80 in hex is 128, and
    // letters may be in either case.
    const Case cases[] = {
        {"#FF0000", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"#00ff80", {0.0f, 1.0f, 128.0f / 255.0f, 1.0f}},
        {"#1E263340", {30.0f / 255.0f, 38.0f / 255.0f, 51.0f / 255.0f, 64.0f / 255.0f}},
    };
    for (const Case& c : cases) {
        const Color color = Color::FromHex(c.hex);
        EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.hex;
        EXPECT_FLOAT_EQ(color.g, c.expected.g) << c.hex;
        EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.hex;
        EXPECT_FLOAT_EQ(color.a, c.expected.a) << c.hex;
    }
}

TEST(Color, FromHexRejectsMalformedTextNamingIt) {
    // Covers a missing or doubled #, too few digits, seven digits, a letter that isn't hex and a
    // space among the digits.
    for (const char* bad :
         {"", "FF0000", "#FF000", "#FF00000", "#GG0000", "#FF0000F", "#12 456", "##FF0000"}) {
        try {
            Color::FromHex(bad);
            // Reached only when nothing was thrown. The error text must quote the input, so that
            // bad data can be found.
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("'") + bad + "'"), std::string::npos)
                << error.what();
        }
    }
}

TEST(Color, LerpClampsItsFraction) {
    const Color black{0.0f, 0.0f, 0.0f, 0.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(Color::Lerp(black, white, 0.25f), (Color{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(Color::Lerp(black, white, -1.0f), black);
    EXPECT_EQ(Color::Lerp(black, white, 2.0f), white);
}

TEST(Color, ToSdlRoundsAndClamps) {
    const SDL_Color c = Color{1.5f, -0.2f, 0.5f, 1.0f}.ToSDL();
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    // 0.5 * 255 is 127.5, which rounds up to 128; cutting it off would give 127.
    EXPECT_EQ(c.b, 128);
    EXPECT_EQ(c.a, 255);
}

} // namespace
} // namespace engine
