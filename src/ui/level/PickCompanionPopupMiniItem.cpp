#include "ui/level/PickCompanionPopupMiniItem.h"

#include <string>

#include "core/progression/PlayerCompanionPickModel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/level/PickCompanionPopupItem.h"

namespace UI::Popups::Core {

void PickCompanionPopupMiniItem::SetData(const Models::OwnCompanionModel& companion) {
    _companionType = companion.CompanionType;
    _grade = companion.Grade;
    const CompanionLook& look = LookOf(companion.CompanionType);
    for (engine::Image* piece : _views.Icon) {
        piece->SetColor(look.Hue);
    }
    if (_views.Monogram != nullptr) {
        _views.Monogram->SetText(look.Monogram);
    }
    const engine::Color gradeColor = GradeColor(companion.Grade);
    for (engine::Image* piece : _views.Grade) {
        piece->SetColor(gradeColor);
    }
    if (_views.GradeText != nullptr) {
        _views.GradeText->SetText(std::to_string(companion.Grade));
    }
}

void PickCompanionPopupMiniItem::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    for (engine::Image*& piece : _views.Icon) {
        piece = map.Map(piece);
    }
    _views.Monogram = map.Map(_views.Monogram);
    for (engine::Image*& piece : _views.Grade) {
        piece = map.Map(piece);
    }
    _views.GradeText = map.Map(_views.GradeText);
}

} // namespace UI::Popups::Core
