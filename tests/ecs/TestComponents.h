#pragma once

#include <string>
#include <vector>

namespace ecs::test {

struct Position {
    float X = 0.0f;
    float Y = 0.0f;
};

struct Velocity {
    float X = 0.0f;
    float Y = 0.0f;
};

struct Frozen {};

struct Damage {
    int Amount = 0;
};

// No member initialisers on purpose: Add must still hand it out zero-filled.
struct RawRecord {
    int Value;
    float Scale;
    const void* Pointer;
};

struct Inventory {
    std::string Owner;
    std::vector<int> Items;
};

} // namespace ecs::test
