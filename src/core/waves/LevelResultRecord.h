#pragma once

#include <cstdint>

#include "core/waves/IMetaLoader.h"
#include "core/waves/IRewardWallet.h"

namespace Services::Core {

// Stands in for the wallet and the scene flow until they exist: remembers what a level's end asked
// for, for the run's report and for tests. Application scope, so it outlives the level.
class LevelResultRecord : public IRewardWallet, public IMetaLoader {
public:
    void AddSoft(uint64_t amount) override;
    // Logs the request; there is no menu to go to yet, so the level stays loaded.
    void LoadMeta() override;

    // Soft currency credited during the run.
    uint64_t SoftCredited() const { return _softCredited; }
    int MetaLoadsRequested() const { return _metaLoadsRequested; }

private:
    uint64_t _softCredited = 0;
    int _metaLoadsRequested = 0;
};

} // namespace Services::Core
