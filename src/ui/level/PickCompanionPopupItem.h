#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

#include "data/CompanionType.h"
#include "data/StatType.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace Data {
class GradeIconsData;
class TalentsData;
} // namespace Data

namespace Models {
struct PickedCompanionModel;
}

namespace UI::Popups::Core {

// The accent colour of a companion type in the interface, next to its picture.
struct CompanionLook {
    engine::Color Hue;
};

// The look of `type`; std::out_of_range for None or a value outside the enum.
const CompanionLook& LookOf(Data::CompanionType type);
// The trim colour of a grade, from grey at grade 1 to gold at the top grade; grades outside the range
// take the nearest end, so a bad grade never hides a card.
engine::Color GradeColor(int grade);
// The file of a picture named as in the configuration ("companions/knife") under `dir`; empty for an
// empty name.
std::filesystem::path PicturePath(const std::filesystem::path& dir, const std::string& name);
// Shows `file` on `image`, or hides the image when there is no file: a sprite-less image would draw a
// plain rectangle.
void ShowPicture(engine::Image* image, const std::filesystem::path& file);
// The grade's picture from `icons` under `dir`; empty without icons or for a grade they lack.
std::filesystem::path GradePicture(const Data::GradeIconsData* icons, const std::filesystem::path& dir,
                                   int grade);

// One card of the companion offer: what the pick gives (a new companion or one grade more), and the
// button that picks it.
class PickCompanionPopupItem : public engine::Behaviour {
public:
    static constexpr const char* MAX_LEVEL_TEXT = "lv. Max";
    static constexpr const char* LEVEL_FORMAT = "Level {0}";
    // {0} sign, {1} number, {2} percent sign, {3} the stat's title.
    static constexpr const char* STAT_LINE_FORMAT = "<color=#FFDC30>{0}{1}{2}</color> {3}";
    // Values closer than this are the same stat to the player.
    static constexpr float STAT_CHANGE_EPSILON = 0.01f;

    // The card's widgets, all inside the card; any pointer may be null and any list empty.
    struct Views {
        engine::Button* PickCompanion = nullptr;
        // The preset's picture, and the pieces tinted in the type's accent colour.
        engine::Image* Icon = nullptr;
        std::vector<engine::Image*> Hue;
        engine::Text* Name = nullptr;
        engine::Text* Description = nullptr;
        // Break the description into lines of at most this many characters (the text does not wrap).
        int DescriptionLineLength = 0;
        engine::Text* LevelText = nullptr;
        // The level icon: the picture of the grade the pick leads to, and a trim in that grade's colour.
        engine::Image* LevelIcon = nullptr;
        std::vector<engine::Image*> LevelTrim;
        // Where pictures come from: the grade pictures and the folder their names are relative to.
        const Data::GradeIconsData* GradeIcons = nullptr;
        std::filesystem::path PicturesDir;
        engine::GameObject* NewMark = nullptr;
        engine::GameObject* LevelMark = nullptr;
        // Titles of the stat lines: the first talent of each stat names it and says whether it is a
        // percentage. A changed stat that no talent names gets no line.
        const Data::TalentsData* TalentsData = nullptr;
        // An inactive text copied under StatsRoot for each changed stat; the first line sits where the
        // template does, the next ones StatLineStep further, in StatColumns columns StatColumnStep apart
        // that share the lines evenly (the first columns take one more when they do not divide).
        engine::Text* StatTemplate = nullptr;
        engine::Transform* StatsRoot = nullptr;
        glm::vec2 StatLineStep{0.0f, -40.0f};
        int StatColumns = 2;
        glm::vec2 StatColumnStep{240.0f, 0.0f};
    };

    // The card's type, raised when its button is clicked.
    engine::Event<Data::CompanionType> Clicked;

    PickCompanionPopupItem() = default;
    PickCompanionPopupItem(const PickCompanionPopupItem&) = delete;
    PickCompanionPopupItem& operator=(const PickCompanionPopupItem&) = delete;

    // Set while building the scene.
    void SetViews(Views views) { _views = std::move(views); }
    const Views& GetViews() const { return _views; }

    // Shows `model`; does nothing for null.
    void SetData(const Models::PickedCompanionModel* model);

    Data::CompanionType CompanionType() const { return _companionType; }
    // The stat lines of the shown upgrade, in the order the current grade first lists its stats.
    const std::vector<engine::Text*>& StatLines() const { return _statsGOs; }

protected:
    void OnDestroy() override;

private:
    struct StatDelta {
        Data::StatType Type;
        float Current;
        float Next;
    };

    void FillStatsDelta(const Models::PickedCompanionModel& model);
    void ShowStatLines();
    void ClearStatLines();
    void WireButton();

    Views _views;
    std::vector<StatDelta> _statsDelta;
    std::vector<engine::Text*> _statsGOs;
    Data::CompanionType _companionType = Data::CompanionType::None;
    engine::Button* _wiredButton = nullptr;
    engine::Event<>::Token _clickSubscription = 0;
};

} // namespace UI::Popups::Core
