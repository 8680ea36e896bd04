#pragma once

#include <vector>

#include "ui/meta/MenuTalentsPage.h"

namespace container {
class Scope;
}

namespace Data {
class TalentsData;
}

namespace UI::Meta {
class EnergyPanel;
class HardCurrencyPanel;
class PlayButton;
class SelectLevelUI;
class SoftCurrencyPanel;
class TabsController;
} // namespace UI::Meta

namespace Tutorial::Meta {
class MetaTutorialReferencesHandler;
}

namespace Installers {

// The menu's scene objects and its configuration.
struct MetaInstallerSettings {
    std::vector<UI::Meta::SoftCurrencyPanel*> SoftPanels;
    std::vector<UI::Meta::HardCurrencyPanel*> HardPanels;
    std::vector<UI::Meta::EnergyPanel*> EnergyPanels;
    UI::Meta::TabsController* TabsController = nullptr;
    UI::Meta::SelectLevelUI* SelectLevelUI = nullptr;
    UI::Meta::PlayButton* PlayButton = nullptr;
    Tutorial::Meta::MetaTutorialReferencesHandler* TutorialReferencesHandler = nullptr;
    Data::TalentsData* TalentsData = nullptr;
    // The talent page and its roll.
    UI::Meta::MenuTalentsPage TalentsPage;
};

// Binds the menu scope: its save service first, then the levels, energy, tab locks, talents and the
// tutorial, then the scene's interface objects, each given its services.
class MetaInstaller {
public:
    // std::invalid_argument when an object the menu cannot do without is missing.
    explicit MetaInstaller(const MetaInstallerSettings& settings);
    void InstallBindings(container::Scope& scope) const;

private:
    // The cards are made here, so it runs before the menu scope initialises.
    void ConstructTalentsPage(container::Scope& scope) const;

    MetaInstallerSettings _settings;
};

} // namespace Installers
