#include "composition/ProjectInstaller.h"

#include <memory>
#include <stdexcept>

#include "container/Scope.h"
#include "core/combat/SilentWeaponSounds.h"
#include "core/waves/IMetaLoader.h"
#include "core/waves/IRewardWallet.h"
#include "core/waves/IWaveSounds.h"
#include "core/waves/LevelResultRecord.h"
#include "core/progression/ISquadSounds.h"
#include "core/waves/SilentWaveSounds.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelsData.h"
#include "engine/core/Time.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/AppMetricaRealization.h"

namespace Installers {
namespace {

constexpr int TARGET_FRAME_RATE = 60;

} // namespace

ProjectInstaller::ProjectInstaller(ProjectInstallerSettings settings) : _settings(std::move(settings)) {
    if (_settings.LevelsData == nullptr) {
        throw std::invalid_argument("the application installer needs the level list");
    }
}

void ProjectInstaller::InstallBindings(container::Scope& scope) const {
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    // Stand-ins in the places of the audio service, and of the scene flow and the wallet, until they exist.
    scope.Bind(std::make_unique<Services::Core::SilentWaveSounds>()).As<Services::Core::IWaveSounds>();
    scope.Bind(std::make_unique<Services::Core::SilentSquadSounds>()).As<Services::Core::ISquadSounds>();
    scope.Bind(std::make_unique<Services::Core::SilentWeaponSounds>()).As<Services::Core::IWeaponSounds>();
    // The back end is made first so the service can hold it, but bound in its own place in the order.
    auto backend = std::make_unique<Services::Analytics::AppMetricaRealization>(_settings.AnalyticsFile);
    auto analytics = std::make_unique<Services::Analytics::AnalyticsService>(*backend);
    scope.Bind(std::move(analytics));
    scope.Bind(std::move(backend)).As<Services::Analytics::IAnalyticsRealization>();
    scope.Bind(std::make_unique<Services::Core::LevelResultRecord>())
        .As<Services::Core::IMetaLoader>()
        .As<Services::Core::IRewardWallet>();
    scope.Bind(std::make_unique<Models::LevelRuntimeModel>());
    scope.BindExisting(*_settings.LevelsData);
}

} // namespace Installers
