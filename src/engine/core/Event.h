#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A synchronous list of callbacks. A handler added twice is called twice; handlers added while the
// event is being raised wait for the next Invoke, handlers removed meanwhile are not called again.
// Raising allocates nothing.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // Adds a free-standing handler; remove it later by the returned token.
    Token Add(Handler handler) { return AddEntry(nullptr, MethodBytes{}, std::move(handler)); }

    // Adds a member function of an object; removable by the same object and function.
    template <class T> Token Add(T* object, void (T::*method)(Args...)) {
        return AddEntry(object, MethodKey(method),
                        [object, method](Args... args) { (object->*method)(args...); });
    }

    void Remove(Token token) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->token == token && it->live) {
                Drop(it);
                return;
            }
        }
    }

    // Removes the most recently added registration of this object's method.
    template <class T> void Remove(T* object, void (T::*method)(Args...)) {
        const MethodBytes key = MethodKey(method);
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->live && it->object == object && it->method == key) {
                Drop(std::next(it).base());
                return;
            }
        }
    }

    void RemoveAll() {
        for (auto it = _entries.begin(); it != _entries.end();) {
            it = _invoking > 0 ? (it->live = false, std::next(it)) : _entries.erase(it);
        }
    }

    size_t Count() const {
        size_t live = 0;
        for (const Entry& entry : _entries) {
            live += entry.live ? 1 : 0;
        }
        return live;
    }

    void Invoke(Args... args) {
        // A deque keeps entries in place while handlers add more; removals wait until the outermost
        // raise is over.
        const size_t count = _entries.size();
        ++_invoking;
        try {
            for (size_t i = 0; i < count; ++i) {
                if (_entries[i].live) {
                    _entries[i].handler(args...);
                }
            }
        } catch (...) {
            EndInvoke();
            throw;
        }
        EndInvoke();
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        Token token;
        const void* object;
        MethodBytes method;
        Handler handler;
        bool live;
    };

    template <class M> static MethodBytes MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes));
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    Token AddEntry(const void* object, MethodBytes method, Handler handler) {
        const Token token = ++_nextToken;
        _entries.push_back({token, object, method, std::move(handler), true});
        return token;
    }

    void Drop(typename std::deque<Entry>::iterator it) {
        if (_invoking > 0) {
            it->live = false;
        } else {
            _entries.erase(it);
        }
    }

    void EndInvoke() {
        if (--_invoking == 0) {
            std::erase_if(_entries, [](const Entry& entry) { return !entry.live; });
        }
    }

    std::deque<Entry> _entries;
    Token _nextToken = 0;
    int _invoking = 0;
};

} // namespace engine
