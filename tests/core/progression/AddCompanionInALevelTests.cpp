/*
 * Checks, in a running level, where companions stand around the player, how they arrive and how
 * their arrival heals the player. The parameterised suite adds a number of companions and then
 * compares their slots with rings worked out by hand. The other tests add one companion at a time
 * and compare its components, or the player's health, with the presets and stats.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "core/progression/AddCompanionSystem.h"
#include "core/progression/SquadLevelFixture.h"
#include "core/stats/StatsService.h"
#include "data/UnitPresetsData.h"
#include "scenes/GameContent.h"

namespace {

using Data::CompanionType;
using Tests::Progression::SquadLevelTest;

using AddCompanionInALevel = SquadLevelTest;

// The angle runs from +x towards +z on the ground plane. For example, radius 1.5 at 120 degrees
// gives about (-0.75, 0, 1.3).
glm::vec3 OnRing(float radius, float degrees) {
    const float radians = degrees * 3.1415927f / 180.0f;
    return {radius * std::cos(radians), 0.0f, radius * std::sin(radians)};
}

// The tolerance absorbs rounding in the sine and cosine: at 90 degrees, for instance, x comes out
// as a tiny number and not exactly zero.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct SlotsCase {
    int Companions;
    std::vector<glm::vec3> Offsets;
};

// Takes the parameter interface on its own, because TestWithParam would bring in a second copy of
// the GoogleTest base next to the one from SquadLevelTest.
class CompanionSlots : public SquadLevelTest, public ::testing::WithParamInterface<SlotsCase> {};

TEST_P(CompanionSlots, EveryAdditionLaysTheRingsOutAgain) {
    for (int i = 0; i < GetParam().Companions; ++i) {
        // The remainder wraps the index, so a squad larger than the table starts again from its
        // first type.
        AddCompanion(
            Data::OFFERED_COMPANION_TYPES[static_cast<size_t>(i) % Data::OFFERED_COMPANION_TYPES.size()]);
    }
    // Offsets are read after the last addition, so companions that joined early must have moved to
    // the slots for the final squad size. The expected list follows the order in which
    // Companions() returns them.
    const std::vector<int> companions = Companions();
    ASSERT_EQ(companions.size(), GetParam().Offsets.size());
    for (size_t i = 0; i < companions.size(); ++i) {
        SCOPED_TRACE("companion " + std::to_string(i + 1));
        ExpectNear(Companion(companions[i]).PositionOffset, GetParam().Offsets[i]);
    }
}

// Eight slots 45 degrees apart fill the ring of radius 1.5, so the ninth companion opens the next
// ring at radius 3, again from angle zero.
std::vector<glm::vec3> FullFirstRingAndOneMore() {
    std::vector<glm::vec3> offsets;
    for (int i = 0; i < 8; ++i) {
        offsets.push_back(OnRing(1.5f, 45.0f * static_cast<float>(i)));
    }
    offsets.push_back({3.0f, 0.0f, 0.0f});
    return offsets;
}

INSTANTIATE_TEST_SUITE_P(
    Squads, CompanionSlots,
    ::testing::Values(SlotsCase{1, {{1.5f, 0.0f, 0.0f}}},
                      SlotsCase{3, {OnRing(1.5f, 0.0f), OnRing(1.5f, 120.0f), OnRing(1.5f, 240.0f)}},
                      SlotsCase{9, FullFirstRingAndOneMore()}));

TEST_F(AddCompanionInALevel, ANewCompanionStandsInItsSlotArmedAndAtFullHealth) {
    const int companion = AddCompanion(CompanionType::Rpg);
    const Data::UnitPreset& preset = *_level.Content().CompanionPresets.GetPreset("Rpg1");

    EXPECT_EQ(Companion(companion).CompanionType, CompanionType::Rpg);
    EXPECT_EQ(Companion(companion).Grade, 1);
    const glm::vec3 position = Position(companion);
    const glm::vec3 expected = PlayerPosition() + Companion(companion).PositionOffset;
    // A loose match on the ground plane; height is left out of the comparison.
    EXPECT_NEAR(position.x, expected.x, 0.3f);
    EXPECT_NEAR(position.z, expected.z, 0.3f);
    const auto& unit = World().GetPool<ECS::Components::UnitComponent>().Get(companion);
    EXPECT_EQ(unit.Id, preset.Id);
    int weapon = -1;
    // Unpack succeeds only while the packed weapon entity is alive, so this proves more than that
    // the field was filled.
    EXPECT_TRUE(unit.Weapon.Unpack(World(), weapon));
    EXPECT_FLOAT_EQ(World().GetPool<ECS::Components::HealthComponent>().Get(companion).Health,
                    _level.Stats().Get(companion, Data::StatType::MaxHealth));
}

TEST_F(AddCompanionInALevel, AJoiningCompanionHealsThePlayerByItsMaximumHealthUpToThePlayersOwn) {
    // Past the first frame, whose heal fills the new player up.
    _level.StepFrames(2);
    auto& health = World().GetPool<ECS::Components::HealthComponent>().Get(Player());
    const float playerMax = _level.Stats().Get(Player(), Data::StatType::MaxHealth);
    float companionMax = 0.0f;
    for (const Data::Stat& stat : _level.Content().CompanionPresets.GetPreset("Knife1")->Stats) {
        if (stat.Type == Data::StatType::MaxHealth) {
            companionMax = stat.Value;
            break;
        }
    }
    // Keeps the first half clear of the cap: starting at 10, the whole heal must fit below the
    // player's maximum, or the expected sum would be wrong.
    ASSERT_LT(companionMax, playerMax - 10.0f);

    health.Health = 10.0f;
    AddCompanion(CompanionType::Knife);
    _level.StepFrames(1);
    EXPECT_NEAR(health.Health, 10.0f + companionMax, 1.0f);

    // Already full, so the whole heal of the second companion has to be cut off.
    health.Health = _level.Stats().Get(Player(), Data::StatType::MaxHealth);
    AddCompanion(CompanionType::Sniper);
    _level.StepFrames(1);
    EXPECT_FLOAT_EQ(health.Health, _level.Stats().Get(Player(), Data::StatType::MaxHealth));
}

} // namespace
