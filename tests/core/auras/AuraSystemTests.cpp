/*
 * Plays whole frames of the aura pipeline on a small squad and an enemy, and checks who is marked
 * with a damage factor and what damage follows from it. A test requests an aura, plays a frame so
 * that it is created and its area tested, then may change a position or the creator's AoE and play
 * on. Marks and radius follow such changes from frame to frame, so the number of frames between a
 * change and a check is part of what is tested.
 */
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "core/auras/AuraLevelFixture.h"
#include "core/auras/AuraLimits.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"

namespace {

using Data::AuraAffectType;
using ECS::Components::DamageIncreaseAuraComponent;

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// A player at the origin with a companion and an enemy 2 units to either side: all inside an aura of
// radius 3 around the player.
class AuraSystemTest : public Tests::Auras::AuraLevelFixture {
protected:
    void SetUp() override {
        AuraLevelFixture::SetUp();
        AddAuraPipeline();
        InitSystems();
        _player = CreateSquadPlayer({0.0f, 0.0f, 0.0f});
        _companion = CreateSquadCompanion({2.0f, 0.0f, 0.0f});
        _enemy = CreateStandingEnemy({-2.0f, 0.0f, 0.0f}, _player);
    }

    // Clears the auras between cases. The game object goes first, because it is reached through
    // the aura's component, which is gone once the entity is deleted. Marks on units are not
    // touched here; they fall away in the next frame played.
    void RemoveAllAuras() {
        for (const int aura : Auras()) {
            engine::DestroyImmediate(Aura(aura).Transform->GetGameObject());
            _world.DelEntity(aura);
        }
    }

    int MarkedCount() { return _world.Filter<DamageIncreaseAuraComponent>().End().GetEntitiesCount(); }

