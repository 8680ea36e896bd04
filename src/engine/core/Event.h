#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A synchronous list of callbacks. A handler added twice is called twice; handlers added or removed
// while the event is being raised take effect from the next Invoke.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // Adds a free-standing handler; remove it later by the returned token.
    Token Add(Handler handler) { return AddEntry(nullptr, MethodBytes{}, std::move(handler)); }

    // Adds a member function of an object; removable by the same object and function.
    template <class T>
    Token Add(T* object, void (T::*method)(Args...)) {
        return AddEntry(object, MethodKey(method), [object, method](Args... args) { (object->*method)(args...); });
    }

    void Remove(Token token) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->token == token) {
                _entries.erase(it);
                return;
            }
        }
    }

    // Removes the most recently added registration of this object's method.
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const MethodBytes key = MethodKey(method);
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->object == object && it->method == key) {
                _entries.erase(std::next(it).base());
                return;
            }
        }
    }

    void RemoveAll() { _entries.clear(); }
    size_t Count() const { return _entries.size(); }

    void Invoke(Args... args) {
        // A copy, so handlers may subscribe or unsubscribe while being called.
        const std::vector<Entry> snapshot = _entries;
        for (const auto& entry : snapshot) {
            entry.handler(args...);
        }
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        Token token;
        const void* object;
        MethodBytes method;
        Handler handler;
    };

    template <class M>
    static MethodBytes MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes));
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    Token AddEntry(const void* object, MethodBytes method, Handler handler) {
        const Token token = ++_nextToken;
        _entries.push_back({token, object, method, std::move(handler)});
        return token;
    }

    std::vector<Entry> _entries;
    Token _nextToken = 0;
};

} // namespace engine
