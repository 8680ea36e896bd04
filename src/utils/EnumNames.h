#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Utils {

// Enumerations whose values run 0, 1, 2, ... and whose names are written in configuration and save files.
template <class E, std::size_t N>
const char* EnumName(E value, const std::array<const char*, N>& names, const char* enumName) {
    const auto raw = static_cast<int32_t>(value);
    if (raw < 0 || static_cast<std::size_t>(raw) >= N) {
        throw std::out_of_range(std::string("type is not a ") + enumName + ": " + std::to_string(raw));
    }
    return names[static_cast<std::size_t>(raw)];
}

// Exact, case-sensitive; `value` is left alone when the name is unknown.
template <class E, std::size_t N>
bool TryParseEnum(std::string_view name, const std::array<const char*, N>& names, E& value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            value = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

} // namespace Utils
