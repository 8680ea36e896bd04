#pragma once

#include <utility>
#include <vector>

#include "data/CompanionType.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Models {
struct OwnCompanionModel;
}

namespace UI::Popups::Core {

// A companion the squad already has, in the pick popup's strip: its type's swatch and its grade.
// Copied from a template, one per companion.
class PickCompanionPopupMiniItem : public engine::Behaviour {
public:
    // The item's widgets, all inside it; any pointer may be null and any list empty.
    struct Views {
        std::vector<engine::Image*> Icon;
        engine::Text* Monogram = nullptr;
        // The grade: a badge in the grade's colour with its number.
        std::vector<engine::Image*> Grade;
        engine::Text* GradeText = nullptr;
    };

    // Set while building the template.
    void SetViews(Views views) { _views = std::move(views); }
    const Views& GetViews() const { return _views; }

    void SetData(const Models::OwnCompanionModel& companion);

    Data::CompanionType CompanionType() const { return _companionType; }
    int Grade() const { return _grade; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    Views _views;
    Data::CompanionType _companionType = Data::CompanionType::None;
    int _grade = 0;
};

} // namespace UI::Popups::Core
