/*
 * Answers a menu request by counting it and logging a line, without changing scenes.
 */
#include "core/waves/LevelResultRecord.h"

#include <string>

#include "engine/core/Log.h"

namespace Services::Core {

void LevelResultRecord::LoadMeta() {
    ++_metaLoadsRequested;
    engine::Log::Info("menu requested; there is no menu yet, the level stays");
}

} // namespace Services::Core
