#pragma once

namespace engine::detail {

// A component's slot in the physics world. A copy of the component (a template instance) starts
// unlinked and takes its own slot when it is enabled; assigning never takes over another's slot.
class Link {
public:
    static constexpr int NONE = -1;

    Link() = default;
    Link(const Link&) noexcept {}
    Link& operator=(const Link&) noexcept { return *this; }

    int Get() const { return _slot; }
    bool IsSet() const { return _slot != NONE; }
    void Set(int slot) { _slot = slot; }
    void Clear() { _slot = NONE; }

private:
    int _slot = NONE;
};

} // namespace engine::detail
