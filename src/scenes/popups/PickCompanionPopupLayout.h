#pragma once

#include <filesystem>

namespace Data {
class GradeIconsData;
class TalentsData;
} // namespace Data

namespace engine {
class Transform;
}

namespace UI::Popups::Core {
class PickCompanionPopup;
}

namespace Scenes {

class UiBuilder;

// Where the pick's pictures come from, and the table that names the cards' stats; both tables must
// outlive the popup.
struct PickCompanionPictures {
    std::filesystem::path Dir;
    const Data::GradeIconsData* GradeIcons = nullptr;
    const Data::TalentsData* Talents = nullptr;
};

// The companion pick, hidden: a tall panel with three offer cards stacked under the title and the
// squad's strip in its lower tone; sideways, the cards stand in a column beside the title and the strip.
UI::Popups::Core::PickCompanionPopup& BuildPickCompanionPopup(UiBuilder& ui, engine::Transform& parent,
                                                              const PickCompanionPictures& pictures);

} // namespace Scenes
