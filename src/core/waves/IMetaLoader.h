#pragma once

namespace Services::Core {

// Leaves the level for the menu.
class IMetaLoader {
public:
    virtual ~IMetaLoader() = default;
    // Starts leaving; returns at once.
    virtual void LoadMeta() = 0;

protected:
    IMetaLoader() = default;
    IMetaLoader(const IMetaLoader&) = default;
    IMetaLoader& operator=(const IMetaLoader&) = default;
};

} // namespace Services::Core
