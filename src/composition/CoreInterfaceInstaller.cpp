#include "composition/CoreInterfaceInstaller.h"

#include <stdexcept>

#include "container/Scope.h"
#include "core/movement/JoystickInputHandler.h"
#include "core/world/PlayerRuntimeDataModel.h"

namespace Installers {

CoreInterfaceInstaller::CoreInterfaceInstaller(const CoreInterfaceInstallerSettings& settings)
    : _settings(settings) {
    if (settings.JoystickHandler == nullptr || settings.Joystick == nullptr) {
        throw std::invalid_argument("the level interface installer needs the joystick and its handler");
    }
}

void CoreInterfaceInstaller::InstallBindings(container::Scope& scope) const {
    _settings.JoystickHandler->Construct(*_settings.Joystick,
                                         scope.Resolve<Models::PlayerRuntimeDataModel>());
    scope.BindExisting(*_settings.JoystickHandler);
}

} // namespace Installers
