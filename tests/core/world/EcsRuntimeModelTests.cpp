/*
 * Exercises the registry that ties scene objects to packed entities, tracks the player and the
 * enemies, and keeps a list of death dependencies per master. NewUnit makes an entity with its
 * object and records both in the fixture; the Add helpers also register them with the model.
 * RemoveUnit is what raises the death events, and the listeners write them to the journal.
 * Deleting an entity from the world is a separate step, which some tests take first to see how the
 * registry treats a stale entity.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/world/EcsRuntimeModel.h"
#include "ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectContainer.h"

namespace {

using Models::EcsRuntimeModel;

struct Alive {};

// A world, the registry on it, and scene objects that stand for units; the death events are written to
// a journal.
class EcsRuntimeModelTest : public ::testing::Test {
protected:
    EcsRuntimeModelTest() {
        _model.InitWithWorld(_world);
        _model.PlayerDead.Add([this] { _journal.push_back("PlayerDead"); });
        // The lookup happens inside the event, so the suffix tells the registry's state at that
        // moment and not after RemoveUnit returns. ObjectOf searches the fixture's own list and
        // does not depend on the model.
        _model.UnitDead.Add([this](ecs::PackedEntity unit) {
            _journal.push_back("UnitDead " + std::to_string(unit.Id) +
                               (_model.GetUnitEntity(ObjectOf(unit)) == unit ? " registered" : " gone"));
        });
    }

    struct Unit {
        ecs::PackedEntity Entity;
        engine::GameObject* Object = nullptr;
    };

    Unit NewUnit() {
        const int entity = _world.NewEntity();
        _world.GetPool<Alive>().Add(entity);
        Unit unit{_world.PackEntity(entity), &_objects.CreateObject("unit " + std::to_string(entity))};
        _units.push_back(unit);
        return unit;
    }
    Unit AddPlayer() {
        const Unit player = NewUnit();
        _model.AddUnit(player.Entity, player.Object);
        _model.SetPlayerEntity(player.Entity);
        return player;
    }
    Unit AddCompanion() {
        const Unit companion = NewUnit();
        _model.AddUnit(companion.Entity, companion.Object);
        return companion;
    }
    // AddEnemy on the model also makes the enemy a unit: lookups and RemoveUnit work on it without
    // a call to AddUnit.
    Unit AddEnemy() {
        const Unit enemy = NewUnit();
        _model.AddEnemy(enemy.Entity, enemy.Object);
        return enemy;
    }
    enum class Role { Player, Companion, Enemy };
    Unit Add(Role role) {
        switch (role) {
        case Role::Player:
            return AddPlayer();
        case Role::Companion:
            return AddCompanion();
        case Role::Enemy:
            return AddEnemy();
        }
        return {};
    }

    // Compares whole packed entities and not just Ids, because two units can have the same Id once
    // the world reuses a slot. Gives null for an entity that NewUnit did not make.
    engine::GameObject* ObjectOf(ecs::PackedEntity entity) const {
        for (const Unit& unit : _units) {
            if (unit.Entity == entity) {
                return unit.Object;
            }
        }
        return nullptr;
    }

    // Keeps the registry's iteration order and checks on the way that each enemy is also found as
    // a unit under the same entity. EXPECT_EQ is needed here, since a fatal assertion works only
    // in a function returning void.
    std::vector<engine::GameObject*> EnemiesInOrder() const {
        std::vector<engine::GameObject*> objects;
        for (const auto& entry : _model.Enemies()) {
            EXPECT_EQ(_model.GetUnitEntity(entry.Key), entry.Value);
            objects.push_back(entry.Key);
        }
        return objects;
    }

    ecs::World _world;
    EcsRuntimeModel _model;
    engine::Prefab _objects{"units"};
    std::vector<Unit> _units;
    std::vector<std::string> _journal;
};

TEST_F(EcsRuntimeModelTest, RemovingAUnitRaisesItsEventsWhileItIsStillRegistered) {
    struct Case {
        std::string Name;
        Role Registered;
        std::vector<std::string> Events;
        int EnemiesRemoved;
    };
    const std::vector<Case> cases = {
        {"player", Role::Player, {"PlayerDead", "UnitDead {} registered"}, 0},
        {"companion", Role::Companion, {"UnitDead {} registered"}, 0},
        {"enemy", Role::Enemy, {"UnitDead {} registered"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The model is not reset between cases. The extra enemy keeps the count above zero, so a
        // wrong decrement would show: it goes from 1 to 1 for the player, 2 to 2 for the companion
        // and 4 to 3 for the enemy.
        AddEnemy();
        const Unit unit = Add(c.Registered);
        const int enemies = _model.EnemiesCountLeft();
        _journal.clear();

        _model.RemoveUnit(unit.Object);

        std::vector<std::string> expected = c.Events;
        for (std::string& event : expected) {
            if (const auto id = event.find("{}"); id != std::string::npos) {
                event.replace(id, 2, std::to_string(unit.Entity.Id));
            }
        }
        EXPECT_EQ(_journal, expected);
        EXPECT_EQ(_model.EnemiesCountLeft(), enemies - c.EnemiesRemoved);
        EXPECT_EQ(_model.GetUnitEntity(unit.Object), ecs::PackedEntity{});
    }
}

TEST_F(EcsRuntimeModelTest, APlayerWhoseEntityIsAlreadyDeletedRaisesOnlyUnitDead) {
    const Unit player = AddPlayer();
    // The object stays registered although its entity is gone, so UnitDead is still raised, while
    // PlayerDead needs a player entity that is alive.
    _world.DelEntity(player.Entity.Id);

    _model.RemoveUnit(player.Object);

    EXPECT_EQ(_journal,
              (std::vector<std::string>{"UnitDead " + std::to_string(player.Entity.Id) + " registered"}));
}

TEST_F(EcsRuntimeModelTest, ACompanionInTheRecycledSlotOfTheDeadPlayerIsNotThePlayer) {
    const Unit player = AddPlayer();
    _world.DelEntity(player.Entity.Id);
    const Unit companion = AddCompanion();
    // Without an equal Id the test would prove nothing: the two entities must be told apart by
    // what a packed entity holds besides its Id.
    ASSERT_EQ(companion.Entity.Id, player.Entity.Id) << "the world reuses the identifier";

    _model.RemoveUnit(companion.Object);

    EXPECT_EQ(_journal,
              (std::vector<std::string>{"UnitDead " + std::to_string(companion.Entity.Id) + " registered"}));
}

TEST_F(EcsRuntimeModelTest, RemovingAnObjectThatIsNoUnitIsAnErrorAndRaisesNothing) {
    AddPlayer();
    engine::GameObject& wall = _objects.CreateObject("wall");

    EXPECT_EQ(_model.GetUnitEntity(&wall), ecs::PackedEntity{});
    EXPECT_THROW(_model.RemoveUnit(&wall), std::out_of_range);
    EXPECT_TRUE(_journal.empty());
}

TEST_F(EcsRuntimeModelTest, TheEnemyRegistryGivesANewEnemyThePlaceOfTheLatestRemoved) {
    const Unit first = AddEnemy();
    const Unit second = AddEnemy();
    const Unit third = AddEnemy();
    const Unit fourth = AddEnemy();
    // The four enemies hold places 0 to 3. Removing 1 and then 2 frees both, the latest to be used
    // first: the next enemy takes 2, the one after it takes 1, and the last, with no free place
    // left, gets 4. Iteration follows the places, not the order of arrival.
    _model.RemoveUnit(second.Object);
    _model.RemoveUnit(third.Object);

    const Unit inThirdsPlace = AddEnemy();
    const Unit inSecondsPlace = AddEnemy();
    const Unit last = AddEnemy();

    EXPECT_EQ(EnemiesInOrder(),
              (std::vector<engine::GameObject*>{first.Object, inSecondsPlace.Object, inThirdsPlace.Object,
                                                fourth.Object, last.Object}));
    EXPECT_EQ(_model.EnemiesCountLeft(), 5);
}

TEST_F(EcsRuntimeModelTest, OnlyEnemiesCountAndAnEnemyAddedTwiceIsOne) {
    AddPlayer();
    AddCompanion();
    const Unit enemy = AddEnemy();
    const Unit other = AddEnemy();
    EXPECT_EQ(_model.EnemiesCountLeft(), 2);

    // The same pair again leaves the count and the order as they were, and one RemoveUnit below is
    // enough to take the enemy out.
    _model.AddEnemy(enemy.Entity, enemy.Object);
    EXPECT_EQ(_model.EnemiesCountLeft(), 2);
    EXPECT_EQ(EnemiesInOrder(), (std::vector<engine::GameObject*>{enemy.Object, other.Object}));

    _model.RemoveUnit(enemy.Object);
    _model.RemoveUnit(other.Object);
    EXPECT_EQ(_model.EnemiesCountLeft(), 0);
}

TEST_F(EcsRuntimeModelTest, DeathDependenciesAccumulatePerMasterInOrder) {
    const Unit master = AddEnemy();
    const Unit other = AddEnemy();
    const Unit weapon = NewUnit();
    const Unit aura = NewUnit();
    const Unit otherWeapon = NewUnit();
    _model.RegisterDeathDependency(master.Entity, weapon.Entity, nullptr);
    _model.RegisterDeathDependency(other.Entity, otherWeapon.Entity, nullptr);
    _model.RegisterDeathDependency(master.Entity, aura.Entity, aura.Object);

    // This reference shows later changes to the map. The list inside it is fetched anew with At
    // after UnregisterDeathDependency, because the entry that ofMaster refers to is gone by then.
    const EcsRuntimeModel::DeathDependencyMap& dependencies = _model.DeathDependencies();
    ASSERT_EQ(dependencies.Count(), 2);
    const std::vector<Models::DeathDependency>& ofMaster = dependencies.At(master.Entity);
    ASSERT_EQ(ofMaster.size(), 2u);
    EXPECT_EQ(ofMaster[0].Entity, weapon.Entity);
    EXPECT_EQ(ofMaster[0].ObjectForDestroy, nullptr);
    EXPECT_EQ(ofMaster[1].Entity, aura.Entity);
    EXPECT_EQ(ofMaster[1].ObjectForDestroy, aura.Object);
    ASSERT_EQ(dependencies.At(other.Entity).size(), 1u);

    _model.UnregisterDeathDependency(master.Entity);
    EXPECT_FALSE(dependencies.Contains(master.Entity));
    EXPECT_EQ(dependencies.At(other.Entity).size(), 1u);
    _model.RegisterDeathDependency(master.Entity, aura.Entity, nullptr);
    EXPECT_EQ(dependencies.At(master.Entity).size(), 1u) << "a master registered again starts a new list";
}

} // namespace
