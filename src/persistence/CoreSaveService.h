#pragma once

#include <string>
#include <utility>
#include <vector>

#include "persistence/BaseSaveService.h"

namespace Persistence {

// The level scope's file. The password comes from the configuration.
class CoreSaveService final : public BaseSaveService<ICoreSavable> {
public:
    CoreSaveService(const std::vector<ICoreSavable*>& savables, std::string kek)
        : BaseSaveService(savables, std::move(kek), std::string(CORE_SAVE_NAME)) {}
};

} // namespace Persistence
