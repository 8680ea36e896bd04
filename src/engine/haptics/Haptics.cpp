/*
 * Forwards pulses to the single backend it owns, gated by a global flag that survives a change of
 * backend.
 */
#include "engine/haptics/Haptics.h"

#include "engine/haptics/ControllerRumbleHaptics.h"

namespace engine {
namespace {

std::unique_ptr<IHapticsBackend> g_backend;
bool g_enabled = true;

} // namespace

void Haptics::Init() {
    SetBackend(std::make_unique<ControllerRumbleHaptics>());
}

void Haptics::SetBackend(std::unique_ptr<IHapticsBackend> backend) {
    g_backend = std::move(backend);
}

void Haptics::Shutdown() {
    g_backend.reset();
    g_enabled = true;
}

bool Haptics::IsSupported() {
    return g_backend != nullptr && g_backend->IsSupported();
}

void Haptics::SetEnabled(bool enabled) {
    g_enabled = enabled;
}

bool Haptics::IsEnabled() {
    return g_enabled;
}

void Haptics::PulseMedium() {
    // The flag comes first, so a disabled pulse never reaches the backend; the support query also
    // lets it refresh its device.
    if (g_enabled && IsSupported()) {
        g_backend->PulseMedium();
    }
}

} // namespace engine
