/*
 * Counts level-ups as a debt and pays it off one companion pick at a time. A level change plays
 * the player's ring effect and, when nothing was owed, tries to open an offer at once; further
 * level-ups just raise the count. Offer and answer travel through the companion pick model: this
 * code writes the entries, the popup sets the choice, and a later Run applies it, either as a
 * request component on the player or as a grade raised in place. Applying a pick lowers the count
 * and, if some remain, flags the next offer.
 */
#include "core/progression/PickCompanionSystem.h"

#include <algorithm>

#include "core/progression/ISquadSounds.h"
#include "core/progression/ProgressionComponents.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/ILevelPopups.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitViews.h"
#include "data/UnitPresetsData.h"
#include "ecs/World.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"

namespace ECS::Systems {

using namespace ECS::Components;
using Models::PickedCompanionModel;

PickCompanionSystem::PickCompanionSystem(const Data::UnitPresetsData& companionPresets,
                                         Services::Core::StatsService& statsService,
                                         const Models::EcsRuntimeModel& runtimeModel,
                                         Models::PlayerRuntimeDataModel& playerRuntimeData,
                                         Services::Core::ILevelPopups& popups,
                                         Services::Core::ISquadSounds& audioService)
    : _companionPresets(companionPresets), _statsService(statsService), _runtimeModel(runtimeModel),
      _playerRuntimeData(playerRuntimeData), _popups(popups), _audioService(audioService) {
    // Room for the whole list up front, so the refill before each offer does not reallocate.
    _companions.reserve(Data::OFFERED_COMPANION_TYPES.size());
}

void PickCompanionSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _addCompanions = &_world->GetPool<AddCompanionComponent>();
    _companionsPool = &_world->GetPool<CompanionComponent>();
    _units = &_world->GetPool<UnitComponent>();
    _companionFilter = &_world->Filter<CompanionComponent>().End();
    // Connected last, because the handler reads the world and the pools fetched above.
    _levelChangedConnection =
        _playerRuntimeData.ExpModel().LevelChanged.Connect(this, &PickCompanionSystem::OnLevelChanged);
}

void PickCompanionSystem::Dispose() {
    _levelChangedConnection.Reset();
}

void PickCompanionSystem::Run(ecs::Systems&) {
    // Checked before the pick is applied, so an offer flagged by this Run's pick opens on the next
    // one. That gives the squad update a chance to make a requested companion, which then counts
    // as owned instead of being offered as new.
    if (_needShowPickPopup) {
        ShowPickCompanionPopup();
    }
    if (_playerRuntimeData.CompanionPickModel().PickedCompanion) {
        ApplyPickedCompanion();
    }
}

void PickCompanionSystem::OnLevelChanged() {
    PlayLevelUpRing();
    // The old count is tested, so only the step from 0 to 1 opens an offer. If one credit gives
    // three levels, the count reaches 3 with one offer opened; the picks then take it to 2, 1 and
    // 0, and the first two of them flag another offer.
    if (_levelUpsCount++ == 0) {
        ShowPickCompanionPopup();
    }
}

void PickCompanionSystem::ShowPickCompanionPopup() {
    _needShowPickPopup = false;
    // The lose notice is the last word: an experience credit that lands after the player's death offers
    // nothing.
    int player = -1;
    if (!IsPlayerAlive(player)) {
        return;
    }
    // Comes before the draw, which looks up a type's current grade in this list.
    FillOwnCompanionsInModel();
    std::optional<PickedCompanionModel> c1;
    std::optional<PickedCompanionModel> c2;
    std::optional<PickedCompanionModel> c3;
    GetCompanions(c1, c2, c3);
    if (!c1 && !c2 && !c3) {
        return;
    }
    Models::PlayerCompanionPickModel& model = _playerRuntimeData.CompanionPickModel();
    model.Companion1 = c1;
    model.Companion2 = c2;
    model.Companion3 = c3;
    _popups.ShowPickCompanion();
    _audioService.PlayLevelUp();
}

void PickCompanionSystem::FillOwnCompanionsInModel() {
    std::vector<Models::OwnCompanionModel>& own = _playerRuntimeData.CompanionPickModel().OwnCompanions;
    own.clear();
    for (const int entity : *_companionFilter) {
        const CompanionComponent& companion = _companionsPool->Get(entity);
        // A grade without a preset still gets its entry, with an empty icon, so the draw sees the
        // companion as owned.
        const Data::UnitPreset* preset =
            _companionPresets.GetPreset(Data::CompanionPresetId(companion.CompanionType, companion.Grade));
        own.push_back(
            {companion.Grade, preset == nullptr ? std::string() : preset->Icon, companion.CompanionType});
    }
}

