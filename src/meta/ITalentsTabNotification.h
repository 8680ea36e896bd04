#pragma once

namespace Services::Meta {

// The mark on the menu's Talents tab that tells the player a purchase is affordable.
class ITalentsTabNotification {
public:
    virtual ~ITalentsTabNotification() = default;
    virtual void SetTalentsNotification(bool active) = 0;
};

} // namespace Services::Meta
