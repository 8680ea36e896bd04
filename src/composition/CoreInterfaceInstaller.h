#pragma once

namespace container {
class Scope;
}

namespace engine {
class Joystick;
}

namespace UI::Core {
class JoystickInputHandler;
}

namespace Installers {

// The level interface's objects placed in the scene.
struct CoreInterfaceInstallerSettings {
    UI::Core::JoystickInputHandler* JoystickHandler = nullptr;
    engine::Joystick* Joystick = nullptr;
};

// Binds the level interface into the level scope, after the level itself.
class CoreInterfaceInstaller {
public:
    explicit CoreInterfaceInstaller(const CoreInterfaceInstallerSettings& settings);
    void InstallBindings(container::Scope& scope) const;

private:
    CoreInterfaceInstallerSettings _settings;
};

} // namespace Installers
