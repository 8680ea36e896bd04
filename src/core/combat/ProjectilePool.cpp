/*
 * Lends out hidden copies of template objects by slot number, with one shelf per template. Spawn
 * returns a Handle whose Release gives the slot back, while SpawnEffect leaves that to the
 * effect's Stopped event; both go through Take and Give. A template's first use fixes which of the
 * two ways it is pooled, and mixing them throws. Slots index Copies, which never shrinks, so a
 * slot number stays valid for the shelf's whole life.
 */
#include "core/combat/ProjectilePool.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace ECS::Systems {

namespace {
// A shelf grows by its size over this: 8 prewarmed copies reach 600 in a dozen growths.
constexpr int GROWTH_DIVISOR = 2;
} // namespace

// The copies of one template.
struct ProjectilePool::Shelf : std::enable_shared_from_this<ProjectilePool::Shelf> {
    struct Copy {
        engine::GameObject* Object = nullptr;
        // Instance ids are never reused, so the registry tells whether this very object still lives.
        int InstanceId = 0;
        // Makes a second Give of the same slot do nothing, so no slot lands on the free list
        // twice.
        bool InUse = false;
    };

    Shelf(const engine::GameObject& original, bool selfReturning)
        : Original(&original), SelfReturning(selfReturning) {
        if (selfReturning) {
            Shown.reserve(static_cast<size_t>(MOST_EFFECTS_SHOWN));
        }
    }

    bool IsLive(int slot) const {
        const Copy& copy = Copies[static_cast<size_t>(slot)];
        // Object may dangle once its object is destroyed, so it is dereferenced only after the
        // registry has returned that same pointer.
        return engine::GameObject::FindByInstanceId(copy.InstanceId) == copy.Object &&
               !copy.Object->IsDestroyed();
    }

    int Take(const glm::vec3& position, const glm::quat& rotation) {
        int slot = -1;
        while (slot < 0 && !Free.empty()) {
            const int candidate = Free.back();
            Free.pop_back();
            // A dead candidate has already been popped and is simply dropped; its slot never
            // returns to Free.
            if (IsLive(candidate)) {
                slot = candidate;
            }
        }
        if (slot < 0) {
            // Grow adds at least one slot, which keeps the Free.back() below valid.
            Grow();
            slot = Free.back();
            Free.pop_back();
        }
        // Taken only after Grow, which can reallocate Copies and would leave an earlier reference
        // dangling.
        Copy& copy = Copies[static_cast<size_t>(slot)];
        copy.InUse = true;
        if (SelfReturning) {
            Shown.push_back(slot);
        }
        engine::Transform& transform = copy.Object->GetTransform();
        // The pose and scale are reset while the copy is still hidden, so it never becomes active
        // with its previous user's values.
        transform.SetPositionAndRotation(position, rotation);
        transform.SetLocalScale(Original->GetTransform().GetLocalScale());
        copy.Object->SetActive(true);
        return slot;
    }

    void Give(int slot) noexcept {
        Copy& copy = Copies[static_cast<size_t>(slot)];
        if (!copy.InUse) {
            return;
        }
        copy.InUse = false;
        // Done before the liveness check, so a destroyed effect also stops counting towards
        // MOST_EFFECTS_SHOWN.
        if (const auto shown = std::find(Shown.begin(), Shown.end(), slot); shown != Shown.end()) {
            Shown.erase(shown);
        }
        if (!IsLive(slot)) {
            return;
        }
        copy.Object->SetActive(false);
        Free.push_back(slot);
    }

    // Out of copies: makes half as many again as there are (at least one), so a rising number of
    // shots in the air grows the shelf a few times per level instead of on every new high.
    void Grow() {
        // With 8 copies the batch is 4, then 12 copies give 6 and 18 give 9. A single copy gives 1
        // / 2 = 0, which max raises to 1.
        const int batch = std::max(1, static_cast<int>(Copies.size()) / GROWTH_DIVISOR);
        for (int i = 0; i < batch; ++i) {
            Free.push_back(Make());
        }
    }

    // A new hidden copy, not yet on the free list.
    int Make() {
        const engine::Transform& pose = Original->GetTransform();
        engine::GameObject& object = engine::Instantiate(*Original, pose.GetPosition(), pose.GetRotation());
        object.SetActive(false);
        // Read before the push_back, so it is the index the new copy is about to get.
        const int slot = static_cast<int>(Copies.size());
        Copies.push_back({&object, object.GetInstanceID(), false});
        // Every copy fits in the free list, so handing one back never allocates.
        Free.reserve(Copies.size());
        if (SelfReturning) {
            // The weak pointer lets the shelf die with its pool even while copies live on in the
            // scene. The slot number is captured because a reference into Copies would not survive
            // a reallocation.
            object.RequireComponent<engine::ParticleEffect>().Stopped.Add([shelf = weak_from_this(), slot] {
                if (const std::shared_ptr<Shelf> owner = shelf.lock()) {
                    owner->Give(slot);
                }
            });
        }
        return slot;
    }

