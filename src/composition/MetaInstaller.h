#pragma once

#include "ui/meta/PlainMenu.h"

namespace container {
class Scope;
}

namespace engine {
class Text;
}

namespace Data {
class TalentsData;
}

namespace Installers {

// The menu's widgets and its configuration.
struct MetaInstallerSettings {
    UI::Meta::PlainMenuView View;
    // Where the talent drawn by a purchase is named.
    engine::Text* TalentResult = nullptr;
    Data::TalentsData* TalentsData = nullptr;
};

// Binds the menu scope: its save service first, then the levels, energy and talents, then the menu.
class MetaInstaller {
public:
    explicit MetaInstaller(const MetaInstallerSettings& settings);
    void InstallBindings(container::Scope& scope) const;

private:
    MetaInstallerSettings _settings;
};

} // namespace Installers
