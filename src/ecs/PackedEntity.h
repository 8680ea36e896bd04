#pragma once

namespace ecs {

class World;

// An entity reference that survives frames: the identifier plus the generation it had when packed.
// It unpacks only while that very entity is alive; the empty one {0, 0} never unpacks.
struct PackedEntity {
    int Id = 0;
    int Gen = 0;

    // On failure `entity` is set to -1.
    bool Unpack(const World& world, int& entity) const;
    bool Unpack(const World* world, int& entity) const;
    bool EqualsTo(const PackedEntity& other) const { return *this == other; }

    friend bool operator==(const PackedEntity&, const PackedEntity&) = default;
};

} // namespace ecs
