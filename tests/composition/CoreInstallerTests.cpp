/*
 * Builds whole levels through LevelFixture and checks that the installed services and systems work
 * together. Tests read the level's entities and stats, change something such as the joystick, a
 * modifier or a talent, step frames and read again. Changes take effect only while frames are
 * stepped, so the order of change, step and read matters. The fixture's level is new for each
 * test, and the test over all levels builds one fixture per level.
 */
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "composition/CoreInstaller.h"
#include "container/Scope.h"
#include "core/combat/WeaponComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "meta/TalentsModel.h"
#include "scenes/GameContent.h"
#include "support/LevelFixture.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PopupsService.h"

namespace {

using namespace ECS::Components;
using Tests::Support::LevelFixture;
using Tests::Support::LevelSettings;

class CoreInstallerTest : public ::testing::Test {
protected:
    // Looks the transform up through the player's entity at every call and returns the live
    // object, so a kept reference shows later movement.
    engine::Transform& PlayerTransform() const {
        return *_level.World().GetPool<UnitComponent>().Get(_level.PlayerEntity()).Transform;
    }
    glm::vec3 PlayerPosition() const { return PlayerTransform().GetPosition(); }

    LevelFixture _level;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Reads a file with one JSON object per line and keeps the events of one name in file order. A
// missing file gives an empty list, while a line that is not JSON throws.
std::vector<nlohmann::json> EventsNamed(const std::filesystem::path& file, const std::string& name) {
    std::vector<nlohmann::json> events;
    std::ifstream stream(file);
    std::string line;
    while (std::getline(stream, line)) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("event") == name) {
            events.push_back(std::move(event));
        }
    }
    return events;
}

TEST_F(CoreInstallerTest, TheLevelStartsWithThePlayerItsWeaponAndTheCameraOnly) {
    ecs::World& world = _level.World();
    // Counted before any frame is stepped, so nothing has been spawned by play yet.
    ASSERT_EQ(world.GetEntitiesCount(), 3);

    const int player = _level.PlayerEntity();
    int weapon = -1;
    // The weapon and its owner are stored as packed references that have to be unpacked into an
    // entity of this world. The assertion stops the test before an index of -1 is used.
    ASSERT_TRUE(world.GetPool<UnitComponent>().Get(player).Weapon.Unpack(world, weapon));
    int owner = -1;
    ASSERT_TRUE(world.GetPool<WeaponComponent>().Get(weapon).Owner.Unpack(world, owner));
    EXPECT_EQ(owner, player);
    ecs::Filter& cameras = world.Filter<CameraComponent>().End();
    ASSERT_EQ(cameras.GetEntitiesCount(), 1);
    for (const int camera : cameras) {
        // Compares addresses: the entity has to hold the main camera's own transform, not one with
        // equal values.
        EXPECT_EQ(world.GetPool<CameraComponent>().Get(camera).Transform,
                  &engine::Camera::Main()->GetTransform());
    }
}

TEST_F(CoreInstallerTest, TheFirstStatResetAlreadySeesThePlayer) {
    const int player = _level.PlayerEntity();
    const float attackDistance = _level.Stats().Get(player, Data::StatType::AttackDistance);
    // Added before the first frame, so the first reset has to find the player and clear it. If the
    // player were missed, the stat would stay 100 higher.
    _level.Stats().ModifyStat(player, Data::StatType::AttackDistance, {Data::ModifyType::Plus, 100.0f});

    _level.StepFrames(1);

    EXPECT_FLOAT_EQ(_level.Stats().Get(player, Data::StatType::AttackDistance), attackDistance);
}

// The talents live in the application scope and reach the level through its pipeline, after the bonuses
// of the steps before (a stat's modifiers are rebuilt every frame).
TEST_F(CoreInstallerTest, BoughtTalentsStrengthenThePlayerFromTheNextFrame) {
    const int player = _level.PlayerEntity();
    _level.StepFrames(1);
    const float damage = _level.Stats().Get(player, Data::StatType::Damage);
    auto& talents = _level.ApplicationScope().Resolve<Models::TalentsModel>();
    // The expected bonus of 6.5 agrees with 2 + 3 * 1.5.
    talents.TalentUpgrades().Set(Data::StatType::Damage, {3, 2.0f, 1.5f, Data::ModifyType::Plus});

    // Several frames show that the bonus is neither lost nor piled up when modifiers are rebuilt:
    // added twice, it would be 13 on the second frame.
    for (int frame = 0; frame < 3; ++frame) {
        _level.StepFrames(1);
        EXPECT_FLOAT_EQ(_level.Stats().Get(player, Data::StatType::Damage), damage + 6.5f)
            << "frame " << frame;
    }
}

