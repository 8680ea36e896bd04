#pragma once

#include <string>
#include <utility>
#include <vector>

#include "persistence/BaseSaveService.h"

namespace Persistence {

// The menu scope's file. The password comes from the configuration.
class MetaSaveService final : public BaseSaveService<IMetaSavable> {
public:
    MetaSaveService(const std::vector<IMetaSavable*>& savables, std::string kek)
        : BaseSaveService(savables, std::move(kek), std::string(META_SAVE_NAME)) {}
};

} // namespace Persistence
