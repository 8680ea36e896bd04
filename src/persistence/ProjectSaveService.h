#pragma once

#include <string>
#include <utility>
#include <vector>

#include "persistence/BaseSaveService.h"

namespace Persistence {

// The application scope's file. The password comes from the configuration.
class ProjectSaveService final : public BaseSaveService<IProjectSavable> {
public:
    ProjectSaveService(const std::vector<IProjectSavable*>& savables, std::string kek)
        : BaseSaveService(savables, std::move(kek), std::string(PROJECT_SAVE_NAME)) {}
};

} // namespace Persistence
