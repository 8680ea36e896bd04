#pragma once

namespace Services::Core {

// A system that pools projectiles or the effects of their hits: its pools can be filled ahead of a fight.
class IProjectilePools {
public:
    virtual ~IProjectilePools() = default;
    // Makes hidden copies until the template (projectile or hit effect) of every weapon of the system's
    // kind now in the world has `copies` free.
    virtual void Reserve(int copies) = 0;

protected:
    IProjectilePools() = default;
    IProjectilePools(const IProjectilePools&) = default;
    IProjectilePools& operator=(const IProjectilePools&) = default;
};

} // namespace Services::Core
