#include "composition/MetaInstaller.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "composition/SaveTriggers.h"
#include "container/Scope.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/ApplicationConfig.h"
#include "data/LevelsData.h"
#include "data/TalentsData.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "meta/Currencies.h"
#include "meta/EnergyService.h"
#include "meta/LevelsService.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "meta/TalentsService.h"
#include "persistence/MetaSaveService.h"
#include "services/analytics/AnalyticsService.h"
#include "ui/meta/InstantRollTalentsView.h"

namespace Installers {

MetaInstaller::MetaInstaller(const MetaInstallerSettings& settings) : _settings(settings) {
    if (_settings.TalentsData == nullptr || _settings.View.Talent == nullptr ||
        _settings.View.Play == nullptr) {
        throw std::invalid_argument(
            "the menu installer needs the talent table and the play and talent buttons");
    }
}

// The savables and the menu are made before the save service, which holds the savables' list, and bound
// in their own places.
void MetaInstaller::InstallBindings(container::Scope& scope) const {
    auto& currencies = scope.Resolve<Data::Currencies>();
    auto& talentsModel = scope.Resolve<Models::TalentsModel>();
    auto& levelRuntime = scope.Resolve<Models::LevelRuntimeModel>();
    auto levels =
        std::make_unique<Services::Meta::LevelsService>(scope.Resolve<Data::LevelsData>(), levelRuntime);
    auto energy = std::make_unique<Services::Meta::EnergyService>(currencies);
    auto menu = std::make_unique<UI::Meta::PlainMenu>(_settings.View, *levels, *energy, currencies,
                                                      talentsModel, levelRuntime,
                                                      scope.Resolve<Services::Meta::SceneLoadService>());
    auto roll =
        std::make_unique<UI::Meta::InstantRollTalentsView>(_settings.TalentResult, *_settings.TalentsData);
    auto talents = std::make_unique<Services::Meta::TalentsService>(
        talentsModel, *_settings.TalentsData, currencies, _settings.View.Talent->OnClick, *roll,
        scope.Resolve<Services::Analytics::AnalyticsService>(), *menu, scope.Lifetime());
    auto save = std::make_unique<Persistence::MetaSaveService>(
        std::vector<Persistence::IMetaSavable*>{levels.get(), energy.get(), talents.get()},
        scope.Resolve<Data::ApplicationConfig>().SavePasswords.Meta);
    Persistence::MetaSaveService& saveService = *save;

    scope.Bind(std::move(save));
    scope.Bind(std::make_unique<SaveTriggers>(scope.Resolve<engine::Application>(), "menu",
                                              [&saveService] { saveService.SaveGame(); }));
    scope.Bind(std::move(levels));
    scope.Bind(std::move(energy));
    scope.Bind(std::move(talents));
    scope.BindExisting(*_settings.TalentsData);
    scope.Bind(std::move(roll)).As<Services::Meta::IRollTalentsView>();
    scope.Bind(std::move(menu));
}

} // namespace Installers
