#include "composition/ProjectInstaller.h"

#include <memory>
#include <stdexcept>

#include "container/Scope.h"
#include "core/combat/IWeaponSounds.h"
#include "core/progression/ISquadSounds.h"
#include "core/waves/IMetaLoader.h"
#include "core/waves/IRewardWallet.h"
#include "core/waves/IWaveSounds.h"
#include "core/waves/LevelResultRecord.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelsData.h"
#include "engine/core/Time.h"
#include "meta/Currencies.h"
#include "meta/TalentsModel.h"
#include "persistence/ISavable.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/AppMetricaRealization.h"
#include "services/analytics/FacebookService.h"
#include "services/analytics/LoggingSocialSdk.h"
#include "services/audio/AudioService.h"
#include "services/audio/AudioSources.h"

namespace Installers {
namespace {

constexpr int TARGET_FRAME_RATE = 60;

} // namespace

ProjectInstaller::ProjectInstaller(ProjectInstallerSettings settings) : _settings(std::move(settings)) {
    if (_settings.LevelsData == nullptr || _settings.AudioClips == nullptr) {
        throw std::invalid_argument("the application installer needs the level list and the sound clips");
    }
}

void ProjectInstaller::InstallBindings(container::Scope& scope) const {
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    scope.Bind(std::make_unique<Services::AudioService>(Services::CreateAudioSettings(*_settings.AudioClips)))
        .As<Services::Core::IWaveSounds>()
        .As<Services::Core::ISquadSounds>()
        .As<Services::Core::IWeaponSounds>();
    // Back ends are made first so the services can hold them, but bound in their own places in the order.
    auto backend = std::make_unique<Services::Analytics::AppMetricaRealization>(_settings.AnalyticsFile);
    auto socialSdk = std::make_unique<Services::Analytics::LoggingSocialSdk>();
    auto analytics = std::make_unique<Services::Analytics::AnalyticsService>(*backend);
    auto facebook = std::make_unique<Services::Analytics::FacebookService>(*socialSdk);
    scope.Bind(std::move(analytics)).As<Persistence::IProjectSavable>();
    scope.Bind(std::move(facebook));
    scope.Bind(std::move(socialSdk)).As<Services::Analytics::ISocialSdk>();
    scope.Bind(std::move(backend)).As<Services::Analytics::IAnalyticsRealization>();
    // Stands in for the scene flow until it exists.
    scope.Bind(std::make_unique<Services::Core::LevelResultRecord>()).As<Services::Core::IMetaLoader>();
    scope.Bind(std::make_unique<Data::Currencies>())
        .As<Persistence::IProjectSavable>()
        .As<Services::Core::IRewardWallet>();
    scope.Bind(std::make_unique<Models::LevelRuntimeModel>());
    scope.Bind(std::make_unique<Models::TalentsModel>());
    scope.BindExisting(*_settings.LevelsData);
}

} // namespace Installers
