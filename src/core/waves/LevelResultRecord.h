#pragma once

#include "core/waves/IMetaLoader.h"

namespace Services::Core {

// Stands in for the scene flow until it exists: counts the level's requests for the menu, for the run's
// report and for tests. Application scope, so it outlives the level.
class LevelResultRecord : public IMetaLoader {
public:
    // Logs the request; there is no menu to go to yet, so the level stays loaded.
    void LoadMeta() override;

    int MetaLoadsRequested() const { return _metaLoadsRequested; }

private:
    int _metaLoadsRequested = 0;
};

} // namespace Services::Core