void PickCompanionSystem::GetCompanions(std::optional<PickedCompanionModel>& c1,
                                        std::optional<PickedCompanionModel>& c2,
                                        std::optional<PickedCompanionModel>& c3) {
    // Starts from the full set of types and strikes out those already at the top grade. A type
    // left here is below the top, so grade + 1 in the draw cannot pass MAX_COMPANION_GRADE.
    _companions.assign(Data::OFFERED_COMPANION_TYPES.begin(), Data::OFFERED_COMPANION_TYPES.end());
    for (const int entity : *_companionFilter) {
        const CompanionComponent& companion = _companionsPool->Get(entity);
        if (companion.Grade >= Models::MAX_COMPANION_GRADE) {
            std::erase(_companions, companion.CompanionType);
        }
    }
    // Each draw takes its entry out of the list, so the same entry is not offered twice; with two
    // left, c3 comes back empty.
    c1 = TryPickRandomCompanionForUpgrade();
    c2 = TryPickRandomCompanionForUpgrade();
    c3 = TryPickRandomCompanionForUpgrade();
}

std::optional<PickedCompanionModel> PickCompanionSystem::TryPickRandomCompanionForUpgrade() {
    if (_companions.empty()) {
        return std::nullopt;
    }
    const auto index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_companions.size())));
    const Data::CompanionType type = _companions[index];
    _companions.erase(_companions.begin() + static_cast<std::ptrdiff_t>(index));

    // Stays 0 for a type not in the squad, which makes the entry a new companion: no current
    // preset, and grade 1 as the next. A type owned at grade 2 gets the presets of grades 2 and 3.
    int grade = 0;
    for (const Models::OwnCompanionModel& own : _playerRuntimeData.CompanionPickModel().OwnCompanions) {
        if (own.CompanionType == type) {
            grade = own.Grade;
            break;
        }
    }
    PickedCompanionModel picked;
    picked.CompanionType = type;
    picked.CurrentGrade = grade;
    picked.CurrentGradePreset =
        grade > 0 ? _companionPresets.GetPreset(Data::CompanionPresetId(type, grade)) : nullptr;
    picked.NextGradePreset = _companionPresets.GetPreset(Data::CompanionPresetId(type, grade + 1));
    return picked;
}

void PickCompanionSystem::ApplyPickedCompanion() {
    Models::PlayerCompanionPickModel& model = _playerRuntimeData.CompanionPickModel();
    int player = -1;
    if (!IsPlayerAlive(player)) {
        // Nobody is left to take it; retrying would wait forever.
        model.PickedCompanion.reset();
        return;
    }
    // A request still waiting on the player holds the pick back, upgrades included: the model
    // keeps it, the count is untouched, and the next Run tries again.
    if (_addCompanions->Has(player)) {
        return;
    }
    const PickedCompanionModel picked = *model.PickedCompanion;
    if (picked.CurrentGrade != 0) {
        Upgrade(picked);
    } else {
        AddCompanionComponent& request = _addCompanions->Add(player);
        request.Type = picked.CompanionType;
        request.Grade = 1;
    }
    if (--_levelUpsCount > 0) {
        _needShowPickPopup = true;
    }
    // Cleared only after the pick has been carried out; left set, it would be applied again on the
    // next Run.
    model.PickedCompanion.reset();
}

// Raises the first companion of the picked type and stops there. The grade goes up before the look
// is updated, so ShowGrade gets the new one.
void PickCompanionSystem::Upgrade(const PickedCompanionModel& picked) {
    for (const int entity : *_companionFilter) {
        CompanionComponent& companion = _companionsPool->Get(entity);
        if (companion.CompanionType != picked.CompanionType) {
            continue;
        }
        companion.Grade += 1;
        if (companion.LevelUpParticle != nullptr) {
            companion.LevelUpParticle->Play(true);
        }
        if (picked.NextGradePreset != nullptr) {
            // The preset's values are set as base stats, so they are the grade's full figures, not
            // increments. Without a preset the grade still rises and no stat is set.
            for (const Data::Stat& stat : picked.NextGradePreset->Stats) {
                _statsService.SetBaseStat(entity, stat.Type, stat.Value);
            }
        }
        if (_units->Has(entity)) {
            const auto* view = _units->Get(entity).Transform->GetGameObject().GetComponent<CompanionView>();
            if (view != nullptr && view->GradeLook != nullptr) {
                view->GradeLook->ShowGrade(companion.Grade);
            }
        }
        return;
    }
}

void PickCompanionSystem::PlayLevelUpRing() const {
    int player = -1;
    // A missing player, unit, view or effect just skips the ring; the caller still counts the
    // level-up.
    if (!IsPlayerAlive(player) || !_units->Has(player)) {
        return;
    }
    const auto* view = _units->Get(player).Transform->GetGameObject().GetComponent<PlayerView>();
    if (view != nullptr && view->LevelUpRing != nullptr) {
        view->LevelUpRing->Play(true);
    }
}

// False once the stored player entity no longer resolves in the world; callers use `player` only
// after true.
bool PickCompanionSystem::IsPlayerAlive(int& player) const {
    return _runtimeModel.PlayerEntity().Unpack(*_world, player);
}

} // namespace ECS::Systems
