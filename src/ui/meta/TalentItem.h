#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/StatType.h"
#include "data/TalentsData.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace UI::Meta {

// One talent card: its picture, title, level and the bonus it gives. Copied from a template, one per
// talent on the talent page and one per card of the roll.
class TalentItem : public engine::Behaviour {
public:
    // The card's widgets, all inside it; any may be null.
    struct Views {
        engine::Text* LevelText = nullptr;
        engine::Text* TitleText = nullptr;
        engine::Text* ValueText = nullptr;
        // Shown from level 1 on.
        engine::GameObject* Unlocked = nullptr;
        // Shown at level 0.
        engine::GameObject* Locked = nullptr;
        engine::Image* Icon = nullptr;
        engine::Image* Back = nullptr;
    };

    // Set while building the template.
    void SetViews(const Views& views) { _views = views; }
    const Views& GetViews() const { return _views; }
    // The folder the talent table's picture names are read in; a name gets the ".svg" extension.
    void SetPicturesDir(std::filesystem::path folder) { _picturesDir = std::move(folder); }

    void Init(const Data::TalentsData::Item& data);
    void UpdateLevel(int32_t level, float value);

    Data::StatType Stat() const { return _stat; }
    int32_t Level() const { return _level; }

    // The bonus as a card shows it: "+5%" for a percentage, "+2.5" otherwise. A percentage of a base value
    // from 1 up is a factor (1.05 is +5%), of a base value below 1 a share (0.05 is +5%); it is rounded
    // to the nearest whole percent, halves to the even one.
    static std::string FormatValue(float value, bool isPercent, bool baseValueStatsWithZero);
    // The picture file of a name from the talent table.
    static std::filesystem::path PictureFile(const std::filesystem::path& folder, const std::string& name);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    Views _views;
    std::filesystem::path _picturesDir;
    Data::StatType _stat = Data::StatType::MaxHealth;
    int32_t _level = 0;
    bool _isPercent = false;
    bool _baseValueStatsWithZero = false;
};

} // namespace UI::Meta
