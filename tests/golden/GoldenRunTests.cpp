#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "EnemyCuller.h"
#include "container/Scope.h"
#include "core/stats/StatsService.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "data/StatType.h"
#include "ecs/Filter.h"
#include "ecs/World.h"
#include "engine/app/Application.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameSession.h"
#include "support/LevelFixture.h"
#include "ui/level/BasePopup.h"

// The golden run: the first level played headless from a fixed seed with a fixed joystick script, through
// its first wave into the second (old enemies leave the field as in autoplay, and the wave popup is
// tapped away). Its end state (units, enemies, waves) is hashed and the hash must equal GOLDEN_HASH, so
// any change to what the level simulates shows up here and is accepted on purpose.
//
// To accept a deliberate change: run
//     game_tests --gtest_filter='GoldenRun.*'
// copy the hash printed by the failure of MatchesTheCommittedHash into GOLDEN_HASH, and commit it
// together with the change that moved it, saying in the message why the simulation changed.
namespace {

using Tests::Support::LevelFixture;
using Tests::Support::LevelSettings;

constexpr uint64_t GOLDEN_HASH = 0x666d6719434401e2ull;
constexpr uint32_t GOLDEN_SEED = 20240611;
constexpr uint32_t OTHER_SEED = 7;
// Past the first wave's popup, well into the second wave.
constexpr int GOLDEN_FRAMES = 4500;
constexpr int FRAMES_PER_SEGMENT = 150;
// Every fifth segment the finger is lifted.
constexpr int RELEASE_EVERY = 5;
// Steps through the eight compass directions in a star, so consecutive segments turn sharply.
constexpr int DIRECTION_STRIDE = 3;
constexpr int DIRECTIONS = 8;
// Every third segment the stick is only half deflected.
constexpr int HALF_DEFLECTION_EVERY = 3;
constexpr float HALF_DEFLECTION = 0.5f;
// Not the joystick's finger.
constexpr int TAP_FINGER = 2;

constexpr uint64_t FNV_OFFSET_BASIS = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

class StateHash {
public:
    template <class T> void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char byte : bytes) {
            _hash = (_hash ^ byte) * FNV_PRIME;
        }
    }

    // Rounded to a thousandth, so harmless differences in the last bits of a float do not count; the
    // + 0.0 folds -0 into 0.
    void AddQuantised(float value) { Add(std::round(static_cast<double>(value) * 1000.0) + 0.0); }

    uint64_t Value() const { return _hash; }

private:
    uint64_t _hash = FNV_OFFSET_BASIS;
};

std::vector<int> UnitEntitiesInOrder(ecs::World& world) {
    std::vector<int> units;
    for (const int unit : world.Filter<ECS::Components::UnitComponent>().End()) {
        units.push_back(unit);
    }
    std::sort(units.begin(), units.end());
    return units;
}

void HashWaves(const LevelFixture& level, StateHash& hash) {
    const auto& waves = level.LevelScope().Resolve<Models::WavesRuntimeModel>();
    hash.Add(waves.CurrentWaveIndex);
    hash.Add(static_cast<int32_t>(waves.WaveState));
    hash.AddQuantised(waves.WaveTime);
    hash.Add(static_cast<int32_t>(level.RuntimeModel().EnemiesCountLeft()));
}

uint64_t HashLevel(const LevelFixture& level) {
    ecs::World& world = level.World();
    const Services::Core::StatsService& stats = level.Stats();
    auto& unitPool = world.GetPool<ECS::Components::UnitComponent>();
    auto& healthPool = world.GetPool<ECS::Components::HealthComponent>();

    StateHash hash;
    HashWaves(level, hash);
    hash.Add(static_cast<int32_t>(world.GetEntitiesCount()));
    for (const int unit : UnitEntitiesInOrder(world)) {
        const glm::vec3 position = unitPool.Get(unit).Transform->GetPosition();
        hash.AddQuantised(position.x);
        hash.AddQuantised(position.y);
        hash.AddQuantised(position.z);
        const bool hasHealth = healthPool.Has(unit);
        hash.Add(hasHealth);
        hash.AddQuantised(hasHealth ? healthPool.Get(unit).Health : 0.0f);
        for (int32_t type = 0; type < Data::STAT_TYPES_COUNT; ++type) {
            hash.AddQuantised(stats.Get(unit, static_cast<Data::StatType>(type)));
        }
    }
    return hash.Value();
}

