/*
 * Builds the application-wide services and models, sets up when they are saved, and binds them
 * into a scope that MetaInstaller's lookups depend on. Objects are made in the order of their
 * dependencies: the analytics backend before analytics, audio and the level model before scene
 * loading, the savables before the save service. They are linked by reference while local pointers
 * own them, and ownership then moves to the scope without moving the objects. Several are also
 * bound under interfaces, so a user can ask for a role without knowing the class behind it.
 */
#include "composition/ProjectInstaller.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "composition/SaveTriggers.h"
#include "container/Scope.h"
#include "core/combat/IWeaponSounds.h"
#include "core/progression/ISquadSounds.h"
#include "core/stats/ITalentBonuses.h"
#include "core/waves/IMetaLoader.h"
#include "core/waves/IRewardWallet.h"
#include "core/waves/IWaveSounds.h"
#include "core/world/ILevelAnalytics.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/ApplicationConfig.h"
#include "data/LevelsData.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "meta/Currencies.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "persistence/ISavable.h"
#include "persistence/ProjectSaveService.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/AppMetricaRealization.h"
#include "services/analytics/FacebookService.h"
#include "services/analytics/LoggingSocialSdk.h"
#include "services/audio/AudioService.h"
#include "services/audio/AudioSources.h"

namespace Installers {
namespace {

// In frames per second, which leaves about 16.7 ms for a frame.
constexpr int TARGET_FRAME_RATE = 60;

} // namespace

// The parameter is moved from, so the checks read the member instead. The loading screen, the
// start scene flow and the analytics file are not checked and are passed on as they come.
ProjectInstaller::ProjectInstaller(ProjectInstallerSettings settings) : _settings(std::move(settings)) {
    if (_settings.Application == nullptr || _settings.Config == nullptr || _settings.LevelsData == nullptr ||
        _settings.AudioClips == nullptr) {
        throw std::invalid_argument(
            "the application installer needs the application, its configuration, the level list and the "
            "sound clips");
    }
}

// The savables are made before the save service, which holds their list, and bound in their own places.
void ProjectInstaller::InstallBindings(container::Scope& scope) const {
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    auto audio =
        std::make_unique<Services::AudioService>(Services::CreateAudioSettings(*_settings.AudioClips));
    auto backend = std::make_unique<Services::Analytics::AppMetricaRealization>(_settings.AnalyticsFile);
    auto socialSdk = std::make_unique<Services::Analytics::LoggingSocialSdk>();
    auto analytics = std::make_unique<Services::Analytics::AnalyticsService>(*backend);
    auto facebook = std::make_unique<Services::Analytics::FacebookService>(*socialSdk);
    auto levelRuntime = std::make_unique<Models::LevelRuntimeModel>();
    auto sceneLoad = std::make_unique<Services::Meta::SceneLoadService>(
        *levelRuntime, *_settings.LevelsData, *audio, _settings.LoadingScreen, scope.Lifetime(),
        _settings.StartSceneFlow);
    auto currencies = std::make_unique<Data::Currencies>();
    auto talents = std::make_unique<Models::TalentsModel>();
    // The list holds raw pointers to five objects, which must outlive the save service's use of
    // them. The level model is made here too but is not in the list, so this service does not save
    // it.
    auto save = std::make_unique<Persistence::ProjectSaveService>(
        std::vector<Persistence::IProjectSavable*>{audio.get(), analytics.get(), sceneLoad.get(),
                                                   currencies.get(), talents.get()},
        _settings.Config->SavePasswords.Project);
    Persistence::ProjectSaveService& saveService = *save;
    Services::Analytics::FacebookService& social = *facebook;
    // Both callbacks capture references to the objects themselves, so they stay usable after the
    // local pointers are emptied below. Besides saving, this trigger set can activate the social
    // service, and it takes the commit point role.
    auto triggers = std::make_unique<SaveTriggers>(
        *_settings.Application, "application", [&saveService] { saveService.SaveGame(); },
        [&social] { social.Activate(); }, SaveTriggers::Role::CommitPoint);
    triggers->SaveOnChange(currencies->SoftChanged);
    triggers->SaveOnChange(currencies->HardChanged);
    // MetaInstaller hooks this event and TalentChanged too, so while the menu's triggers also
    // exist, one such change is reported to both sets, each with its own save service.
    triggers->SaveOnChange(currencies->EnergyChanged);
    triggers->SaveOnChange(talents->TalentChanged);
    triggers->SaveOnChange(talents->LevelsBecameKnown);
    triggers->SaveOnChange(sceneLoad->FirstStartEnded);

    scope.BindExisting(*_settings.Application);
    scope.BindExisting(*_settings.Config);
    // One object under four types: its class, which the menu's talent page looks up, and three
    // sound interfaces.
    scope.Bind(std::move(audio))
        .As<Services::Core::IWaveSounds>()
        .As<Services::Core::ISquadSounds>()
        .As<Services::Core::IWeaponSounds>();
    // The binding order differs from the order of creation. The links between the objects were
    // made above by reference, so they do not depend on it.
    scope.Bind(std::move(save));
    scope.Bind(std::move(triggers));
    scope.Bind(std::move(analytics)).As<Services::Core::ILevelAnalytics>();
    scope.Bind(std::move(facebook));
    scope.Bind(std::move(socialSdk)).As<Services::Analytics::ISocialSdk>();
    scope.Bind(std::move(backend)).As<Services::Analytics::IAnalyticsRealization>();
    scope.Bind(std::move(sceneLoad)).As<Services::Core::IMetaLoader>();
    // The wallet interface and the class lead to the same object, so a reward added through one is
    // seen by the menu panels that hold the other.
    scope.Bind(std::move(currencies)).As<Services::Core::IRewardWallet>();
    // Bound by class alone, which is how MetaInstaller resolves it.
    scope.Bind(std::move(levelRuntime));
    scope.Bind(std::move(talents)).As<Services::Core::ITalentBonuses>();
    scope.BindExisting(*_settings.LevelsData);
}

} // namespace Installers
