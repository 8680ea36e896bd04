#pragma once

namespace ecs::detail {

int NextTypeIndex();

// A small dense number per component type, shared by every world of the process, so a world can keep
// its pools in a plain array.
template <class T> int TypeIndex() {
    static const int index = NextTypeIndex();
    return index;
}

} // namespace ecs::detail
