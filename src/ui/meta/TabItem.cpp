/*
 * Drives one tab's look and passes its button's clicks on through Clicked, with the tab itself as
 * the argument. Setup supplies the widgets once; before it, the setters and IsLocked do nothing or
 * report unlocked.
 */
#include "ui/meta/TabItem.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace UI::Meta {

void RequireTabType(TabItem::Type type, const char* parameter) {
    // Compared as integers, because a cast can put a number outside the enumerators into the type.
    // Heroes must stay the first enumerator and Shop the last.
    const int value = static_cast<int>(type);
    if (value < static_cast<int>(TabItem::Type::Heroes) || value > static_cast<int>(TabItem::Type::Shop)) {
        throw std::out_of_range(std::string(parameter) + ": no tab type " + std::to_string(value));
    }
}

void TabItem::Setup(const Fields& fields) {
    if (fields.Button == nullptr) {
        throw std::invalid_argument("the tab '" + GetGameObject().Name() + "' has no button");
    }
    // A stored button marks the tab as set up. All checks precede the assignment, so a Setup that
    // throws leaves the tab's fields as they were.
    if (_fields.Button != nullptr) {
        throw std::logic_error("the tab '" + GetGameObject().Name() + "' is set up twice");
    }
    RequireTabType(fields.TabType, "fields.TabType");
    _fields = fields;
    _click = _fields.Button->OnClick.Add([this] { Clicked.Invoke(*this); });
}

bool TabItem::IsLocked() const {
    // The lock has no field of its own: it is read from the button, so switching the button off by
    // other means also counts as locked.
    return _fields.Button != nullptr && !_fields.Button->Interactable();
}

// Switches the look between open and closed; the tab's own object stays on, so it can still be
// clicked.
void TabItem::SetActive(bool active) {
    if (engine::Image* image = _fields.Button == nullptr ? nullptr : _fields.Button->TargetGraphic()) {
        image->SetColor(active ? _fields.ActiveColor : _fields.InactiveColor);
    }
    if (_fields.OpenState != nullptr) {
        _fields.OpenState->SetActive(active);
    }
}

void TabItem::SetLock(bool isLock) {
    if (_fields.LockMark != nullptr) {
        _fields.LockMark->SetActive(isLock);
    }
    if (_fields.Button != nullptr) {
        _fields.Button->SetInteractable(!isLock);
    }
}

void TabItem::SetNotification(bool active) {
    if (_fields.Notification != nullptr) {
        _fields.Notification->SetActive(active);
    }
}

void TabItem::OnDestroy() {
    // _click holds a token only after Setup, which is also when the button is set.
    if (_fields.Button != nullptr) {
        _fields.Button->OnClick.Remove(_click);
    }
}

} // namespace UI::Meta
