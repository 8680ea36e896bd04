#include "AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

#include "container/Scope.h"
#include "core/progression/PlayerCompanionPickModel.h"
#include "core/stats/StatsService.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/UnitComponents.h"
#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "meta/Currencies.h"
#include "meta/EnergyService.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "meta/TalentsService.h"
#include "ui/level/BasePopup.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PickCompanionPopupItem.h"
#include "ui/meta/MetaTutorialReferencesHandler.h"
#include "ui/meta/MetaTutorialService.h"

namespace app {
namespace {

constexpr int BOT_POINTER = 1;
// Drag radius as a share of the screen width: well beyond the joystick's range, so the walk is at
// full deflection.
constexpr float DRAG_RADIUS = 0.2f;
// Enemies nearer than this share of the player's attack distance are a threat to step away from; the
// rest are left to walk into the squad's fire.
constexpr float THREAT_SHARE = 0.5f;
// Farther than this from the arena's middle the squad heads back in, so it is not pinned to a wall.
constexpr float HOME_RADIUS = 14.0f;
// A corner of the hunt's path this near is passed; the walk heads for the next one.
constexpr float HUNT_CORNER_REACHED = 0.75f;
// Share of the way from the current heading to the wanted one taken per second.
constexpr float HEADING_EASE = 6.0f;

glm::vec2 Ground(const glm::vec3& point) {
    return {point.x, point.z};
}

glm::vec2 Perpendicular(const glm::vec2& v) {
    return {-v.y, v.x};
}

glm::vec2 NormalisedOr(const glm::vec2& v, const glm::vec2& fallback) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : fallback;
}

// Towards the nearest enemy when the last ones of a wave hang back out of the squad's reach (caught on
// an obstacle, say): a wave in its last phase ends only when they fall. The walk follows the navigation
// mesh, so the squad goes round a box between them instead of pushing into it; straight on where the
// mesh has no path. When `stalled`, enemies in reach are hunted too: one pressed against the far side
// of a wall is in reach but out of the squad's fire.
std::optional<glm::vec2> Hunt(const container::Scope& levelScope, const glm::vec3& position, float reach,
                              bool stalled) {
    if (levelScope.Resolve<Models::WavesRuntimeModel>().WaveState != Data::WaveState::FinishThem) {
        return std::nullopt;
    }
    std::optional<glm::vec3> nearest;
    float nearestDistance = reach;
    for (const auto& enemy : levelScope.Resolve<Models::EcsRuntimeModel>().Enemies()) {
        const glm::vec3 at = enemy.Key->GetTransform().GetPosition();
        const float distance = glm::length(Ground(at) - Ground(position));
        if (distance <= reach && !stalled) {
            return std::nullopt;
        }
        if (distance < nearestDistance || !nearest) {
            nearestDistance = distance;
            nearest = at;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    const glm::vec2 straight = NormalisedOr(Ground(*nearest) - Ground(position), glm::vec2(1.0f, 0.0f));
    static engine::NavMesh::Path path;
    if (!engine::NavMesh::CalculatePath(position, *nearest, path)) {
        return straight;
    }
    for (int corner = 0; corner < path.CornerCount(); ++corner) {
        const glm::vec2 offset = Ground(path.Corner(corner)) - Ground(position);
        if (glm::length(offset) > HUNT_CORNER_REACHED) {
            return offset / glm::length(offset);
        }
    }
    return straight;
}

// Where the thumb wants to go on the ground: away from the enemies that come too near, sideways so the
// squad circles rather than flees in a line, and back towards the middle when it strays. Empty when the
// squad should hold still and let the crowd walk into its fire.
std::optional<glm::vec2> WantedHeading(const container::Scope* levelScope, const glm::vec2& current,
                                       bool stalled) {
    const auto* runtime =
        levelScope == nullptr ? nullptr : levelScope->TryResolve<Services::Core::EcsRuntimeService>();
    if (runtime == nullptr || runtime->World() == nullptr) {
        return std::nullopt;
    }
    ecs::World& world = *runtime->World();
    const auto& model = levelScope->Resolve<Models::EcsRuntimeModel>();
    int player = -1;
    if (!model.PlayerEntity().Unpack(world, player)) {
        return std::nullopt;
    }
    const glm::vec3 at = world.GetPool<ECS::Components::UnitComponent>().Get(player).Transform->GetPosition();
    const glm::vec2 position = Ground(at);
    const float reach =
        levelScope->Resolve<Services::Core::StatsService>().Get(player, Data::StatType::AttackDistance);
    const float threat = THREAT_SHARE * reach;
    glm::vec2 away{0.0f};
    for (const auto& enemy : model.Enemies()) {
        const glm::vec2 offset = position - Ground(enemy.Key->GetTransform().GetPosition());
        const float distance = glm::length(offset);
        if (distance > 1e-3f && distance < threat) {
            away += offset / (distance * distance);
        }
    }
    const float fromMiddle = glm::length(position);
    const glm::vec2 home = fromMiddle > HOME_RADIUS ? -position / fromMiddle : glm::vec2(0.0f);
    if (away == glm::vec2(0.0f)) {
        if (const std::optional<glm::vec2> hunt = Hunt(*levelScope, at, reach, stalled)) {
            return hunt;
        }
        return home == glm::vec2(0.0f) ? std::nullopt : std::optional<glm::vec2>(home);
    }
    const glm::vec2 flee = NormalisedOr(away, current);
    return NormalisedOr(flee + 0.7f * Perpendicular(flee) + home, current);
}

glm::vec2 WalkCentre() {
    return {static_cast<float>(engine::Screen::Width()) * 0.5f,
            static_cast<float>(engine::Screen::Height()) * 0.25f};
}

// The button of the chosen card of the pick popup, or null when it offers nothing to pick.
const engine::Button* ChosenCard(const UI::Popups::Core::PickCompanionPopup& popup) {
    const Models::PlayerCompanionPickModel* model = popup.Model();
    const std::optional<int> card = model == nullptr ? std::nullopt : AutoplayBot::ChooseCompanion(*model);
    const UI::Popups::Core::PickCompanionPopupItem* item = card ? popup.CompanionItem(*card) : nullptr;
    return item == nullptr ? nullptr : item->GetViews().PickCompanion;
}

// The button to tap on the popup on screen, or null when none is open.
const engine::Button* OpenPopupButton(const container::Scope* levelScope) {
    if (levelScope == nullptr) {
        return nullptr;
    }
    for (const UI::Popups::Core::IPopup* popup : levelScope->ResolveAll<UI::Popups::Core::IPopup>()) {
        const auto* view = dynamic_cast<const UI::Popups::Core::BasePopup*>(popup);
        if (view == nullptr || !view->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        if (const auto* pick = dynamic_cast<const UI::Popups::Core::PickCompanionPopup*>(view)) {
            return ChosenCard(*pick);
        }
        if (view->CloseButton() != nullptr) {
            return view->CloseButton();
        }
    }
    return nullptr;
}

bool Usable(const engine::Button* button) {
    return button != nullptr && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable();
}

// In the menu, through its buttons as a player taps them: on the first visit the control the tutorial
// points at; afterwards a talent while the coins pay for one (open the page, upgrade, dismiss the roll,
// close the page), then play. Nothing while a scene change or a roll runs.
const engine::Button* MenuButton(const container::Scope* menuScope) {
    if (menuScope == nullptr || menuScope->Resolve<Services::Meta::SceneLoadService>().IsLoading()) {
        return nullptr;
    }
    const auto& tutorial = menuScope->Resolve<Tutorial::Meta::MetaTutorialService>();
    if (tutorial.IsRunning()) {
        const engine::Button* highlighted = tutorial.Highlighted();
        return Usable(highlighted) ? highlighted : nullptr;
    }
    if (menuScope->Resolve<Services::Meta::TalentsService>().IsRolling()) {
        return nullptr;
    }
    const auto& refs = menuScope->Resolve<Tutorial::Meta::MetaTutorialReferencesHandler>();
    if (Usable(refs.TalentsApplyButton)) {
        return refs.TalentsApplyButton;
    }
    const auto& wallet = menuScope->Resolve<Data::Currencies>();
    const bool affordable =
        wallet.Get(Data::CurrencyType::Soft) >= menuScope->Resolve<Models::TalentsModel>().UpgradeCost();
    if (affordable) {
        for (const engine::Button* button : {refs.TalentsUnlockButton, refs.TalentsTabButton}) {
            if (Usable(button)) {
                return button;
            }
        }
    }
    if (Usable(refs.TalentsCloseScreenButton)) {
        return refs.TalentsCloseScreenButton;
    }
    if (wallet.Get(Data::CurrencyType::Energy) >= Services::Meta::EnergyService::ENERGY_FOR_PLAY &&
        Usable(refs.PlayButton)) {
        return refs.PlayButton;
    }
    return nullptr;
}

glm::vec2 CentreOf(const engine::Button& button) {
    return button.GetGameObject().RequireComponent<engine::RectTransform>().GetScreenRect().Center();
}

} // namespace

std::optional<int> AutoplayBot::ChooseCompanion(const Models::PlayerCompanionPickModel& offer) {
    std::set<Data::CompanionType> owned;
    for (const Models::OwnCompanionModel& companion : offer.OwnCompanions) {
        owned.insert(companion.CompanionType);
    }
    const bool upgradeFirst = static_cast<int>(owned.size()) >= SQUAD_TYPES_TO_UPGRADE;
    const std::optional<Models::PickedCompanionModel>* cards[] = {&offer.Companion1, &offer.Companion2,
                                                                  &offer.Companion3};
    std::optional<int> best;
    // Lower ranks first: the preferred kind of pick before the other, then the lower current grade.
    auto rank = [upgradeFirst](const Models::PickedCompanionModel& card) {
        const bool upgrade = card.CurrentGrade > 0;
        return std::pair<int, int>{upgrade == upgradeFirst ? 0 : 1, upgrade ? card.CurrentGrade : 0};
    };
    for (int k = 0; k < static_cast<int>(std::size(cards)); ++k) {
        const auto& card = *cards[k];
        if (card && (!best || rank(*card) < rank(**cards[*best]))) {
            best = k;
        }
    }
    return best;
}

AutoplayBot::AutoplayBot(std::function<const container::Scope*()> levelScope,
                         std::function<const container::Scope*()> menuScope)
    : _levelScope(std::move(levelScope)), _menuScope(std::move(menuScope)) {}

void AutoplayBot::Poll() {
    if (const engine::Button* button = OpenPopupButton(_levelScope ? _levelScope() : nullptr)) {
        AnswerPopup(*button);
        return;
    }
    if (const engine::Button* button = MenuButton(_menuScope ? _menuScope() : nullptr)) {
        AnswerPopup(*button);
        return;
    }
    _reading = 0.0f;
    if (_tapping) {
        Lift();
    }
    Walk(_levelScope ? _levelScope() : nullptr);
}

void AutoplayBot::TrackStall(const container::Scope* levelScope) {
    const bool finishing =
        levelScope != nullptr &&
        levelScope->Resolve<Models::WavesRuntimeModel>().WaveState == Data::WaveState::FinishThem;
    const int enemies = finishing ? levelScope->Resolve<Models::EcsRuntimeModel>().Enemies().Count() : -1;
    if (enemies != _finishingEnemies) {
        _finishingEnemies = enemies;
        _stalled = 0.0f;
        return;
    }
    if (finishing) {
        _stalled += engine::Time::DeltaTime();
    }
}

void AutoplayBot::Walk(const container::Scope* levelScope) {
    TrackStall(levelScope);
    const std::optional<glm::vec2> wanted =
        WantedHeading(levelScope, _heading, _stalled >= HUNT_STALL_SECONDS);
    if (!wanted) {
        if (_walking) {
            Lift();
        }
        return;
    }
    const glm::vec2 centre = WalkCentre();
    if (!_walking) {
        engine::Input::PressPointer(BOT_POINTER, centre);
        _walking = true;
        return;
    }
    const float ease = std::min(1.0f, HEADING_EASE * engine::Time::UnscaledDeltaTime());
    _heading = NormalisedOr(_heading + (*wanted - _heading) * ease, _heading);
    // The camera looks along +z, so the ground's x and z are the screen's right and up.
    const float radius = DRAG_RADIUS * static_cast<float>(engine::Screen::Width());
    engine::Input::MovePointer(BOT_POINTER, centre + radius * _heading);
}

void AutoplayBot::AnswerPopup(const engine::Button& button) {
    if (_walking) {
        Lift();
        return;
    }
    if (_tapping) {
        // A click is a press and a release on the same control, one frame apart.
        engine::Input::ReleasePointer(BOT_POINTER, CentreOf(button));
        _tapping = false;
        _reading = 0.0f;
        return;
    }
    _reading += engine::Time::UnscaledDeltaTime();
    if (_reading >= READING_PAUSE) {
        engine::Input::PressPointer(BOT_POINTER, CentreOf(button));
        _tapping = true;
    }
}

void AutoplayBot::Lift() {
    if (engine::Input::IsPointerHeld(BOT_POINTER)) {
        engine::Input::ReleasePointer(BOT_POINTER, WalkCentre());
    }
    _walking = false;
    _tapping = false;
}

} // namespace app
