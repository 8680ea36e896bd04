#pragma once

#include <filesystem>
#include <utility>

#include "data/CompanionType.h"
#include "engine/scene/Behaviour.h"

namespace Data {
class GradeIconsData;
}

namespace engine {
class Image;
} // namespace engine

namespace Models {
struct OwnCompanionModel;
}

namespace UI::Popups::Core {

// A companion the squad already has, in the pick popup's strip: its picture and its grade's picture.
// Copied from a template, one per companion.
class PickCompanionPopupMiniItem : public engine::Behaviour {
public:
    // The item's widgets, inside it, and where its pictures come from; any pointer may be null.
    struct Views {
        engine::Image* Icon = nullptr;
        engine::Image* Grade = nullptr;
        const Data::GradeIconsData* GradeIcons = nullptr;
        // The folder the configuration's picture names are relative to.
        std::filesystem::path PicturesDir;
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
