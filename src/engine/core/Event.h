#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A handler's registration on an event that ends with it: destroying, resetting or replacing the
// connection removes the handler. Move-only; it must not outlive its event.
class Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept
        : _event(std::exchange(other._event, nullptr)), _remove(other._remove), _token(other._token) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            _event = std::exchange(other._event, nullptr);
            _remove = other._remove;
            _token = other._token;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    // Removes the handler now; nothing when it is not connected.
    void Reset() {
        if (_event != nullptr) {
            _remove(std::exchange(_event, nullptr), _token);
        }
    }
    // Lets go of the handler without removing it, for an event that is gone already.
    void Forget() { _event = nullptr; }
    bool Connected() const { return _event != nullptr; }

private:
    template <class... Args> friend class Event;
    using Remover = void (*)(void* event, uint64_t token);
    Connection(void* event, Remover remove, uint64_t token) : _event(event), _remove(remove), _token(token) {}

    void* _event = nullptr;
    Remover _remove = nullptr;
    uint64_t _token = 0;
};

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

    // Adds a handler held by the returned connection.
    [[nodiscard]] Connection Connect(Handler handler) {
        return Connection(this, &RemoveByToken, Add(std::move(handler)));
    }
    template <class T> [[nodiscard]] Connection Connect(T* object, void (T::*method)(Args...)) {
        return Connection(this, &RemoveByToken, Add(object, method));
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

    static void RemoveByToken(void* event, uint64_t token) { static_cast<Event*>(event)->Remove(token); }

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