glm::vec2 JoystickForSegment(int segment) {
    if (segment % RELEASE_EVERY == RELEASE_EVERY - 1) {
        return glm::vec2(0.0f);
    }
    const float angle = glm::radians(45.0f * static_cast<float>((segment * DIRECTION_STRIDE) % DIRECTIONS));
    const float deflection =
        segment % HALF_DEFLECTION_EVERY == HALF_DEFLECTION_EVERY - 1 ? HALF_DEFLECTION : 1.0f;
    return deflection * glm::vec2(std::cos(angle), std::sin(angle));
}

// Taps the button of the popup on screen, if one is open; time stands still while it is.
void TapOpenPopup(LevelFixture& level) {
    for (const UI::Popups::Core::IPopup* popup : level.LevelScope().ResolveAll<UI::Popups::Core::IPopup>()) {
        const auto* view = dynamic_cast<const UI::Popups::Core::BasePopup*>(popup);
        if (view == nullptr || !view->GetGameObject().ActiveInHierarchy() || view->CloseButton() == nullptr) {
            continue;
        }
        const glm::vec2 centre = view->CloseButton()
                                     ->GetGameObject()
                                     .RequireComponent<engine::RectTransform>()
                                     .GetScreenRect()
                                     .Center();
        level.Input().Press(centre, TAP_FINGER);
        level.StepFrames(1);
        level.Input().Release(TAP_FINGER);
        level.StepFrames(1);
        return;
    }
}

struct GoldenResult {
    uint64_t Hash = 0;
    int32_t WaveIndex = 0;
    int EnemiesAlive = 0;
};

GoldenResult RunGoldenLevel(uint32_t seed = GOLDEN_SEED) {
    LevelFixture level(LevelSettings{1, seed});
    app::EnemyCuller culler;
    const LevelFixture* playing = &level;
    level.Session().App().AddFrameHandler(engine::FramePhase::Services,
                                          [&culler, playing] { culler.Update(&playing->LevelScope()); });
    for (int segment = 0; segment * FRAMES_PER_SEGMENT < GOLDEN_FRAMES; ++segment) {
        level.SetJoystick(JoystickForSegment(segment));
        level.StepFrames(FRAMES_PER_SEGMENT);
        TapOpenPopup(level);
    }
    return {HashLevel(level), level.LevelScope().Resolve<Models::WavesRuntimeModel>().CurrentWaveIndex,
            level.RuntimeModel().EnemiesCountLeft()};
}

std::string Hex(uint64_t value) {
    char text[19] = {};
    std::snprintf(text, sizeof(text), "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(GoldenRun, MatchesTheCommittedHash) {
    const GoldenResult result = RunGoldenLevel();
    const uint64_t hash = result.Hash;

    EXPECT_EQ(result.WaveIndex, 1) << "the run reaches the second wave";
    EXPECT_GT(result.EnemiesAlive, 0) << "enemies of the second wave are walking";
    EXPECT_EQ(hash, GOLDEN_HASH) << "the golden run now hashes to " << Hex(hash)
                                 << "; if the simulation changed on purpose, make that GOLDEN_HASH";
}

TEST(GoldenRun, RepeatsItselfInOneProcess) {
    const uint64_t first = RunGoldenLevel().Hash;
    const uint64_t second = RunGoldenLevel().Hash;

    EXPECT_EQ(first, second) << Hex(first) << " then " << Hex(second);
}

// The seed reaches the simulation: where enemies appear depends on it.
TEST(GoldenRun, AnotherSeedGivesAnotherHash) {
    const uint64_t golden = RunGoldenLevel().Hash;
    const uint64_t other = RunGoldenLevel(OTHER_SEED).Hash;

    EXPECT_NE(golden, other) << Hex(golden);
}

} // namespace
