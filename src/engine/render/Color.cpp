/*
 * Parses hex colour text, blends colours, converts them to bytes and measures their contrast. Both
 * parsers share one path: FromHex calls TryFromHex and turns its empty result into an exception.
 * ContrastRatio is built on Luminance. No function keeps state, so they can be called in any
 * order.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Color Color::FromHex(std::string_view hex) {
    const std::optional<Color> color = TryFromHex(hex);
    if (!color) {
        throw std::invalid_argument("colour '" + std::string(hex) +
                                    "' is not of the form #RRGGBB or #RRGGBBAA");
    }
    return *color;
}

std::optional<Color> Color::TryFromHex(std::string_view hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') {
        return std::nullopt;
    }
    // Alpha stays 1 unless a fourth pair overwrites it: seven characters give i = 0 to 2, nine
    // give 0 to 3. In "#FF8000" the pair "80" becomes 128 / 255, about 0.502.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int high = HexDigit(hex[1 + i * 2]);
        const int low = HexDigit(hex[2 + i * 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
}

SDL_Color Color::ToSDL() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

float Color::Luminance() const {
    // Undoes the sRGB curve, since the weights below hold for linear light: 0.5 becomes about
    // 0.214.
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

float Color::ContrastRatio(const Color& a, const Color& b) {
    const float la = a.Luminance();
    const float lb = b.Luminance();
    // Larger over smaller makes the argument order irrelevant, and the 0.05 keeps the divisor
    // above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace engine
