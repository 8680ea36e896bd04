/*
 * Fills the container scope of one level with its save service, models, services, ECS runtime and
 * systems. The constructor rejects incomplete settings; InstallBindings then works in a fixed
 * order, because later steps resolve what earlier ones bound. The pipeline table holds one factory
 * per system, and the systems made from it are passed to the runtime service as plain pointers
 * while the scope takes ownership. The application, its configuration, the level model and several
 * interfaces are resolved but not bound here, so the scope must already be able to find them.
 */
#include "composition/CoreInstaller.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "composition/SaveTriggers.h"
#include "container/Scope.h"
#include "core/auras/AuraSystem.h"
#include "core/auras/CreateAuraSystem.h"
#include "core/auras/DamageIncreaseAuraSystem.h"
#include "core/auras/RageAuraSystem.h"
#include "core/combat/ApplyDamageSystem.h"
#include "core/combat/ArmorSystem.h"
#include "core/combat/AttackSystem.h"
#include "core/combat/BoomerangAttackSystem.h"
#include "core/combat/CollectDamageStatSystem.h"
#include "core/combat/CollectUnitsToDamageSystem.h"
#include "core/combat/CombatTally.h"
#include "core/combat/CooldownSystem.h"
#include "core/combat/CreateBoomerangSystem.h"
#include "core/combat/CreateExplosionProjectileSystem.h"
#include "core/combat/CreateSimpleProjectileSystem.h"
#include "core/combat/DeathDependenciesSystem.h"
#include "core/combat/DeathParticle.h"
#include "core/combat/DeathSystem.h"
#include "core/combat/EnemyHitEmissionSystem.h"
#include "core/combat/ExplosionProjectileAttackSystem.h"
#include "core/combat/HealSystem.h"
#include "core/combat/HealthRegenerationSystem.h"
#include "core/combat/IHitFeedback.h"
#include "core/combat/IWeaponSounds.h"
#include "core/combat/InstantDamageAttackSystem.h"
#include "core/combat/MeleeAttackSystem.h"
#include "core/combat/ParticlesService.h"
#include "core/combat/PlayerHitDisplaySystem.h"
#include "core/combat/SimpleProjectileAttackSystem.h"
#include "core/combat/StartAttackSystem.h"
#include "core/combat/VampirismSystem.h"
#include "core/combat/WeaponDistanceCheckSystem.h"
#include "core/movement/AnimationSystem.h"
#include "core/movement/CameraMoveSystem.h"
#include "core/movement/CompanionMoveSystem.h"
#include "core/movement/FollowUnitSystem.h"
#include "core/movement/MoveSystem.h"
#include "core/movement/PlayerInputSystem.h"
#include "core/movement/RotateSquadToClosestEnemySystem.h"
#include "core/movement/RotationSystem.h"
#include "core/movement/TeleportEnemiesSystem.h"
#include "core/progression/AddCompanionSystem.h"
#include "core/progression/ExperienceCollectSystem.h"
#include "core/progression/ExperienceSpawnSystem.h"
#include "core/progression/ISquadSounds.h"
#include "core/progression/MergeVisualSettingsService.h"
#include "core/progression/PickCompanionSystem.h"
#include "core/progression/PlayerResurrectSystem.h"
#include "core/stats/AddMaxHealthForCompanionsSystem.h"
#include "core/stats/ApplyTalentsSystem.h"
#include "core/stats/ITalentBonuses.h"
#include "core/stats/ResetStatToBaseSystem.h"
#include "core/stats/ShowPlayerAttackRadiusSystem.h"
#include "core/stats/StatsService.h"
#include "core/stats/TimeBoundStatModifiersSystem.h"
#include "core/waves/EnemySpawnSystem.h"
#include "core/waves/IMetaLoader.h"
#include "core/waves/IRewardWallet.h"
#include "core/waves/IWaveSounds.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/waves/WavesService.h"
#include "core/world/CollectHealthSystem.h"
#include "core/world/CreateLevelSystem.h"
#include "core/world/DamageModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/ILevelAnalytics.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitsHealthForShowModel.h"
#include "core/world/UnitsToDamageModel.h"
#include "data/ApplicationConfig.h"
#include "data/AuraPresetData.h"
#include "data/ExperienceData.h"
#include "data/MergeVisualSettingsData.h"
#include "data/UnitPresetsData.h"
#include "data/WeaponPresetsData.h"
#include "ecs/IInitWithWorld.h"
#include "ecs/ISystem.h"
#include "engine/app/Application.h"
#include "persistence/CoreSaveService.h"
#include "services/vibration/VibratorService.h"

