#pragma once

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "ui/meta/TabType.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace UI::Meta {

// One tab button of the menu's bottom row. Its open state (the page it shows) is visible only while it
// is the open tab; a locked tab shows its lock mark and ignores taps.
class TabItem : public engine::Behaviour {
public:
    // Qualified: the tab's own TabType() hides the plain name in here.
    using Type = ::UI::Meta::TabType;

    // What the scene gives the tab. Button is required; the others may be null.
    struct Fields {
        Type TabType = Type::Play;
        engine::Color ActiveColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color InactiveColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Button* Button = nullptr;
        engine::GameObject* OpenState = nullptr;
        engine::GameObject* LockMark = nullptr;
        engine::GameObject* Notification = nullptr;
    };

    engine::Event<TabItem&> Clicked;

    // Takes the scene's fields and listens to the button. std::invalid_argument without a button or for a
    // type outside the enumeration; std::logic_error when set up twice.
    void Setup(const Fields& fields);

    bool IsLocked() const;
    Type TabType() const { return _fields.TabType; }
    engine::Button* GetButton() const { return _fields.Button; }
    void SetActive(bool active);
    void SetLock(bool isLock);
    void SetNotification(bool active);

protected:
    void OnDestroy() override;

private:
    Fields _fields;
    engine::Event<>::Token _click = 0;
};

// Throws std::out_of_range naming `parameter` for a value outside the enumeration.
void RequireTabType(TabItem::Type type, const char* parameter);

} // namespace UI::Meta
