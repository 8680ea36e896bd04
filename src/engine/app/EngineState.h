#pragma once

#include <cstdint>

namespace engine {

// The seed the shared generator starts with in a fresh process.
inline constexpr uint32_t DEFAULT_RANDOM_SEED = 12345u;

// Puts every process-wide facility back to the state of a fresh run: the scenes and their builders,
// tweens, waiting routines, the interface's pressed widgets, input, physics, the navigation mesh, the
// screen size, the clocks (the wall clock back to the real one), a recorded stop signal, and the shared
// generator seeded with `seed`. The backends (renderer, audio, haptics, storage) are EngineHost's: it
// opens them and closes them again. Call it before a run starts and after it ends, never inside a frame.
void ResetEngineState(uint32_t seed = DEFAULT_RANDOM_SEED);

} // namespace engine
