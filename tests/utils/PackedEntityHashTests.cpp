#include <cstdint>
#include <gtest/gtest.h>
#include <set>

#include "utils/PackedEntityHash.h"

namespace {

// The hash must tell apart every live id and the generations one id goes through, in 32-bit words
// (wasm32, 32-bit phones) as in 64-bit ones.
template <class Word> void ExpectMixes() {
    constexpr uint32_t IDS = 4096;
    constexpr uint32_t GENS = 64;
    std::set<Word> hashes;
    for (uint32_t id = 0; id < IDS; ++id) {
        for (uint32_t gen = 0; gen < GENS; ++gen) {
            hashes.insert(Utils::MixPackedEntity<Word>(id, gen));
        }
    }
    EXPECT_EQ(hashes.size(), size_t{IDS} * GENS);
    // The generation's top bit counts as well.
    EXPECT_NE(Utils::MixPackedEntity<Word>(5, 0x80000000u), Utils::MixPackedEntity<Word>(5, 0));
}

TEST(PackedEntityHash, MixesIdAndGenerationInBothWordWidths) {
    ExpectMixes<uint32_t>();
    ExpectMixes<uint64_t>();
}

TEST(PackedEntityHash, EqualEntitiesHashEqually) {
    const Utils::PackedEntityHash hash;
    EXPECT_EQ(hash(ecs::PackedEntity{12, 3}), hash(ecs::PackedEntity{12, 3}));
    EXPECT_NE(hash(ecs::PackedEntity{12, 3}), hash(ecs::PackedEntity{12, 4}));
}

} // namespace
