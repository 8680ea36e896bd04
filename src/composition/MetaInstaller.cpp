/*
 * Makes the menu's services, connects them to the scene objects and binds both into the menu
 * scope. InstallBindings first creates the services under local ownership, then passes references
 * to the scene objects, and last moves ownership to the scope. Those references survive the move
 * because only the pointers change hands, not the objects. Currencies, the talent and level
 * models, analytics, scene loading and the configuration are resolved, not made, so the scope must
 * already reach the bindings ProjectInstaller adds.
 */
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
#include "meta/Currencies.h"
#include "meta/EnergyService.h"
#include "meta/LevelsService.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "meta/TalentsService.h"
#include "persistence/MetaSaveService.h"
#include "services/analytics/AnalyticsService.h"
#include "services/audio/AudioService.h"
#include "ui/meta/CurrencyPanel.h"
#include "ui/meta/EnergyPanel.h"
#include "ui/meta/LockTabsService.h"
#include "ui/meta/MetaTutorialReferencesHandler.h"
#include "ui/meta/MetaTutorialService.h"
#include "ui/meta/PlayButton.h"
#include "ui/meta/RollTalentsView.h"
#include "ui/meta/SelectLevelUI.h"
#include "ui/meta/TabsController.h"
#include "ui/meta/TalentsScreen.h"