    // Must stay alive while copies are being taken: Take reads its scale and Make clones it.
    const engine::GameObject* Original;
    const bool SelfReturning;
    std::vector<Copy> Copies;
    std::vector<int> Free;
    // Self-returning effects in use, oldest first.
    std::vector<int> Shown;
};

ProjectilePool::Handle::Handle(Handle&& other) noexcept
    : _shelf(std::move(other._shelf)), _slot(std::exchange(other._slot, -1)) {}

ProjectilePool::Handle& ProjectilePool::Handle::operator=(Handle&& other) noexcept {
    // Without this check, a self-move would release the very copy the handle should keep.
    if (this != &other) {
        Release();
        _shelf = std::move(other._shelf);
        _slot = std::exchange(other._slot, -1);
    }
    return *this;
}

ProjectilePool::Handle::~Handle() {
    Release();
}

engine::GameObject* ProjectilePool::Handle::Get() const {
    if (_shelf == nullptr || !_shelf->IsLive(_slot)) {
        return nullptr;
    }
    return _shelf->Copies[static_cast<size_t>(_slot)].Object;
}

void ProjectilePool::Handle::Release() noexcept {
    if (_shelf != nullptr) {
        // Give comes before the reset because this handle may hold the last reference to the
        // shelf.
        _shelf->Give(_slot);
        _shelf.reset();
    }
    _slot = -1;
}

ProjectilePool::Handle ProjectilePool::Spawn(const engine::GameObject& original, const glm::vec3& position,
                                             const glm::quat& rotation) {
    Shelf& shelf = ShelfOf(original);
    if (shelf.SelfReturning) {
        throw std::logic_error("ProjectilePool: '" + original.Name() +
                               "' is pooled as a self-returning effect");
    }
    const int slot = shelf.Take(position, rotation);
    return Handle(shelf.shared_from_this(), slot);
}

engine::GameObject& ProjectilePool::SpawnEffect(const engine::GameObject& original, const glm::vec3& position,
                                                const glm::quat& rotation) {
    // A count of 0 makes no copies but registers an unknown template as self-returning, before
    // ShelfOf could create a plain shelf for it.
    Prewarm(original, 0, true);
    Shelf& shelf = ShelfOf(original);
    if (static_cast<int>(shelf.Shown.size()) >= MOST_EFFECTS_SHOWN) {
        // With 24 shown, the oldest is hidden and, if still live, its slot goes to the back of
        // Free, where the Take below picks it up at once.
        shelf.Give(shelf.Shown.front());
    }
    return *shelf.Copies[static_cast<size_t>(shelf.Take(position, rotation))].Object;
}

void ProjectilePool::Prewarm(const engine::GameObject& original, int count, bool selfReturningEffect) {
    if (FindShelf(original) == nullptr) {
        // Checked before the shelf is added, so a refused template leaves nothing registered.
        if (selfReturningEffect && original.GetComponent<engine::ParticleEffect>() == nullptr) {
            throw std::logic_error("the effect '" + original.Name() +
                                   "' has no ParticleEffect on its root to tell when it ends");
        }
        _shelves.push_back(std::make_shared<Shelf>(original, selfReturningEffect));
    }
    Shelf& shelf = ShelfOf(original);
    if (shelf.SelfReturning != selfReturningEffect) {
        throw std::logic_error("ProjectilePool: '" + original.Name() + "' is pooled both ways");
    }
    // The count is a target, not an increment: with 5 free and a count of 8, three copies are
    // made.
    while (static_cast<int>(shelf.Free.size()) < count) {
        shelf.Free.push_back(shelf.Make());
    }
}

int ProjectilePool::CountAll(const engine::GameObject& original) const {
    const Shelf* shelf = FindShelf(original);
    // Destroyed copies stay counted, so this minus CountFree can exceed the number in use.
    return shelf == nullptr ? 0 : static_cast<int>(shelf->Copies.size());
}

int ProjectilePool::CountFree(const engine::GameObject& original) const {
    const Shelf* shelf = FindShelf(original);
    return shelf == nullptr ? 0 : static_cast<int>(shelf->Free.size());
}

ProjectilePool::Shelf& ProjectilePool::ShelfOf(const engine::GameObject& original) {
    if (Shelf* shelf = FindShelf(original)) {
        return *shelf;
    }
    _shelves.push_back(std::make_shared<Shelf>(original, false));
    // Shelves live behind shared pointers, so this reference survives later growth of _shelves.
    return *_shelves.back();
}

ProjectilePool::Shelf* ProjectilePool::FindShelf(const engine::GameObject& original) const {
    // Templates are matched by address, so two identical templates get separate shelves.
    const auto found = std::find_if(_shelves.begin(), _shelves.end(),
                                    [&original](const auto& shelf) { return shelf->Original == &original; });
    return found == _shelves.end() ? nullptr : found->get();
}

} // namespace ECS::Systems
