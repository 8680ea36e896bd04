/*
 * Lets packed entities key a hash map, folding generation and id into one number.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "ecs/PackedEntity.h"

namespace Utils {

struct PackedEntityHash {
    size_t operator()(const ecs::PackedEntity& entity) const {
        // Casting through uint32_t stops a negative Id from sign-extending over Gen: with a 64-bit
        // size_t, Gen 1 and Id 5 give 0x100000005.
        return (static_cast<size_t>(static_cast<uint32_t>(entity.Gen)) << 32) ^
               static_cast<uint32_t>(entity.Id);
    }
};

} // namespace Utils
