#pragma once

#include <filesystem>

namespace Scenes {

inline constexpr const char* SANDBOX_SCENE = "Sandbox";

// An engine playground: a capsule steered by the joystick over the navigation mesh, a following
// camera, a crowd that walks at the capsule and pushes around it, particle bursts and a button.
void RegisterSandboxScene(const std::filesystem::path& assetsDir);

} // namespace Scenes
