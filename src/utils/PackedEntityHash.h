#pragma once

#include <cstddef>
#include <cstdint>

#include "ecs/PackedEntity.h"

namespace Utils {

// Mixes an entity's id and generation into a hash word of either width: a 64-bit word holds both whole,
// a 32-bit one (wasm32, 32-bit phones) folds the generation in through an odd multiplier, so generations
// of one id never collide.
template <class Word> constexpr Word MixPackedEntity(uint32_t id, uint32_t gen) {
    static_assert(sizeof(Word) == 4 || sizeof(Word) == 8);
    if constexpr (sizeof(Word) == 8) {
        return (static_cast<Word>(gen) << 32) ^ id;
    } else {
        return static_cast<Word>(id ^ (gen * 0x9E3779B9u));
    }
}

struct PackedEntityHash {
    size_t operator()(const ecs::PackedEntity& entity) const {
        return MixPackedEntity<size_t>(static_cast<uint32_t>(entity.Id), static_cast<uint32_t>(entity.Gen));
    }
};

} // namespace Utils
