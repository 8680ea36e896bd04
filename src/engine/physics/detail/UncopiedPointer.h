#pragma once

namespace engine::detail {

// A component's link into the physics world. A copy of the component (a template instance) starts
// unlinked and makes its own link when it is enabled; assigning never takes over another's link.
template <class T> class UncopiedPointer {
public:
    UncopiedPointer() = default;
    UncopiedPointer(const UncopiedPointer&) noexcept {}
    UncopiedPointer& operator=(const UncopiedPointer&) noexcept { return *this; }

    T* Get() const { return _pointer; }
    void Set(T* pointer) { _pointer = pointer; }

private:
    T* _pointer = nullptr;
};

} // namespace engine::detail
