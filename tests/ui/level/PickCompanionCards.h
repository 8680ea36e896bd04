#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/progression/PlayerCompanionPickModel.h"
#include "data/ConfigLoader.h"
#include "data/GradeIconsData.h"
#include "data/TalentsData.h"
#include "data/UnitPreset.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LevelFixture.h"
#include "ui/level/PickCompanionPopupItem.h"
#include "ui/level/PickCompanionPopupMiniItem.h"

namespace Tests::Popups {

// The folder the cards' pictures are read from.
inline const std::filesystem::path PICTURES_DIR = "pictures";

// One picture per grade, "grades/grade1" first, as the game's table names them.
inline const Data::GradeIconsData& GradeIcons() {
    static const Data::GradeIconsData icons({"grades/grade1", "grades/grade2", "grades/grade3",
                                             "grades/grade4", "grades/grade5", "grades/grade6"});
    return icons;
}

inline std::filesystem::path GradePicture(int grade) {
    return PICTURES_DIR / ("grades/grade" + std::to_string(grade) + ".svg");
}

// The game's own talent table, whose items name the cards' stat lines.
inline const Data::TalentsData& ShippedTalents() {
    static const Data::TalentsData talents = Data::ConfigLoader::LoadTalents(
        Tests::Support::LevelFixture::AssetsDir() / "config" / std::string(Data::ConfigLoader::TALENTS_FILE));
    return talents;
}

// A preset of a companion grade with the given stats.
inline Data::UnitPreset CompanionPreset(const std::string& id, std::vector<Data::Stat> stats = {}) {
    Data::UnitPreset preset;
    preset.Id = id;
    preset.Name = id + " name";
    preset.Description = id + " description";
    preset.Icon = id + " icon";
    preset.Stats = std::move(stats);
    return preset;
}

inline Models::PickedCompanionModel Offer(Data::CompanionType type, int currentGrade,
                                          const Data::UnitPreset* current, const Data::UnitPreset* next) {
    return {type, current, next, currentGrade};
}

// A card of plain widgets under `parent`: each view the item fills, a stat line template and a button.
// Stat lines are named after `talents`, the game's table unless a test gives another.
inline UI::Popups::Core::PickCompanionPopupItem&
AddCard(engine::GameObject& parent, const std::string& name,
        const Data::TalentsData* talents = &ShippedTalents()) {
    engine::GameObject& card = parent.CreateChild(name);
    card.AddComponent<engine::RectTransform>();
    auto text = [&card](const std::string& child) -> engine::Text* {
        return &card.CreateChild(child).AddComponent<engine::Text>();
    };
    UI::Popups::Core::PickCompanionPopupItem::Views views;
    views.PickCompanion = &card.CreateChild("Pick").AddComponent<engine::Button>();
    views.Icon = &card.CreateChild("Icon").AddComponent<engine::Image>();
    views.Hue = {&card.CreateChild("Accent").AddComponent<engine::Image>()};
    views.Name = text("Name");
    views.Description = text("Description");
    views.LevelText = text("Level");
    views.LevelIcon = &card.CreateChild("LevelIcon").AddComponent<engine::Image>();
    views.LevelTrim = {&card.CreateChild("Trim").AddComponent<engine::Image>()};
    views.GradeIcons = &GradeIcons();
    views.PicturesDir = PICTURES_DIR;
    views.NewMark = &card.CreateChild("NewMark");
    views.LevelMark = &card.CreateChild("LevelMark");
    views.TalentsData = talents;
    engine::GameObject& line = card.CreateChild("StatLine");
    line.AddComponent<engine::RectTransform>().SetAnchoredPosition({-10.0f, -20.0f});
    views.StatTemplate = &line.AddComponent<engine::Text>();
    line.SetActive(false);
    views.StatsRoot = &card.GetTransform();
    views.StatLineStep = {0.0f, -40.0f};
    views.StatColumns = 2;
    views.StatColumnStep = {200.0f, 0.0f};
    auto& item = card.AddComponent<UI::Popups::Core::PickCompanionPopupItem>();
    item.SetViews(views);
    return item;
}

// An inactive template of an owned companion's item under `parent`.
inline UI::Popups::Core::PickCompanionPopupMiniItem& AddMiniTemplate(engine::GameObject& parent) {
    engine::GameObject& mini = parent.CreateChild("MiniCompanion");
    mini.AddComponent<engine::RectTransform>().SetAnchoredPosition({0.0f, -30.0f});
    UI::Popups::Core::PickCompanionPopupMiniItem::Views views;
    views.Icon = &mini.CreateChild("Icon").AddComponent<engine::Image>();
    views.Grade = &mini.CreateChild("Grade").AddComponent<engine::Image>();
    views.GradeIcons = &GradeIcons();
    views.PicturesDir = PICTURES_DIR;
    auto& item = mini.AddComponent<UI::Popups::Core::PickCompanionPopupMiniItem>();
    item.SetViews(views);
    mini.SetActive(false);
    return item;
}

} // namespace Tests::Popups
