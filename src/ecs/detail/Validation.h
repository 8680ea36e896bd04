#pragma once

namespace ecs::detail {

// Whole-structure checks and per-call precondition checks are compiled in only for GAME_VALIDATE builds.
#ifdef GAME_VALIDATE
inline constexpr bool VALIDATE = true;
#else
inline constexpr bool VALIDATE = false;
#endif

} // namespace ecs::detail
