/*
 * Keeps an owned companion's type and grade and shows both pictures with the offer card's helpers,
 * so an empty picture name or a grade without an icon hides its image.
 */
#include "ui/level/PickCompanionPopupMiniItem.h"

#include "core/progression/PlayerCompanionPickModel.h"
#include "engine/ui/Image.h"
#include "ui/level/PickCompanionPopupItem.h"

namespace UI::Popups::Core {

void PickCompanionPopupMiniItem::SetData(const Models::OwnCompanionModel& companion) {
    _companionType = companion.CompanionType;
    _grade = companion.Grade;
    ShowPicture(_views.Icon, PicturePath(_views.PicturesDir, companion.Icon));
    ShowPicture(_views.Grade, GradePicture(_views.GradeIcons, _views.PicturesDir, companion.Grade));
}

void PickCompanionPopupMiniItem::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    // Points a copy at its own images, so SetData does not draw into the template's.
    _views.Icon = map.Map(_views.Icon);
    _views.Grade = map.Map(_views.Grade);
}

} // namespace UI::Popups::Core
