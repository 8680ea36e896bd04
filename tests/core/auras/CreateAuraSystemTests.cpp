/*
 * Checks how a request for an aura becomes an aura entity, or is dropped, and what the entity ends
 * up with. A test queues an item on an owner with Request, adjusts it through the returned
 * reference and plays a frame, in which the systems consume it. Owner, aura type and affected side
 * together form a slot that holds one aura, and only a stronger value takes it over. Tests that
 * loop over cases remove all auras after each one, since a survivor would hold its slot in the
 * next.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "core/auras/AuraLevelFixture.h"
#include "core/auras/AuraLimits.h"
#include "core/movement/FollowUnitSystem.h"
#include "core/movement/MoveSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Visual.h"
#include "engine/scene/Transform.h"

namespace {

using Data::AuraAffectType;
using ECS::Components::AuraComponent;
using ECS::Components::CreateAuraComponent;
using ECS::Components::DeathComponent;
using ECS::Components::FollowUnitComponent;
using ECS::Components::MovableComponent;
using Tests::Movement::ExpectNear;
using Utils::AuraLimits;

// Still finite, but multiplying it by a base radius above 1 overflows to infinity, so it tests the
// bounds after the arithmetic and not just on the input.
constexpr float LARGEST = std::numeric_limits<float>::max();
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
// Both texts are compared with whole log lines, so they must match the system's messages exactly.
constexpr const char* REPLACED = "Replace aura with highest value";
constexpr const char* DROPPED = "Can't add lowest or equal value aura";

class CreateAuraSystemTest : public Tests::Auras::AuraLevelFixture {
protected:
    void SetUp() override {
        AuraLevelFixture::SetUp();
        AddAuraPipeline();
        // Follow and move come after the aura pipeline and before InitSystems, so they are
        // initialized along with it.
        _systems.Add(_follow);
        _systems.Add(_move);
        InitSystems();
        _player = CreateSquadPlayer({0.0f, 0.0f, 0.0f});
    }

    // The values of the auras that hold a slot: those not replaced in this frame.
    std::vector<float> HeldValues() {
        std::vector<float> values;
        for (const int aura : Auras()) {
            if (!IsMarkedToDie(aura)) {
                values.push_back(Aura(aura).Value);
            }
        }
        return values;
    }

    void RemoveAllAuras() {
        for (const int aura : Auras()) {
            // The object goes first because it is reached through the aura component, which is
            // lost with the entity.
            engine::DestroyImmediate(Aura(aura).Transform->GetGameObject());
            _world.DelEntity(aura);
        }
    }

    // The single aura there is.
    AuraComponent& OnlyAura() {
        const std::vector<int> auras = Auras();
        // ASSERT_EQ needs a function returning void, so this only records the failure. With no
        // aura at all, at(0) then throws instead of reading past the end.
        EXPECT_EQ(auras.size(), 1u);
        return Aura(auras.at(0));
    }

    // Keeps the debug lines, where the replace and drop decisions are logged, so errors do not
    // disturb the comparison.
    static std::vector<std::string> DecisionLines(const engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const engine::Log::Line& line : log.Lines()) {
            if (line.level == engine::Log::Level::Debug) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    ECS::Systems::FollowUnitSystem _follow;
    ECS::Systems::MoveSystem _move{_stats};
    int _player = -1;
};

TEST_F(CreateAuraSystemTest, OneAuraPerOwnerTypeAndSideAndOnlyAStrongerRequestReplacesIt) {
    struct Case {
        const char* name;
        // The values cast in each frame, in order.
        std::vector<std::vector<float>> frames;
        float held;
        // One entry for each request that found its slot taken; the first cast logs none. For
        // {1.2}, {1.5, 1.8} there are two replacements: 1.5 takes over from 1.2, then 1.8 from 1.5
        // within the same frame.
        std::vector<std::string> decisions;
    };
    const Case cases[] = {
        {"a stronger cast replaces the aura", {{1.2f}, {1.5f}}, 1.5f, {REPLACED}},
        {"an equal recast is dropped", {{1.5f}, {1.5f}}, 1.5f, {DROPPED}},
        {"a weaker cast is dropped", {{1.5f}, {1.2f}}, 1.5f, {DROPPED}},
        {"1.2 is dropped while 1.5 lives",
         {{1.2f}, {1.5f}, {1.2f}, {1.2f}},
         1.5f,
         {REPLACED, DROPPED, DROPPED}},
        {"in one frame the first is created and a stronger one replaces it",
         {{1.2f, 1.5f}},
         1.5f,
         {REPLACED}},
        {"in one frame a weaker one after the first is dropped", {{1.5f, 1.2f}}, 1.5f, {DROPPED}},
        {"two stronger casts in one frame still leave one aura",
         {{1.2f}, {1.5f, 1.8f}},
         1.8f,
         {REPLACED, REPLACED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        for (const std::vector<float>& frame : c.frames) {
            for (const float value : frame) {
                // The whole frame's requests are queued before it is played, so they compete
                // within a single run of the systems.
                Request(_player, value);
            }
            PlayFrame();
        }

        EXPECT_EQ(HeldValues(), std::vector<float>{c.held});
        // The replaced auras went at the end of their frame.
        EXPECT_EQ(Auras().size(), 1u);
        EXPECT_EQ(DecisionLines(log), c.decisions);
        RemoveAllAuras();
    }
}

TEST_F(CreateAuraSystemTest, TheReplacedAuraDiesInItsFrameWithItsVisual) {
    Request(_player, 1.2f);
    PlayFrame();
    const int weaker = Auras().at(0);
    Request(_player, 1.5f);
    // The frame's systems alone, so the replaced aura is still there to look at.
    engine::Time::Advance(FRAME);
    _systems.Run();

    ASSERT_TRUE(_world.GetPool<DeathComponent>().Has(weaker));
    const DeathComponent& death = _world.GetPool<DeathComponent>().Get(weaker);
    // No time left means that the aura dies in this very frame, and naming its object for
    // destruction takes the visual along.
    EXPECT_EQ(death.TimeLeft, 0.0f);
    EXPECT_EQ(death.ObjectForDestroy, &Aura(weaker).Transform->GetGameObject());
}

TEST_F(CreateAuraSystemTest, AurasOfAnotherOwnerTypeOrSideDoNotCompete) {
    const int companion = CreateSquadCompanion({2.0f, 0.0f, 0.0f});
    struct Case {
        const char* name;
        bool onCompanion;
        AuraAffectType side;
        Data::AuraType type;
        // Whether the weaker second request gets an aura of its own.
        bool created;
    };
    const Case cases[] = {
        {"the same slot", false, AuraAffectType::Player, Data::AuraType::DamageIncreaseAura, false},
        {"another owner", true, AuraAffectType::Player, Data::AuraType::DamageIncreaseAura, true},
        {"the other side", false, AuraAffectType::All, Data::AuraType::DamageIncreaseAura, true},
        {"another type", false, AuraAffectType::Player, Data::AuraType::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request(_player, 1.5f);
        PlayFrame();
        // The value 1.2 is below the 1.5 already there, so it can only succeed by landing in a
        // different slot.
        Request(c.onCompanion ? companion : _player, 1.2f, c.side).AuraType = c.type;

        PlayFrame();

        EXPECT_EQ(Auras().size(), c.created ? 2u : 1u);
        RemoveAllAuras();
    }
}

TEST_F(CreateAuraSystemTest, AnAuraOfAFormerEntityWithTheSameIdDoesNotHoldTheSlot) {
    const int former = CreateSquadCompanion({2.0f, 0.0f, 0.0f});
    Request(former, 1.5f);
    PlayFrame();
    _world.DelEntity(former);
    const int owner = CreateSquadCompanion({2.0f, 0.0f, 2.0f});
    // The test needs the id to be reused; with a fresh id it would pass without proving anything.
    ASSERT_EQ(owner, former);

    Request(owner, 1.2f);
    PlayFrame();

    // The former owner's aura is still there with 1.5. Matching owners by bare id would have
    // dropped the weaker 1.2, so the comparison has to tell a reused id from the old entity.
    EXPECT_EQ(Auras().size(), 2u);
}

TEST_F(CreateAuraSystemTest, AnEqualRecastDoesNotExtendATimedAuraAndAfterItExpiresTheNextCastCreatesOne) {
    Request(_player, 1.5f, AuraAffectType::Player, 0.5f);
    PlayFrame();
    PlayFrames(10);
    Request(_player, 1.5f, AuraAffectType::Player, 0.5f);
    PlayFrame();
    ASSERT_EQ(Auras().size(), 1u);
    // Twelve frames have passed since the request: the one that created the aura, ten more, and
    // the one with the recast. Had the recast restarted the timer, TimeLeft would be close to 0.5
    // again.
    EXPECT_NEAR(_world.GetPool<DeathComponent>().Get(Auras()[0]).TimeLeft, 0.5f - 12.0f * FRAME, 1e-4f);

    // This makes 30 frames in all, enough for the 0.5 s to run out.
    PlayFrames(18);
    ASSERT_TRUE(Auras().empty());
    Request(_player, 1.5f, AuraAffectType::Player, 0.5f);
    PlayFrame();

    EXPECT_EQ(HeldValues(), std::vector<float>{1.5f});
}

TEST_F(CreateAuraSystemTest, TheAuraTakesItsPresetAndTheRequestAndLiesAtGroundHeight) {
    // Above, on and below the ground: the requested height is ignored, while x and z are kept.
    for (const float height : {2.5f, 0.0f, -4.0f}) {
        SCOPED_TRACE(height);
        ECS::Components::CreateAuraItem& item = Request(_player, 1.5f);
        item.Position = {4.0f, height, -3.0f};
        // Otherwise the follow and move systems could shift the aura before its exact position is
        // compared.
        item.IsFollowing = false;

        PlayFrame();

        const AuraComponent& aura = OnlyAura();
        EXPECT_EQ(aura.Id, Data::COMPANION_DAMAGE_INCREASE_AURA_ID);
        EXPECT_EQ(aura.Creator, _world.PackEntity(_player));
        EXPECT_EQ(aura.BaseRadius, BASE_RADIUS);
        EXPECT_EQ(aura.AffectType, AuraAffectType::Player);
        EXPECT_EQ(aura.AuraType, Data::AuraType::DamageIncreaseAura);
        EXPECT_EQ(aura.Value, 1.5f);
        EXPECT_EQ(aura.Transform->GetPosition(),
                  glm::vec3(4.0f, ECS::Systems::CreateAuraSystem::AURA_HEIGHT, -3.0f));
        EXPECT_NE(aura.Transform->GetGameObject().GetComponentInChildren<engine::Visual>(), nullptr);
        RemoveAllAuras();
    }
}

TEST_F(CreateAuraSystemTest, TheRadiusAndTheVisualScaleAreTheBaseRadiusTimesTheOwnersAoEWithinBounds) {
    struct Case {
        const char* name;
        float aoe;
        float radius;
    };
    // The base radius is 3, so an AoE of 2 gives 6. The largest float overflows when multiplied
    // and must end at the cap like infinity. NaN needs handling of its own, because comparisons
    // with it are false and an ordinary clamp would let it through.
    const Case cases[] = {
        {"AoE 2", 2.0f, 6.0f},
        {"AoE 1", 1.0f, 3.0f},
        {"AoE 0", 0.0f, 0.0f},
        {"an infinite AoE", INF, AuraLimits::MAX_RADIUS},
        {"the largest float", LARGEST, AuraLimits::MAX_RADIUS},
        {"a NaN AoE", NOT_A_NUMBER, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _stats.SetBaseStat(_player, Data::StatType::AoE, c.aoe);
        Request(_player, 1.5f);

        PlayFrame();

        const AuraComponent& aura = OnlyAura();
        EXPECT_EQ(aura.Radius, c.radius);
        // The scale equals the radius on all three axes, so the visual shows the area that is
        // really affected.
        EXPECT_EQ(aura.Transform->GetLocalScale(), glm::vec3(c.radius));
        RemoveAllAuras();
    }
}

TEST_F(CreateAuraSystemTest, APositiveLifeTimeTimesTheAuraOutAndOtherwiseItDiesWithItsOwner) {
    // NaN belongs with zero and the negative value: it is not greater than 0, so it sets no timer.
    for (const float lifeTime : {5.0f, 0.0f, -1.0f, NOT_A_NUMBER}) {
        SCOPED_TRACE(lifeTime);
        // RemoveAllAuras deletes entities without touching this registry. Without the reset, the
        // entry from the 0 case would still be there in the -1 case and the count would be 2.
        _runtimeModel.UnregisterDeathDependency(_world.PackEntity(_player));
        Request(_player, 1.5f, AuraAffectType::Player, lifeTime);

        engine::Time::Advance(FRAME);
        // The systems alone, because a full frame would already have taken its time off TimeLeft.
        _systems.Run();

        const int aura = Auras().at(0);
        engine::GameObject* visual = &Aura(aura).Transform->GetGameObject();
        const auto* dependents = _runtimeModel.DeathDependencies().Find(_world.PackEntity(_player));
        if (lifeTime > 0.0f) {
            ASSERT_TRUE(_world.GetPool<DeathComponent>().Has(aura));
            EXPECT_EQ(_world.GetPool<DeathComponent>().Get(aura).TimeLeft, lifeTime);
            EXPECT_EQ(_world.GetPool<DeathComponent>().Get(aura).ObjectForDestroy, visual);
            EXPECT_EQ(dependents, nullptr);
        } else {
            EXPECT_FALSE(_world.GetPool<DeathComponent>().Has(aura));
            // Without a timer, the aura is registered under its owner, so that it and its visual
            // go when the owner dies.
            ASSERT_NE(dependents, nullptr);
            ASSERT_EQ(dependents->size(), 1u);
            EXPECT_EQ(dependents->at(0).Entity, _world.PackEntity(aura));
            EXPECT_EQ(dependents->at(0).ObjectForDestroy, visual);
        }
        RemoveAllAuras();
    }
}

TEST_F(CreateAuraSystemTest, AFollowingAuraKeepsItsOffsetFromItsOwnerAtTheOwnersSpeedOnTheGround) {
    const int owner = CreateSquadCompanion({2.0f, 0.0f, 0.0f});
    _stats.SetBaseStat(owner, Data::StatType::MovementSpeed, 4.0f);
    Request(owner, 1.5f).Position = {3.0f, 0.0f, 1.0f};
    PlayFrame();
    const int aura = Auras().at(0);
    const FollowUnitComponent& follow = _world.GetPool<FollowUnitComponent>().Get(aura);
    EXPECT_EQ(follow.Target, _world.PackEntity(owner));
    // The offset is fixed at creation as position minus owner: (3, 0, 1) minus (2, 0, 0) is (1, 0,
    // 1).
    EXPECT_EQ(follow.Offset, glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(SpeedOf(aura), 4.0f);
    EXPECT_EQ(_world.GetPool<MovableComponent>().Get(aura).Transform(), Aura(aura).Transform);

    // The owner jumps 3 units, which the aura covers at speed 4 in 0.75 s. It should settle at (5,
    // 0, 0) plus the offset, with its own ground height.
    TransformOf(owner).SetPosition({5.0f, 0.0f, 0.0f});
    PlayFrames(60);

    ExpectNear(Aura(aura).Transform->GetPosition(), {6.0f, ECS::Systems::CreateAuraSystem::AURA_HEIGHT, 1.0f},
               0.1f);
}

TEST_F(CreateAuraSystemTest, AFollowingAurasSpeedIsTheOwnersWithinBounds) {
    const int owner = CreateSquadCompanion({2.0f, 0.0f, 0.0f});
    for (const auto& [speed, expected] :
         {std::pair{INF, AuraLimits::MAX_MOVEMENT_SPEED}, std::pair{NOT_A_NUMBER, 0.0f},
          std::pair{LARGEST, AuraLimits::MAX_MOVEMENT_SPEED}}) {
        SCOPED_TRACE(speed);
        _stats.SetBaseStat(owner, Data::StatType::MovementSpeed, speed);
        Request(owner, 1.5f);

        // The creation alone: moving the owner itself at such speeds is not this system's business.
        _createAura.Run(_systems);

        // Infinity and the largest float are both capped, while NaN becomes 0 and leaves the aura
        // standing.
        EXPECT_EQ(SpeedOf(Auras().at(0)), expected);
        RemoveAllAuras();
    }
}

TEST_F(CreateAuraSystemTest, AnAuraThatDoesNotFollowOrWhoseOwnerIsNoUnitStaysWhereItWasPlaced) {
    // A bare entity given nothing but an AoE stat: enough to own an aura, not enough to be
    // followed.
    const int stone = _world.NewEntity();
    _stats.SetBaseStat(stone, Data::StatType::AoE, 1.0f);
    struct Case {
        const char* name;
        int owner;
        bool following;
        bool error;
    };
    const Case cases[] = {
        {"not following", _player, false, false},
        {"following an owner that is no unit", stone, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        ECS::Components::CreateAuraItem& item = Request(c.owner, 1.5f);
        item.Position = {1.0f, 0.0f, 1.0f};
        item.IsFollowing = c.following;

        PlayFrame();
        // Moving the player gives an aura that wrongly follows it five frames to leave its place.
        TransformOf(_player).SetPosition({5.0f, 0.0f, 5.0f});
        PlayFrames(5);

        const int aura = Auras().at(0);
        // An owner that cannot be followed is reported, but the aura is still created.
        EXPECT_EQ(log.ContainsError("Aura can follow only units"), c.error);
        EXPECT_FALSE(_world.GetPool<FollowUnitComponent>().Has(aura));
        EXPECT_FALSE(_world.GetPool<MovableComponent>().Has(aura));
        EXPECT_EQ(Aura(aura).Transform->GetPosition(), glm::vec3(1.0f, 0.01f, 1.0f));
        RemoveAllAuras();
        // Puts the player back so that the next case starts from the same layout.
        TransformOf(_player).SetPosition({0.0f, 0.0f, 0.0f});
    }
}

TEST_F(CreateAuraSystemTest, TheRequestGoesWhetherOrNotAnAuraWasCreated) {
    Request(_player, 1.5f);
    Request(_player, 1.2f);

    PlayFrame();

    // The component goes although one of its two requests was dropped. If it stayed, the next
    // frame would handle both requests again.
    EXPECT_FALSE(_world.GetPool<CreateAuraComponent>().Has(_player));
    PlayFrame();
    EXPECT_EQ(Auras().size(), 1u);
}

TEST_F(CreateAuraSystemTest, AnUnknownPresetIsLoggedAndLeavesTheCurrentAuraInPlace) {
    Request(_player, 1.2f);
    PlayFrame();
    engine::LogCapture log;

    // The value 1.5 would beat the current 1.2, so the preset must be looked up before the old
    // aura is replaced. Otherwise the player would lose one aura without gaining another.
    Request(_player, 1.5f).Id = "FireAura";
    PlayFrame();

    EXPECT_TRUE(log.ContainsError("Preset is not set. Id: [FireAura]"));
    EXPECT_EQ(HeldValues(), std::vector<float>{1.2f});
    EXPECT_EQ(Auras().size(), 1u);
}

TEST_F(CreateAuraSystemTest, RequestsCarryingNaNOrInfinityNeverMakeANonFiniteAura) {
    struct Case {
        const char* name;
        float value;
        glm::vec3 position;
        // The aura's value; NaN when the request is dropped.
        float created;
        // Null when an aura is expected, since only the dropped requests are checked for an error.
        const char* error;
    };
    // A value that can be brought into range is corrected: infinity to the maximum, -3 to 0. A NaN
    // value or a non-finite position drops the request. That includes an infinite height, even
    // though the aura would lie at ground height anyway.
    const Case cases[] = {
        {"an infinite value is capped", INF, {0.0f, 0.0f, 0.0f}, AuraLimits::MAX_VALUE, nullptr},
        {"a negative value becomes 0", -3.0f, {0.0f, 0.0f, 0.0f}, 0.0f, nullptr},
        {"a NaN value", NOT_A_NUMBER, {0.0f, 0.0f, 0.0f}, NOT_A_NUMBER, "Aura value is not a number"},
        {"a NaN position", 1.5f, {NOT_A_NUMBER, 0.0f, 0.0f}, NOT_A_NUMBER, "Aura position is not finite"},
        {"an infinite height", 1.5f, {0.0f, INF, 0.0f}, NOT_A_NUMBER, "Aura position is not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        ECS::Components::CreateAuraItem& item = Request(_player, c.value);
        item.Position = c.position;

        PlayFrame();

        // NaN is not equal even to itself, so the marker for a dropped request can't be found with
        // ==.
        if (std::isnan(c.created)) {
            EXPECT_TRUE(Auras().empty());
            EXPECT_TRUE(log.ContainsError(c.error));
        } else {
            EXPECT_EQ(OnlyAura().Value, c.created);
        }
        RemoveAllAuras();
    }
}

} // namespace
