#include "engine/storage/WriteHook.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void AfterCompletedWrite() {
#ifdef __EMSCRIPTEN__
    // The page coalesces flushes that arrive while one is under way (web/page.js).
    EM_ASM({ if (Module.gameFlushSaves) Module.gameFlushSaves(); });
#endif
}

} // namespace engine
