#pragma once

#include <cstdint>

namespace UI::Meta {

// The menu's tabs along the bottom, in their order there.
enum class TabType : int32_t {
    Heroes = 0,
    Talents = 1,
    Play = 2,
    Equip = 3,
    Shop = 4,
};

} // namespace UI::Meta
