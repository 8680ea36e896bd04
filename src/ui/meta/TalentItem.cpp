/*
 * Fills one talent card and turns its bonus into text. Init takes the fixed part from the talent
 * table and keeps the two flags that UpdateLevel later hands to FormatValue, so it must run first.
 * Widgets are written through helpers or checks that skip null ones.
 */
#include "ui/meta/TalentItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "utils/FloatText.h"

namespace UI::Meta {
namespace {

constexpr float PERCENT = 100.0f;

// Halves go to the even neighbour, whatever the floating-point environment says.
double RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5) {
        return floor + 1.0;
    }
    if (rest < 0.5) {
        return floor;
    }
    // Only an exact half gets here: 2.5 has floor 2, even, and stays 2; 3.5 has floor 3 and
    // becomes 4; -2.5 has floor -3 and becomes -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::string WholeNumber(double value) {
    if (std::isnan(value)) {
        return "0";
    }
    // Far beyond any bonus the table allows; keeps the conversion defined.
    constexpr double LIMIT = 1.0e15;
    // Infinities are clamped to the limit too; only NaN needs its own branch above.
    return std::to_string(static_cast<long long>(std::clamp(value, -LIMIT, LIMIT)));
}

// The shortest text that reads back as the same float, with a point whatever the locale.
std::string ShortestFloat(float value) {
    return Utils::ShortestFloat(value);
}

// A bonus reads "+5"; a number that came out negative keeps its own sign instead.
std::string Signed(std::string number) {
    return number.starts_with('-') ? number : "+" + number;
}

void SetText(engine::Text* text, std::string value) {
    if (text != nullptr) {
        text->SetText(std::move(value));
    }
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

} // namespace

void TalentItem::Init(const Data::TalentsData::Item& data) {
    _stat = data.Stat;
    // Decided by the table's base value, not the current one, so a share that grows past 1 with
    // levels is still read as a share.
    _baseValueStatsWithZero = data.BaseValue < 1.0f;
    if (_views.Icon != nullptr) {
        _views.Icon->SetSprite(PictureFile(_picturesDir, data.Icon));
    }
    if (_views.Back != nullptr) {
        _views.Back->SetSprite(PictureFile(_picturesDir, data.Background));
    }
    SetText(_views.TitleText, data.Title);
    _isPercent = data.IsPercent;
}

void TalentItem::UpdateLevel(int32_t level, float value) {
    _level = level;
    SetText(_views.LevelText, std::to_string(level));
    SetActive(_views.Unlocked, level > 0);
    // A level below zero counts as locked as well, so exactly one of the two marks is on.
    SetActive(_views.Locked, level <= 0);
    SetText(_views.ValueText, FormatValue(value, _isPercent, _baseValueStatsWithZero));
}

std::string TalentItem::FormatValue(float value, bool isPercent, bool baseValueStatsWithZero) {
    if (!isPercent) {
        return Signed(ShortestFloat(value));
    }
    // A factor of 0.9 gives 90 - 100 = -10, shown as "-10%". A share of -0.004 gives -0.4, which
    // rounds to zero and reads "+0%".
    float percent = value * PERCENT;
    if (!baseValueStatsWithZero) {
        percent -= PERCENT;
    }
    return Signed(WholeNumber(RoundHalfToEven(static_cast<double>(percent)))) + "%";
}

std::filesystem::path TalentItem::PictureFile(const std::filesystem::path& folder, const std::string& name) {
    // Without the empty check a missing name would point at a file called ".svg".
    return name.empty() ? std::filesystem::path() : folder / (name + ".svg");
}

void TalentItem::RemapReferences(const engine::CloneMap& map) {
    // A copied card must point at its own widgets, not the template's. A pointer added to Views
    // needs a line here too.
    engine::Behaviour::RemapReferences(map);
    _views.LevelText = map.Map(_views.LevelText);
    _views.TitleText = map.Map(_views.TitleText);
    _views.ValueText = map.Map(_views.ValueText);
    _views.Unlocked = map.Map(_views.Unlocked);
    _views.Locked = map.Map(_views.Locked);
    _views.Icon = map.Map(_views.Icon);
    _views.Back = map.Map(_views.Back);
}

} // namespace UI::Meta
