#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Utils {

// Random picks over lists (from the engine's shared generator) and bulk destruction or deactivation of
// the scene objects behind a list of objects or components.
struct CollectionsExtensions {
    // Throws std::out_of_range naming "list" when the list is empty.
    template <class T> static T Random(const std::vector<T>& list) { return list[RandomIndex(list.size())]; }

    template <class T> static T RandomOrDefault(const std::vector<T>& list) {
        return list.empty() ? T{} : Random(list);
    }

    // Throws std::out_of_range naming "list" when the list is empty. The others keep their order.
    template <class T> static T RandomWithRemove(std::vector<T>& list) {
        const auto index = static_cast<std::ptrdiff_t>(RandomIndex(list.size()));
        T drawn = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return drawn;
    }

    // Elements already gone (null, or destroyed earlier this frame) are skipped. `T` is engine::GameObject
    // or anything on one (a component, a transform).
    template <class T>
    static void DestroyAll(std::vector<T*>& collection,
                           const std::function<void(std::type_identity_t<T>*)>& beforeDestroy = nullptr) {
        for (T* element : collection) {
            if (element == nullptr || ObjectOf(*element).IsDestroyed()) {
                continue;
            }
            if (beforeDestroy) {
                beforeDestroy(element);
            }
            engine::Destroy(ObjectOf(*element));
        }
        collection.clear();
    }

    template <class T>
    static void
    DeactivateAll(std::vector<T*>& collection,
                  const std::function<void(std::type_identity_t<T>*)>& beforeDeactivate = nullptr) {
        for (T* element : collection) {
            if (beforeDeactivate) {
                beforeDeactivate(element);
            }
            ObjectOf(*element).SetActive(false);
        }
        collection.clear();
    }

private:
    // A uniformly drawn index in [0, count). The check is inline so the compiler sees that an empty
    // list never reaches the element access (g++ 12 otherwise warns of an index of -1 in Release).
    static std::size_t RandomIndex(std::size_t count) {
        if (count == 0) {
            throw std::out_of_range("list must not be empty");
        }
        return RandomBelow(count);
    }
    static std::size_t RandomBelow(std::size_t count);

    template <class T> static engine::GameObject& ObjectOf(T& element) {
        if constexpr (std::is_same_v<std::remove_const_t<T>, engine::GameObject>) {
            return element;
        } else {
            return element.GetGameObject();
        }
    }
};

} // namespace Utils
