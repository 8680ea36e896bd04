/*
 * Checks that a stat component still computes the right value when it holds more modifiers than
 * its inline room, and that a recycled component starts empty. ManyModifiers supplies the same
 * ordered list to both tests. They feed it in through AddModifier and read the outcome back
 * through Value.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/stats/StatComponents.h"
#include "ecs/Pool.h"
#include "ecs/World.h"

namespace {

using namespace ECS::Components;
using Data::ModifyType;
using Data::StatModifier;

// Twice the inline room: a Multiply first, six Plus, a Divide last.
std::vector<StatModifier> ManyModifiers() {
    // Eight entries push the later ones past the inline room. If the room size changes, the build
    // stops here instead of the tests silently no longer crossing that boundary.
    static_assert(DamageStatComponent::INLINE_MODIFIERS == 4, "the table below is laid out for 4");
    std::vector<StatModifier> modifiers = {{ModifyType::Multiply, 2.0f}};
    for (int i = 0; i < 6; ++i) {
        modifiers.push_back({ModifyType::Plus, 1.0f});
    }
    modifiers.push_back({ModifyType::Divide, 4.0f});
    return modifiers;
}

TEST(StatComponentModifiers, EveryModifierCountsBeyondTheInlineRoom) {
    struct Case {
        std::size_t Added;
        float Value;
    };
    // Additions count before the multiplication and division, so seven modifiers give (10 + 6) * 2
    // = 32 and the eighth divides that to 8.
    const std::vector<Case> cases = {{0, 10.0f}, {1, 20.0f}, {2, 22.0f}, {3, 24.0f}, {4, 26.0f},
                                     {5, 28.0f}, {6, 30.0f}, {7, 32.0f}, {8, 8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("the first " + std::to_string(c.Added) + " modifiers");
        DamageStatComponent damage;
        damage.SetBaseValue(10.0f);
        for (std::size_t i = 0; i < c.Added; ++i) {
            damage.AddModifier(ManyModifiers()[i]);
        }
        EXPECT_FLOAT_EQ(damage.Value(), c.Value);
        damage.ResetModifiers();
        EXPECT_FLOAT_EQ(damage.Value(), 10.0f);
    }
}

TEST(StatComponentModifiers, ARecordReusedByTheWorldStartsWithoutTheDeadEntitysModifiers) {
    ecs::World world;
    ecs::Pool<ArmorStatComponent>& armor = world.GetPool<ArmorStatComponent>();
    const int dead = world.NewEntity();
    armor.Add(dead).SetBaseValue(3.0f);
    for (const StatModifier& modifier : ManyModifiers()) {
        armor.Get(dead).AddModifier(modifier);
    }
    const int slot = armor.GetSlot(dead);
    world.DelEntity(dead);

    const int spawned = world.NewEntity();
    ArmorStatComponent& fresh = armor.Add(spawned);
    // Without the same slot the checks below would prove nothing, because leftovers could only
    // show in the reused record.
    ASSERT_EQ(armor.GetSlot(spawned), slot);
    // With the dead entity's base and modifiers still in place this would read (3 + 6) * 2 / 4 =
    // 4.5.
    EXPECT_FLOAT_EQ(fresh.Value(), 0.0f);
    fresh.SetBaseValue(5.0f);
    fresh.AddModifier({ModifyType::Plus, 1.0f});
    EXPECT_FLOAT_EQ(fresh.Value(), 6.0f);
}

} // namespace