    int _player = -1;
    int _companion = -1;
    int _enemy = -1;
};

TEST_F(AuraSystemTest, AnAuraMarksTheUnitsOfItsSideOnly) {
    struct Case {
        const char* name;
        AuraAffectType side;
        bool squad;
        bool enemy;
    };
    const Case cases[] = {
        {"the squad's side", AuraAffectType::Player, true, false},
        {"the enemies' side", AuraAffectType::Enemies, false, true},
        {"both sides", AuraAffectType::All, true, true},
        {"a side out of the enumeration", static_cast<AuraAffectType>(7), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request(_player, 1.5f, c.side).Id = Data::COMPANION_DAMAGE_INCREASE_AURA_ID;

        PlayFrame();

        // A unit without a mark is expected to read as 0, which is not the same as a factor of 1.
        EXPECT_EQ(AuraFactorOf(_player), c.squad ? 1.5f : 0.0f);
        EXPECT_EQ(AuraFactorOf(_companion), c.squad ? 1.5f : 0.0f);
        EXPECT_EQ(AuraFactorOf(_enemy), c.enemy ? 1.5f : 0.0f);
        EXPECT_EQ(DamageOf(_companion), c.squad ? 15.0f : 10.0f);
        EXPECT_EQ(DamageOf(_enemy), c.enemy ? 1.5f * ENEMY_DAMAGE : ENEMY_DAMAGE);
        RemoveAllAuras();
        // A frame without auras takes the marks away, so that the next case starts from the base
        // damage.
        PlayFrame();
    }
}

TEST_F(AuraSystemTest, AUnitThatStepsOutLosesTheBonusInTheFrameAfter) {
    Request(_player, 1.5f);
    PlayFrame();
    ASSERT_EQ(DamageOf(_companion), 15.0f);

    TransformOf(_companion).SetPosition({10.0f, 0.0f, 0.0f});
    PlayFrame();

    EXPECT_FALSE(_world.GetPool<DamageIncreaseAuraComponent>().Has(_companion));
    EXPECT_EQ(DamageOf(_companion), 10.0f);
    EXPECT_EQ(DamageOf(_player), 15.0f);
}

TEST_F(AuraSystemTest, InOverlappingAurasAUnitGetsTheValueOfTheLaterAura) {
    struct Case {
        const char* name;
        float first;
        float second;
    };
    const Case cases[] = {{"the stronger one later", 1.2f, 1.5f}, {"the weaker one later", 1.5f, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request(_player, c.first);
        PlayFrame();
        // The second aura comes from the companion because one owner cannot hold two of the same
        // type and side. The two stand 2 units apart, so both are inside both auras.
        Request(_companion, c.second);
        PlayFrame();

        EXPECT_EQ(AuraFactorOf(_player), c.second);
        EXPECT_EQ(AuraFactorOf(_companion), c.second);
        RemoveAllAuras();
    }
}

// The companion at 4.5 is outside the radius of 3 and inside 6. In the frame after the AoE is
// raised the radius is already 6, but the mark comes a frame later.
TEST_F(AuraSystemTest, TheRadiusFollowsTheCreatorsAoEOneFrameLate) {
    TransformOf(_companion).SetPosition({4.5f, 0.0f, 0.0f});
    Request(_player, 1.5f);
    PlayFrame();
    ASSERT_EQ(AuraFactorOf(_companion), 0.0f);

    _stats.SetBaseStat(_player, Data::StatType::AoE, 2.0f);
    PlayFrame();
    EXPECT_EQ(Aura(Auras()[0]).Radius, 6.0f);
    EXPECT_EQ(Aura(Auras()[0]).Transform->GetLocalScale(), glm::vec3(6.0f));
    EXPECT_EQ(AuraFactorOf(_companion), 0.0f);

    PlayFrame();
    EXPECT_EQ(AuraFactorOf(_companion), 1.5f);
}

TEST_F(AuraSystemTest, TheRadiusPassEndsAtTheFirstAuraWhoseCreatorIsGone) {
    struct Case {
        const char* name;
        bool goneFirst;
        float livingRadius;
    };
    const Case cases[] = {
        {"the gone creator's aura first", true, BASE_RADIUS},
        {"the gone creator's aura last", false, 2.0f * BASE_RADIUS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int gone = CreateSquadCompanion({0.0f, 0.0f, 2.0f});
        // The case before left the AoE at 2; both auras have to start at the base radius.
        _stats.SetBaseStat(_player, Data::StatType::AoE, 1.0f);
        Request(c.goneFirst ? gone : _player, 1.2f);
        PlayFrame();
        Request(c.goneFirst ? _player : gone, 1.5f);
        // Playing a frame for each request fixes the order in which the auras are created, and the
        // picks from the list below rely on it.
        PlayFrame();
        const std::vector<int> auras = Auras();
        const int living = c.goneFirst ? auras[1] : auras[0];
        const int orphan = c.goneFirst ? auras[0] : auras[1];
        _world.DelEntity(gone);

        _stats.SetBaseStat(_player, Data::StatType::AoE, 2.0f);
        PlayFrame();

        EXPECT_EQ(Aura(living).Radius, c.livingRadius);
        EXPECT_EQ(Aura(orphan).Radius, BASE_RADIUS);
        RemoveAllAuras();
    }
}

TEST_F(AuraSystemTest, CollidersOfNoRegisteredUnitAreIgnoredAndAUnitIsMarkedOnce) {
    // Inside the aura's radius but no unit, so it must not add to the two marks of player and
    // companion.
    engine::GameObject& orb = CreateObject("Orb", {1.0f, 0.5f, 1.0f});
    orb.AddComponent<engine::SphereCollider>(0.3f).SetIsTrigger(true);
    Request(_player, 1.5f);

    PlayFrame();

    EXPECT_EQ(MarkedCount(), 2);
    EXPECT_EQ(DamageOf(_player), 15.0f);
}

TEST_F(AuraSystemTest, ANonFiniteAoEGivesAFiniteRadiusAndTheAreaTestStillRuns) {
    for (const auto& [aoe, radius] :
         {std::pair{INF, Utils::AuraLimits::MAX_RADIUS}, std::pair{NOT_A_NUMBER, 0.0f}}) {
        SCOPED_TRACE(aoe);
        Request(_player, 1.5f);
        PlayFrame();
        _stats.SetBaseStat(_player, Data::StatType::AoE, aoe);

        PlayFrame();
        // The first frame applies the new radius, the second runs the area test with it. A radius
        // of 0 still finds the player, who stands at the centre.
        PlayFrame();

        EXPECT_EQ(Aura(Auras()[0]).Radius, radius);
        EXPECT_EQ(AuraFactorOf(_player), 1.5f);
        RemoveAllAuras();
        _stats.SetBaseStat(_player, Data::StatType::AoE, 1.0f);
    }
}

} // namespace
