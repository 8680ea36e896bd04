#pragma once

namespace Services::Core {

// A system that launches pooled projectiles: its pools can be filled ahead of a fight.
class IProjectilePools {
public:
    virtual ~IProjectilePools() = default;
    // Makes hidden copies until the template of every weapon of the system's kind now in the world has
    // `copies` free.
    virtual void Reserve(int copies) = 0;

protected:
    IProjectilePools() = default;
    IProjectilePools(const IProjectilePools&) = default;
    IProjectilePools& operator=(const IProjectilePools&) = default;
};

} // namespace Services::Core
