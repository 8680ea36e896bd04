/*
 * Adds each reward to a running total and counts each menu request, writing one info line per call
 * and changing nothing else.
 */
#include "core/waves/LevelResultRecord.h"

#include <string>

#include "engine/core/Log.h"

namespace Services::Core {

void LevelResultRecord::AddSoft(uint64_t amount) {
    _softCredited += amount;
    engine::Log::Info("soft currency credited: " + std::to_string(amount));
}

void LevelResultRecord::LoadMeta() {
    ++_metaLoadsRequested;
    engine::Log::Info("menu requested; there is no menu yet, the level stays");
}

} // namespace Services::Core
