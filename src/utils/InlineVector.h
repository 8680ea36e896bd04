#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace Utils {

// A vector of plain values whose first N elements live inside the object: it allocates only when it
// grows past N, and clear keeps whatever storage it has. A value type like std::vector (copies copy the
// elements, a move takes the heap storage and leaves the source empty), small enough for component
// records.
template <class T, std::size_t N> class InlineVector {
    static_assert(N > 0, "an inline capacity of 0 is a std::vector");
    static_assert(std::is_trivially_copyable_v<T>, "elements are plain values");
    static_assert(N <= std::numeric_limits<std::uint32_t>::max() / 2, "the inline capacity is small");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    static constexpr std::size_t INLINE_CAPACITY = N;

    InlineVector() = default;
    InlineVector(std::initializer_list<T> values) {
        Reserve(values.size());
        for (const T& value : values) {
            push_back(value);
        }
    }
    InlineVector(const InlineVector& other) { CopyFrom(other); }
    InlineVector(InlineVector&& other) noexcept { TakeFrom(other); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            clear();
            CopyFrom(other);
        }
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~InlineVector() { Release(); }

    void push_back(const T& value) {
        // A copy first: `value` may be an element that growing moves.
        const T copy = value;
        if (_size == _capacity) {
            Reserve(static_cast<std::size_t>(_capacity) * 2);
        }
        std::construct_at(data() + _size, copy);
        ++_size;
    }

    void pop_back() {
        if (_size == 0) {
            throw std::out_of_range("pop_back on an empty InlineVector");
        }
        --_size;
    }

    // Keeps the storage, so a list refilled every frame allocates nothing once it has grown.
    void clear() noexcept { _size = 0; }

    std::size_t size() const noexcept { return _size; }
    std::size_t capacity() const noexcept { return _capacity; }
    bool empty() const noexcept { return _size == 0; }
    // Whether the elements still live inside the object.
    bool IsInline() const noexcept { return _capacity == N; }

    T* data() noexcept { return IsInline() ? _storage.Inline : _storage.Heap; }
    const T* data() const noexcept { return IsInline() ? _storage.Inline : _storage.Heap; }
    T* begin() noexcept { return data(); }
    T* end() noexcept { return data() + _size; }
    const T* begin() const noexcept { return data(); }
    const T* end() const noexcept { return data() + _size; }
    T& operator[](std::size_t index) noexcept { return data()[index]; }
    const T& operator[](std::size_t index) const noexcept { return data()[index]; }

    friend bool operator==(const InlineVector& a,
                           const InlineVector& b) requires std::equality_comparable<T> {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // The inline elements are the active member until the first growth; from then on the heap pointer is.
    union Storage {
        Storage() : Inline{} {}
        T Inline[N];
        T* Heap;
    };

    // Room for at least `count` elements, the existing ones kept.
    void Reserve(std::size_t count) {
        if (count <= _capacity) {
            return;
        }
        constexpr std::size_t MAX_CAPACITY = std::numeric_limits<std::uint32_t>::max();
        if (count > MAX_CAPACITY) {
            throw std::length_error("InlineVector is limited to 2^32 - 1 elements");
        }
        const std::size_t doubled = std::min(std::size_t{_capacity} * 2, MAX_CAPACITY);
        const auto capacity = static_cast<std::uint32_t>(std::max(count, doubled));
        T* heap = std::allocator<T>{}.allocate(capacity);
        std::uninitialized_copy(begin(), end(), heap);
        if (!IsInline()) {
            std::allocator<T>{}.deallocate(_storage.Heap, _capacity);
        }
        _storage.Heap = heap;
        _capacity = capacity;
    }

    // Into an empty vector.
    void CopyFrom(const InlineVector& other) {
        Reserve(other._size);
        std::uninitialized_copy(other.begin(), other.end(), data());
        _size = other._size;
    }

    // Into an empty, inline vector; leaves `other` empty and inline.
    void TakeFrom(InlineVector& other) noexcept {
        if (other.IsInline()) {
            std::copy(other.begin(), other.end(), _storage.Inline);
        } else {
            _storage.Heap = other._storage.Heap;
            _capacity = other._capacity;
            std::construct_at(&other._storage);
            other._capacity = N;
        }
        _size = other._size;
        other._size = 0;
    }

    // Back to empty and inline.
    void Release() noexcept {
        if (!IsInline()) {
            std::allocator<T>{}.deallocate(_storage.Heap, _capacity);
            std::construct_at(&_storage);
            _capacity = N;
        }
        _size = 0;
    }

    std::uint32_t _size = 0;
    std::uint32_t _capacity = N;
    Storage _storage;
};

} // namespace Utils
