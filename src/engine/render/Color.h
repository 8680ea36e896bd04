#pragma once

#include <SDL_pixels.h>
#include <optional>
#include <string_view>

namespace engine {

// A colour with channels in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // "#RRGGBB" or "#RRGGBBAA"; anything else raises std::invalid_argument naming the text.
    static Color FromHex(std::string_view hex);
    // The same without throwing: nothing when `hex` is not of the form #RRGGBB or #RRGGBBAA.
    static std::optional<Color> TryFromHex(std::string_view hex);
    // The colour a fraction `t` of the way from `from` to `to`; `t` is clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);
    // Relative luminance of the sRGB colour, 0 for black to 1 for white.
    float Luminance() const;
    // How far apart two colours' luminances are, from 1 (the same) to 21 (black on white).
    static float ContrastRatio(const Color& a, const Color& b);
    // Channels clamped to [0, 1] and rounded to bytes.
    SDL_Color ToSDL() const;

    bool operator==(const Color&) const = default;
};

} // namespace engine
