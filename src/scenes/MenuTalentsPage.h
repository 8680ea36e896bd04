#pragma once

#include <filesystem>

namespace engine {
class Button;
class RectTransform;
class Transform;
} // namespace engine

namespace Data {
class Currencies;
class TalentsData;
} // namespace Data

namespace Models {
class TalentsModel;
}

namespace Services {
class AudioService;
}

namespace UI::Meta {
class ITabsOpener;
class RollTalentsView;
class TalentsScreen;
} // namespace UI::Meta

namespace Scenes {

class UiBuilder;

// What the talent page is made of, for the composition and the menu tutorial.
struct MenuTalentsPage {
    UI::Meta::TalentsScreen* Screen = nullptr;
    UI::Meta::RollTalentsView* RollView = nullptr;
    engine::Button* UpgradeButton = nullptr;
    engine::Button* ApplyButton = nullptr;
    engine::Button* CloseButton = nullptr;
};

// The talent page under `page` (laid out for a page of the full canvas width and at least 1550 units
// tall: header, the cards by rarity, the upgrade button at the bottom) and the hidden roll view over the
// whole of `overlay`, which must draw above the page and the menu's tabs. Pictures are the SVG files of
// `uiDir`/talents and the talent table's picture names under `uiDir`.
MenuTalentsPage BuildMenuTalentsPage(UiBuilder& ui, engine::RectTransform& page, engine::Transform& overlay,
                                     const std::filesystem::path& uiDir);

// Hands the page and the roll their collaborators; the cards are made here, so call it before the menu
// scope initialises. `tabs` and `audio` may be null.
void ConstructMenuTalentsPage(const MenuTalentsPage& built, Models::TalentsModel& talentsModel,
                              const Data::TalentsData& talentsData, Data::Currencies& currencies,
                              UI::Meta::ITabsOpener* tabs, Services::AudioService* audio);

} // namespace Scenes