namespace Installers {
namespace {

using container::Scope;
using namespace ECS::Systems;

// Death effects made when the level starts; more are made when every one of them plays.
constexpr int DEATH_PARTICLES_POOL_SIZE = 20;

// What the systems are made from: the settings, and the level services made before them but bound after
// them.
struct PipelineInputs : CoreInstallerSettings {
    // Both pointers stay null until BindRuntimeAndSystems fills them. Steps 5 and 43 dereference
    // them without a check, so they must be set before CreateSystems runs. They point at the
    // objects themselves and remain valid when the owning unique_ptr is moved into the scope.
    Services::Core::IHitFeedback* HitFeedback = nullptr;
    Services::Core::MergeVisualSettingsService* MergeVisuals = nullptr;
};

using SystemFactory = std::function<std::unique_ptr<ecs::ISystem>(Scope&, const PipelineInputs&)>;

// Number is the step's place in the frame and must grow from one entry to the next. Create may run
// many times, once for each level scope, so it must take what it needs from its arguments.
struct PipelineStep {
    int Number;
    SystemFactory Create;
};

// Returns the system as its interface, the type the table's factories share. Forwarding keeps
// references as references, so a constructor that takes one gets the bound service and not a
// temporary copy.
template <class T, class... Args> std::unique_ptr<ecs::ISystem> Make(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...);
}

// This and the next helpers shorten lookups that recur in the table. They resolve anew from the
// scope they are given, so nothing from one level is kept for the next.
Services::Core::StatsService& Stats(Scope& s) {
    return s.Resolve<Services::Core::StatsService>();
}
Models::EcsRuntimeModel& Runtime(Scope& s) {
    return s.Resolve<Models::EcsRuntimeModel>();
}
Models::PlayerRuntimeDataModel& PlayerRuntimeData(Scope& s) {
    return s.Resolve<Models::PlayerRuntimeDataModel>();
}
Services::Core::IWeaponSounds& WeaponSounds(Scope& s) {
    return s.Resolve<Services::Core::IWeaponSounds>();
}

Services::Core::ILevelAnalytics& Analytics(Scope& s) {
    return s.Resolve<Services::Core::ILevelAnalytics>();
}

// The waves and ECS runtime models are resolved here, so BindModels must have run before. Popups
// comes from the settings and is dereferenced without a check, which CheckSettings makes possible.
std::unique_ptr<Services::Core::WavesService> MakeWavesService(Scope& s, const CoreInstallerSettings& c) {
    return std::make_unique<Services::Core::WavesService>(
        s.Resolve<Models::LevelRuntimeModel>(), s.Resolve<Models::WavesRuntimeModel>(), Runtime(s), *c.Popups,
        s.Resolve<Services::Core::IMetaLoader>(), s.Resolve<Services::Core::IRewardWallet>(),
        s.Resolve<Services::Core::IWaveSounds>(), Analytics(s), s.Lifetime());
}

// The level pipeline: every system at its step number, in the order the frame runs them. A step
// that is not listed has no system yet.
const std::vector<PipelineStep>& Pipeline() {
    // Built on the first call and then shared by all levels in the process. The lambdas capture
    // nothing: scope and inputs arrive as arguments, so the table can outlive a level without
    // holding references into it.
    static const std::vector<PipelineStep> pipeline = {
        {1, [](Scope&, const PipelineInputs&) { return Make<ResetStatToBaseSystem>(); }},
        {2,
         [](Scope& s, const PipelineInputs& c) {
             return Make<CreateLevelSystem>(*c.PlayerPresets, *c.WeaponPresets, Stats(s), Runtime(s));
         }},
        {3,
         [](Scope& s, const PipelineInputs& c) {
             // The level model, meta loader, reward wallet, squad sounds and analytics are not
             // bound by this installer; resolving them relies on bindings made before it runs.
             return Make<PlayerResurrectSystem>(Runtime(s), s.Resolve<Models::LevelRuntimeModel>(),
                                                s.Resolve<Models::WavesRuntimeModel>(), *c.Popups,
                                                s.Resolve<Services::Core::IMetaLoader>(),
                                                s.Resolve<Services::Core::IRewardWallet>(),
                                                s.Resolve<Services::Core::ISquadSounds>(), Analytics(s));
         }},
        {4,
         [](Scope& s, const PipelineInputs& c) {
             return Make<EnemySpawnSystem>(*c.EnemyPresets, *c.WeaponPresets, Runtime(s),
                                           s.Resolve<Models::LevelRuntimeModel>(),
                                           s.Resolve<Models::WavesRuntimeModel>(), Stats(s));
         }},
        {5,
         [](Scope& s, const PipelineInputs& c) {
             // The merge visuals come through the inputs because their service is bound after the
             // systems are made; the scope cannot supply it yet.
             return Make<AddCompanionSystem>(*c.CompanionPresets, *c.WeaponPresets, Stats(s), Runtime(s),
                                             *c.MergeVisuals);
         }},
        {6,
         [](Scope& s, const PipelineInputs& c) {
             return Make<CreateAuraSystem>(*c.AuraPresets, Stats(s), Runtime(s));
         }},
        {7, [](Scope& s, const PipelineInputs&) { return Make<DeathDependenciesSystem>(Runtime(s)); }},
        {8, [](Scope& s, const PipelineInputs&) { return Make<AuraSystem>(Stats(s), Runtime(s)); }},
        {9,
         [](Scope& s, const PipelineInputs&) {
             return Make<RageAuraSystem>(s.Resolve<Models::WavesRuntimeModel>(), Stats(s));
         }},
        {10, [](Scope& s, const PipelineInputs&) { return Make<DamageIncreaseAuraSystem>(Stats(s)); }},
        {11,
         [](Scope& s, const PipelineInputs&) {
             return Make<AddMaxHealthForCompanionsSystem>(Stats(s), Runtime(s));
         }},
        {12, [](Scope& s, const PipelineInputs&) { return Make<TimeBoundStatModifiersSystem>(Stats(s)); }},
        {13,
         [](Scope& s, const PipelineInputs&) {
             return Make<ApplyTalentsSystem>(Stats(s), Runtime(s),
                                             s.Resolve<Services::Core::ITalentBonuses>());
         }},
        {14,
         [](Scope& s, const PipelineInputs&) {
             return Make<ExperienceCollectSystem>(
                 Stats(s), Runtime(s), s.Resolve<Models::WavesRuntimeModel>(),
                 s.Resolve<Models::LevelRuntimeModel>(), PlayerRuntimeData(s), s.Lifetime());
         }},
        {15,
         [](Scope& s, const PipelineInputs& c) {
             return Make<PickCompanionSystem>(*c.CompanionPresets, Stats(s), Runtime(s), PlayerRuntimeData(s),
                                              *c.Popups, s.Resolve<Services::Core::ISquadSounds>());
         }},
        {16,
         [](Scope& s, const PipelineInputs&) {
             // Steps 16, 21 and 26 are given the same UnitsToDamageModel. Moving one of them past
             // another changes which state of the model it meets within a frame.
             return Make<CollectUnitsToDamageSystem>(Stats(s), Runtime(s),
                                                     s.Resolve<Models::UnitsToDamageModel>());
         }},
        {17, [](Scope& s, const PipelineInputs&) { return Make<TeleportEnemiesSystem>(Runtime(s)); }},
        {18, [](Scope&, const PipelineInputs&) { return Make<FollowUnitSystem>(); }},
        {19,
         [](Scope& s, const PipelineInputs&) {
             return Make<PlayerInputSystem>(s.Resolve<Models::PlayerRuntimeDataModel>());
         }},
        {20, [](Scope&, const PipelineInputs&) { return Make<CompanionMoveSystem>(); }},
        {21,
         [](Scope& s, const PipelineInputs&) {
             return Make<RotateSquadToClosestEnemySystem>(Stats(s), s.Resolve<Models::UnitsToDamageModel>());
         }},
        {22, [](Scope&, const PipelineInputs&) { return Make<RotationSystem>(); }},
        {23, [](Scope&, const PipelineInputs&) { return Make<CameraMoveSystem>(); }},
        {24, [](Scope& s, const PipelineInputs&) { return Make<MoveSystem>(Stats(s)); }},
        {25, [](Scope&, const PipelineInputs&) { return Make<CooldownSystem>(); }},
        {26,
         [](Scope& s, const PipelineInputs&) {
             return Make<WeaponDistanceCheckSystem>(Stats(s), Runtime(s),
                                                    s.Resolve<Models::UnitsToDamageModel>());
         }},
        {27, [](Scope& s, const PipelineInputs&) { return Make<StartAttackSystem>(Stats(s)); }},
        {28,
         [](Scope& s, const PipelineInputs&) {
             // The CombatTally given here is also the one step 44 gets, so the two systems share
             // its state across the steps between them.
             return Make<AttackSystem>(Stats(s), Runtime(s), s.Resolve<Models::CombatTally>());
         }},
        {29,
         [](Scope& s, const PipelineInputs& c) {
             return Make<CreateSimpleProjectileSystem>(Stats(s), *c.WeaponPresets, WeaponSounds(s));
         }},
        {30, [](Scope& s,
                const PipelineInputs&) { return Make<SimpleProjectileAttackSystem>(Stats(s), Runtime(s)); }},
        {31,
         [](Scope& s, const PipelineInputs& c) {
             return Make<CreateExplosionProjectileSystem>(Stats(s), *c.WeaponPresets, WeaponSounds(s));
         }},
        {32,
         [](Scope& s, const PipelineInputs& c) {
             // The template arguments follow each system's own constructor: the weapon presets
             // come last but one here, but first at step 36 and second at step 29.
             return Make<ExplosionProjectileAttackSystem>(Stats(s), Runtime(s), *c.WeaponPresets,
                                                          WeaponSounds(s));
         }},
        {33,
         [](Scope& s, const PipelineInputs& c) {
             return Make<CreateBoomerangSystem>(Stats(s), *c.WeaponPresets, WeaponSounds(s));
         }},
        {34,
         [](Scope& s, const PipelineInputs&) { return Make<BoomerangAttackSystem>(Stats(s), Runtime(s)); }},
        {35,
         [](Scope& s, const PipelineInputs&) {
             return Make<MeleeAttackSystem>(Stats(s), s.Resolve<Services::Core::IWeaponSounds>());
         }},
        {36,
         [](Scope& s, const PipelineInputs& c) {
             return Make<InstantDamageAttackSystem>(*c.WeaponPresets, Stats(s),
                                                    s.Resolve<Services::Core::IWeaponSounds>());
         }},
        {37, [](Scope& s, const PipelineInputs&) { return Make<HealthRegenerationSystem>(Stats(s)); }},
        {38, [](Scope& s, const PipelineInputs&) { return Make<ArmorSystem>(Stats(s)); }},
        {39,
         [](Scope& s, const PipelineInputs&) {
             return Make<CollectDamageStatSystem>(s.Resolve<Models::DamageModel>());
         }},
        {40, [](Scope& s, const PipelineInputs&) { return Make<VampirismSystem>(Stats(s)); }},
        {41, [](Scope& s, const PipelineInputs&) { return Make<HealSystem>(Stats(s)); }},
        {42, [](Scope&, const PipelineInputs&) { return Make<EnemyHitEmissionSystem>(); }},
        {43, [](Scope&, const PipelineInputs& c) { return Make<PlayerHitDisplaySystem>(*c.HitFeedback); }},
        {44, [](Scope& s,
                const PipelineInputs&) { return Make<ApplyDamageSystem>(s.Resolve<Models::CombatTally>()); }},
        {45,
         [](Scope& s, const PipelineInputs&) {
             return Make<CollectHealthSystem>(s.Resolve<Models::UnitsHealthForShowModel>(), Stats(s),
                                              Runtime(s));
         }},
        {46,
         [](Scope& s, const PipelineInputs& c) {
             // The table and the orb template are dereferenced here; CheckSettings has already
             // refused null for both.
             return Make<ExperienceSpawnSystem>(*c.ExperienceData, *c.ExperienceTemplate, Runtime(s));
         }},
        {47, [](Scope& s, const PipelineInputs&) { return Make<DeathSystem>(Runtime(s)); }},
        {48, [](Scope& s, const PipelineInputs&) { return Make<ShowPlayerAttackRadiusSystem>(Stats(s)); }},
        {49, [](Scope&, const PipelineInputs&) { return Make<AnimationSystem>(); }},
    };
    return pipeline;
}

// Runs the factories in table order, before any system is bound. A factory can therefore resolve
// models and services from the scope, but not another system of this level.
std::vector<std::unique_ptr<ecs::ISystem>> CreateSystems(Scope& scope, const PipelineInputs& settings) {
    std::vector<std::unique_ptr<ecs::ISystem>> systems;
    int previous = 0;
    for (const PipelineStep& step : Pipeline()) {
        // Numbers must rise strictly, starting from at least 1. After step 4, a 6 is accepted
        // because gaps are allowed, while a second 4 or a 3 throws. Systems made up to then are
        // released with the vector.
        if (step.Number <= previous) {
            throw std::logic_error("pipeline step " + std::to_string(step.Number) + " is out of order");
        }
        previous = step.Number;
        systems.push_back(step.Create(scope, settings));
    }
    return systems;
}

// The pointers do not own anything and keep the order of the systems. They have to be taken before
// the systems are moved into the scope, since moving empties the unique_ptrs but leaves the
// objects at their addresses.
std::vector<ecs::ISystem*> Pointers(const std::vector<std::unique_ptr<ecs::ISystem>>& systems) {
    std::vector<ecs::ISystem*> pointers;
    for (const std::unique_ptr<ecs::ISystem>& system : systems) {
        pointers.push_back(system.get());
    }
    return pointers;
}

// A world-aware object bound without being handed to the runtime service would never get the world.
void CheckWorldAwareHandedOver(const Scope& scope, const std::vector<ecs::IInitWithWorld*>& handedOver) {
    // Vectors compare by order as well as content. For this installer the expected sequence is the
    // ECS runtime model, the stats service, the merge visuals, then the particles; binding the
    // last two the other way round would throw although nothing is missing.
    if (scope.ResolveAll<ecs::IInitWithWorld>() != handedOver) {
        throw std::logic_error(
            "an IInitWithWorld binding of the level scope is not handed to EcsRuntimeService");
    }
}

// The code below and the factories dereference these pointers without checking them, so a missing
// one has to stop construction of the installer. The groups are tested in turn and the first
// incomplete one decides the message. A new pointer setting that is dereferenced needs a test here
// too.
void CheckSettings(const CoreInstallerSettings& settings) {
    if (settings.WeaponPresets == nullptr || settings.PlayerPresets == nullptr ||
        settings.EnemyPresets == nullptr || settings.CompanionPresets == nullptr ||
        settings.AuraPresets == nullptr) {
        throw std::invalid_argument("the level installer needs every preset table");
    }
    if (settings.ExperienceData == nullptr || settings.ExperienceTemplate == nullptr ||
        settings.MergeVisualSettingsData == nullptr) {
        throw std::invalid_argument(
            "the level installer needs the experience table, the orb and the merge visuals");
    }
    if (settings.DeathParticleTemplate == nullptr || settings.DeathParticlesRoot == nullptr) {
        throw std::invalid_argument("the level installer needs the death effect and its scene node");
    }
    if (settings.Popups == nullptr) {
        throw std::invalid_argument("the level installer needs the level's popups");
    }
}

} // namespace

