#pragma once

namespace engine {
class Button;
}

namespace UI::Meta {

class RollTalentsView;
class TalentsScreen;

// What the talent page is made of, for the composition and the menu tutorial.
struct MenuTalentsPage {
    TalentsScreen* Screen = nullptr;
    RollTalentsView* RollView = nullptr;
    engine::Button* UpgradeButton = nullptr;
    engine::Button* ApplyButton = nullptr;
    engine::Button* CloseButton = nullptr;
};

} // namespace UI::Meta