namespace Installers {

// Covers the single objects that are later dereferenced without a test. The three panel lists are
// not checked: an empty one just gives loops that do nothing, but an entry in a list must not be
// null.
MetaInstaller::MetaInstaller(const MetaInstallerSettings& settings) : _settings(settings) {
    if (_settings.TalentsData == nullptr || _settings.TabsController == nullptr ||
        _settings.SelectLevelUI == nullptr || _settings.PlayButton == nullptr ||
        _settings.TutorialReferencesHandler == nullptr || _settings.TalentsPage.Screen == nullptr ||
        _settings.TalentsPage.RollView == nullptr) {
        throw std::invalid_argument("the menu installer needs the talent table, the tabs, the level picker, "
                                    "the play button, the tutorial's references and the talent page with "
                                    "its roll");
    }
}

// Audio is looked up with TryResolve where the others use Resolve, and the result goes to the roll
// view without a check here.
void MetaInstaller::ConstructTalentsPage(container::Scope& scope) const {
    const UI::Meta::MenuTalentsPage& page = _settings.TalentsPage;
    auto& talentsModel = scope.Resolve<Models::TalentsModel>();
    page.Screen->Construct(talentsModel, *_settings.TalentsData, scope.Resolve<Data::Currencies>(),
                           _settings.TabsController);
    page.RollView->Construct(*_settings.TalentsData, talentsModel,
                             scope.TryResolve<Services::AudioService>());
}

// The savables are made before the save service, which holds their list, and bound in their own places.
// The scene's objects are given their services before the scope starts, so the services' first events
// (the level selection, the tab locks, the talents mark) reach them.
void MetaInstaller::InstallBindings(container::Scope& scope) const {
    auto& currencies = scope.Resolve<Data::Currencies>();
    auto& talentsModel = scope.Resolve<Models::TalentsModel>();
    auto& levelRuntime = scope.Resolve<Models::LevelRuntimeModel>();
    auto& analytics = scope.Resolve<Services::Analytics::AnalyticsService>();
    auto& sceneLoad = scope.Resolve<Services::Meta::SceneLoadService>();
    UI::Meta::TabsController& tabs = *_settings.TabsController;

    auto levels =
        std::make_unique<Services::Meta::LevelsService>(scope.Resolve<Data::LevelsData>(), levelRuntime);
    auto energy = std::make_unique<Services::Meta::EnergyService>(currencies);
    auto lockTabs = std::make_unique<UI::Meta::LockTabsService>(tabs);
    const UI::Meta::MenuTalentsPage& page = _settings.TalentsPage;
    // UpgradeClicked is a member of the screen, so it can be passed on here although the screen's
    // own Construct runs only later, in ConstructTalentsPage.
    auto talents = std::make_unique<Services::Meta::TalentsService>(
        talentsModel, *_settings.TalentsData, currencies, page.Screen->UpgradeClicked, *page.RollView,
        analytics, tabs, scope.Lifetime());
    auto tutorial = std::make_unique<Tutorial::Meta::MetaTutorialService>(
        *_settings.TutorialReferencesHandler, analytics);
    // The list holds raw pointers, so the four services must stay alive for as long as the save
    // service uses them. The tab locks are not in it and so are not saved through this service.
    auto save = std::make_unique<Persistence::MetaSaveService>(
        std::vector<Persistence::IMetaSavable*>{levels.get(), energy.get(), talents.get(), tutorial.get()},
        scope.Resolve<Data::ApplicationConfig>().SavePasswords.Meta);
    // Refers to the service itself and not to the local pointer, so the trigger's callback can
    // still use it after this function has returned and the scope owns the service.
    Persistence::MetaSaveService& saveService = *save;

    // The tab locks and the talents service were already given this controller above; the talent
    // page receives it below, after this call.
    tabs.Construct();
    _settings.SelectLevelUI->Construct(*levels, levelRuntime, scope.Lifetime());
    _settings.PlayButton->Construct(currencies, sceneLoad);
    ConstructTalentsPage(scope);
    for (UI::Meta::SoftCurrencyPanel* panel : _settings.SoftPanels) {
        panel->Construct(currencies);
    }
    for (UI::Meta::HardCurrencyPanel* panel : _settings.HardPanels) {
        panel->Construct(currencies);
    }
    // These panels need the energy service as well as the currencies, so this loop has to run
    // before the service is moved into the scope and the local pointer becomes null.
    for (UI::Meta::EnergyPanel* panel : _settings.EnergyPanels) {
        panel->Construct(*energy, currencies);
    }

    // From here on each Bind empties its local pointer, so whatever is read through one must come
    // before it.
    scope.Bind(std::move(save));
    // Neither a second callback nor a role is passed, unlike for the application's triggers, so
    // the defaults of SaveTriggers apply.
    auto triggers = std::make_unique<SaveTriggers>(scope.Resolve<engine::Application>(), "menu",
                                                   [&saveService] { saveService.SaveGame(); });
    // The refill clock moves with every energy change; the talents' copy and the finished count are
    // the menu file's own.
    triggers->SaveOnChange(currencies.EnergyChanged);
    triggers->SaveOnChange(talentsModel.TalentChanged);
    // Read through the local pointer, so this line has to stay above the binding of the levels.
    triggers->SaveOnChange(levels->FinishedLevelsCountChanged);
    scope.Bind(std::move(triggers));
    scope.Bind(std::move(levels));
    scope.Bind(std::move(energy));
    scope.Bind(std::move(lockTabs));
    scope.Bind(std::move(talents));
    scope.Bind(std::move(tutorial));
    // Each panel gets a binding of its own, so a list of two adds two bindings of the same class.
    for (UI::Meta::SoftCurrencyPanel* panel : _settings.SoftPanels) {
        scope.BindExisting(*panel);
    }
    for (UI::Meta::HardCurrencyPanel* panel : _settings.HardPanels) {
        scope.BindExisting(*panel);
    }
    for (UI::Meta::EnergyPanel* panel : _settings.EnergyPanels) {
        scope.BindExisting(*panel);
    }
    scope.BindExisting(tabs);
    scope.BindExisting(*_settings.SelectLevelUI);
    scope.BindExisting(*_settings.PlayButton);
    scope.BindExisting(*_settings.TalentsData);
    scope.BindExisting(*page.Screen);
    // Also bound under its interface, while the talents service above was handed the same view
    // directly.
    scope.BindExisting(*page.RollView).As<Services::Meta::IRollTalentsView>();
    scope.BindExisting(*_settings.TutorialReferencesHandler);
}

} // namespace Installers
