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
    friend class ObjectContainer;
    friend class Scene;

    // Its place in its container's list of behaviours to update; a copy starts outside any list.
    struct UpdateSlot {
        UpdateSlot() = default;
        UpdateSlot(const UpdateSlot&) noexcept {}
        UpdateSlot& operator=(const UpdateSlot&) noexcept { return *this; }
        int Index = -1;
    };

    bool _enabled = true;
    bool _started = false;
    UpdateSlot _updateSlot;
};

} // namespace engine