TEST(CoreInstallerLevels, EveryLevelReportsItsStartOnce) {
    const int levels =
        static_cast<int>(Scenes::GameContent(LevelFixture::AssetsDir()).Levels.Levels().size());
    ASSERT_GT(levels, 0);
    for (int number = 1; number <= levels; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        LevelFixture level(LevelSettings{number});
        // Thirty frames give a report that repeats every frame time to show up as more than one
        // event.
        level.StepFrames(30);

        const std::vector<nlohmann::json> started = EventsNamed(level.AnalyticsFile(), "level_started");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].at("params").at("level_name"), level.Level().Name);
    }
}

TEST_F(CoreInstallerTest, WithTimeStoppedThePlayerTurnsButDoesNotMove) {
    engine::Time::SetTimeScale(0.0f);
    const glm::vec3 start = PlayerPosition();
    // Makes sure the player does not already face along x, or the turn would prove nothing.
    ASSERT_LT(PlayerTransform().Forward().x, 0.5f);

    _level.SetJoystick({1.0f, 0.0f});
    _level.StepFrames(15);

    EXPECT_EQ(PlayerPosition(), start);
    // For unit vectors a dot product above 0.999 means the player faces within about 2.6 degrees
    // of the joystick's direction.
    EXPECT_GT(glm::dot(PlayerTransform().Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.999f);
}

TEST_F(CoreInstallerTest, ThePlayerStartsAtFullHealth) {
    _level.StepFrames(1);

    const int player = _level.PlayerEntity();
    const float maxHealth = _level.Stats().Get(player, Data::StatType::MaxHealth);
    // Without this, a health and a maximum of zero would count as full.
    ASSERT_GT(maxHealth, 0.0f);
    EXPECT_FLOAT_EQ(_level.World().GetPool<HealthComponent>().Get(player).Health, maxHealth);
}

TEST_F(CoreInstallerTest, TheCameraKeepsItsOffsetToTheWalkingPlayer) {
    const engine::Transform& camera = engine::Camera::Main()->GetTransform();
    const glm::vec3 offset = camera.GetPosition() - PlayerPosition();
    const glm::vec3 start = PlayerPosition();

    // A diagonal of length 1, since 0.36 + 0.64 = 1, so the camera has to follow on both ground
    // axes.
    _level.SetJoystick({0.6f, 0.8f});
    _level.StepFrames(90);
    // The camera follows before the move of its frame, so it trails a walking player by one step.
    _level.SetJoystick({0.0f, 0.0f});
    // Standing still for a few frames lets the camera make up that step before the offset is
    // compared.
    _level.StepFrames(5);

    // A player who never walked would keep the offset without any following.
    ASSERT_GT(glm::distance(PlayerPosition(), start), 1.0f);
    ExpectNear(camera.GetPosition() - PlayerPosition(), offset, 1e-3f);
}

TEST_F(CoreInstallerTest, TheAttackRangeMarkerShowsTheEffectiveAttackDistance) {
    const int player = _level.PlayerEntity();
    // A time-bound modifier outlives the reset of each frame, which would clear a plain one before
    // the marker is set. Its 10 seconds are far longer than the single frame stepped.
    auto doubled = std::make_shared<TimeBoundStatModifier>();
    doubled->Issuer = "test";
    doubled->Stat = Data::StatType::AttackDistance;
    doubled->StatModifier = {Data::ModifyType::Multiply, 2.0f};
    doubled->Time = 10.0f;
    _level.Stats().AddTimeBoundStatModifier(doubled, player);

    _level.StepFrames(1);

    // Read after the step, so it includes the doubling that the marker has to show.
    const float attackDistance = _level.Stats().Get(player, Data::StatType::AttackDistance);
    ASSERT_GT(attackDistance, 1.0f);
    const engine::Transform* marker = _level.World().GetPool<PlayerComponent>().Get(player).AttackRadius;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetLocalScale(), glm::vec3(attackDistance));
}

} // namespace

TEST_F(CoreInstallerTest, TheLevelsMusicLoopsFromItsStartAndItsButtonsClick) {
    EXPECT_EQ(_level.SoundPlays("CoreAmbient"), 1);
    _level.LevelScope().Resolve<UI::Popups::Core::PopupsService>().Show<UI::Popups::Core::PausePopup>();
    _level.StepFrames(1);
    const auto& pause = _level.LevelScope().Resolve<UI::Popups::Core::PausePopup>();
    ASSERT_NE(pause.CloseButton(), nullptr);
    // Clears the count, so sounds from opening the popup cannot be taken for the click.
    _level.ForgetSounds();

    _level.Input().ClickButton(*pause.CloseButton());
    // The click is scripted input, so the button answers only once frames run.
    _level.StepFrames(2);

    EXPECT_EQ(_level.SoundPlays("ButtonClick"), 1);
}