CoreInstaller::CoreInstaller(const CoreInstallerSettings& settings) : _settings(settings) {
    // Checking here means a wrong setup throws before any scope has been partly filled.
    CheckSettings(settings);
}

// The level file is read first, so the vibrator is made before its save service and bound in its place.
void CoreInstaller::InstallBindings(Scope& scope) const {
    // Stays owned by this local until BindRuntimeAndSystems binds it; the save service gets a
    // plain pointer to it in the meantime. The object keeps its address through both moves.
    auto vibrator = std::make_unique<Services::Core::VibratorService>();
    auto save = std::make_unique<Persistence::CoreSaveService>(
        std::vector<Persistence::ICoreSavable*>{vibrator.get()},
        scope.Resolve<Data::ApplicationConfig>().SavePasswords.Core);
    // Taken before the move below, after which `save` is null. The object itself stays where it
    // is, so the save trigger's callback can use this reference as long as the scope keeps the
    // service.
    Persistence::CoreSaveService& saveService = *save;
    scope.Bind(std::move(save));
    scope.Bind(std::make_unique<SaveTriggers>(scope.Resolve<engine::Application>(), "level",
                                              [&saveService] { saveService.SaveGame(); }));
    // These three are bound by reference to objects made elsewhere, so their owner must keep them
    // alive for as long as the scope uses them.
    scope.BindExisting(*_settings.ExperienceData);
    scope.BindExisting(*_settings.WeaponPresets);
    scope.BindExisting(*_settings.MergeVisualSettingsData);
    // The order of these three calls matters: the waves service resolves models, and the systems
    // resolve both models and services.
    BindModels(scope);
    BindServices(scope);
    BindRuntimeAndSystems(scope, std::move(vibrator));
}

