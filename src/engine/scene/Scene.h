#pragma once

#include "engine/scene/ObjectContainer.h"

namespace engine {

// A loaded scene. It becomes live once its builder has finished: from then on its objects' hooks run.
class Scene : public ObjectContainer {
public:
    explicit Scene(std::string name) : ObjectContainer(std::move(name)) {}

    bool IsLive() const override { return _live; }
    // Runs Awake / OnEnable for everything built so far and turns hooks on.
    void GoLive();
    // Start and Update of every enabled behaviour on an active object, in the order of their objects (as
    // made) and components.
    void UpdateBehaviours();

private:
    bool _live = false;
};

} // namespace engine
