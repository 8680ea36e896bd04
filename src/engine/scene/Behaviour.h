#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A component with per-frame hooks: Start once before its first Update, Update every frame while the
// behaviour is enabled and its object active in the hierarchy.
class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

protected:
    virtual void Start() {}
    virtual void Update() {}
    bool IsEnabledSelf() const override { return _enabled; }

private:
    friend class GameObject;
    friend class Scene;
    bool _enabled = true;
    bool _started = false;
};

} // namespace engine