void CoreInstaller::BindModels(Scope& scope) const {
    // Binding it under IInitWithWorld as well lets the ResolveAll in BindRuntimeAndSystems find
    // it. A further model that needs the world must be bound this way too, or it will be left out
    // of the list for the runtime service.
    scope.Bind(std::make_unique<Models::EcsRuntimeModel>()).As<ecs::IInitWithWorld>();
    scope.Bind(std::make_unique<Models::PlayerRuntimeDataModel>());
    scope.Bind(std::make_unique<Models::DamageModel>());
    scope.Bind(std::make_unique<Models::WavesRuntimeModel>());
    scope.Bind(std::make_unique<Models::UnitsToDamageModel>());
    scope.Bind(std::make_unique<Models::CombatTally>());
    scope.Bind(std::make_unique<Models::UnitsHealthForShowModel>());
}

void CoreInstaller::BindServices(Scope& scope) const {
    // Also bound under IInitWithWorld, after the runtime model, so it follows that model in the
    // list of world-aware objects.
    scope.Bind(std::make_unique<Services::Core::StatsService>()).As<ecs::IInitWithWorld>();
    scope.Bind(MakeWavesService(scope, _settings));
}

// Binding order is lifecycle order, and the runtime service is bound before the systems it runs: they are
// made first, handed to it, then bound. A world-aware service bound after it (the particles, the merge
// visuals) is made here too, appended to `worldAware`, and bound after it, before the systems.
void CoreInstaller::BindRuntimeAndSystems(Scope& scope,
                                          std::unique_ptr<Services::Core::VibratorService> vibrator) const {
    // At this point this installer has bound two such objects, the runtime model and the stats
    // service. The list is a snapshot, so those bound further down have to be appended by hand.
    std::vector<ecs::IInitWithWorld*> worldAware = scope.ResolveAll<ecs::IInitWithWorld>();
    auto mergeVisuals =
        std::make_unique<Services::Core::MergeVisualSettingsService>(*_settings.MergeVisualSettingsData);
    // Initializes the settings part from `_settings` and leaves the two added pointers at their
    // null defaults, to be filled on the next lines.
    PipelineInputs inputs{_settings};
    // The vibrator serves as the hit feedback of step 43, which is why it is passed into this
    // method before it is bound.
    inputs.HitFeedback = vibrator.get();
    inputs.MergeVisuals = mergeVisuals.get();
    // Needs both pointers above and all models and services of the level in place, because the
    // factories resolve and dereference them at once.
    std::vector<std::unique_ptr<ecs::ISystem>> systems = CreateSystems(scope, inputs);
    auto deathParticles = std::make_unique<ECS::Components::DeathParticle::Pool>(
        *_settings.DeathParticleTemplate, DEATH_PARTICLES_POOL_SIZE, *_settings.DeathParticlesRoot);
    worldAware.push_back(mergeVisuals.get());
    // The particles service is given a reference to the pool, which is still owned by a local
    // here. Binding the pool below moves its ownership and not its address, so the reference
    // holds.
    auto particles = std::make_unique<Services::Core::ParticlesService>(Runtime(scope), *deathParticles);
    worldAware.push_back(particles.get());
    // The runtime service receives pointers to objects that locals still own. Each of them must be
    // bound before this method ends, otherwise it would be destroyed here and leave the service
    // with a dangling pointer.
    scope.Bind(std::make_unique<Services::Core::EcsRuntimeService>(
        Analytics(scope), scope.Resolve<Models::LevelRuntimeModel>(), Pointers(systems), worldAware));
    // Bound in the order they were appended to `worldAware`, which the check at the end compares.
    scope.Bind(std::move(mergeVisuals)).As<ecs::IInitWithWorld>();
    scope.Bind(std::move(particles)).As<ecs::IInitWithWorld>();
    scope.Bind(std::move(vibrator));
    scope.Bind(std::move(deathParticles));
    // Taken by reference because a unique_ptr can only be moved. The loop keeps table order, so
    // the systems' lifecycle order matches their step order; afterwards the vector holds null
    // pointers.
    for (std::unique_ptr<ecs::ISystem>& system : systems) {
        scope.Bind(std::move(system));
    }
    // Runs last so that it sees the bindings made above. It compares pointers and does not touch
    // the moved-from locals.
    CheckWorldAwareHandedOver(scope, worldAware);
}

} // namespace Installers
