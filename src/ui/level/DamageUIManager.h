#pragma once

#include <glm/vec3.hpp>
#include <unordered_set>
#include <vector>

#include "container/ScopeLifecycle.h"
#include "engine/scene/ObjectPool.h"
#include "ui/level/DamageUIView.h"

namespace Models {
class DamageModel;
}

namespace UI::Core {

// Turns the frame's hits into floating numbers. Ticks after the level pipeline, so it sees every hit of
// its frame, and empties the list. A hit within MERGE_DISTANCE of a number that still takes more adds
// to it, so a crowd of hits on one spot reads as one growing number. At most MAX_SHOWN numbers are on
// screen, all made when the level starts: a hit that finds them all in use shows none, so a crowd's fight
// neither grows the pool nor pays for numbers nobody could read.
class DamageUIManager final : public container::ITickable {
public:
    // Hits of this much or less show no number.
    static constexpr float MIN_SHOWN_DAMAGE = 0.1f;
    // More than a phone screen shows readably at once.
    static constexpr int MAX_SHOWN = 64;
    // World units: about one enemy's width.
    static constexpr float MERGE_DISTANCE = 0.8f;

    // The views are copies of `viewTemplate` under `root`, whose rectangle is the interface canvas.
    DamageUIManager(Models::DamageModel& damageModel, const DamageUIView& viewTemplate,
                    engine::Transform& root);

    void Tick() override;

    const engine::ObjectPool<DamageUIView>& Pool() const { return _pool; }

private:
    void OnViewHided(DamageUIView& view);
    DamageUIView* MergeTarget(const glm::vec3& position) const;

    engine::ObjectPool<DamageUIView> _pool;
    // The views whose Hided this manager listens to: each once, from its first number on.
    std::unordered_set<const DamageUIView*> _listening;
    // The numbers on screen; keeps its storage, so a steady fight allocates nothing here.
    std::vector<DamageUIView*> _showing;
    Models::DamageModel& _damageModel;
};

} // namespace UI::Core
