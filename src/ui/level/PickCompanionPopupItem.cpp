/*
 * Fills an offer card from a companion model and turns its button into a click that carries the
 * companion type. SetData drives the whole card: marks and grade look, then picture and texts,
 * then FillStatsDelta compares the two grade presets and ShowStatLines puts the titled changes in
 * place of the description. The same card can be filled again, since old stat lines are destroyed
 * first and the button is rewired only when it is a different one. The picture helpers turn
 * missing data into an empty path, which ShowPicture takes as a request to hide the image.
 */
#include "ui/level/PickCompanionPopupItem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/progression/PlayerCompanionPickModel.h"
#include "data/GradeIconsData.h"
#include "data/TalentsData.h"
#include "data/UnitPreset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utils/Conversions.h"

namespace UI::Popups::Core {
namespace {

using Data::CompanionType;
using Data::StatType;
using engine::Color;

// In CompanionType order, from Knife.
const std::array<CompanionLook, 6> COMPANION_LOOKS{{
    {Color::FromHex("#2BB5A0")},
    {Color::FromHex("#3D7BE0")},
    {Color::FromHex("#7F8F3A")},
    {Color::FromHex("#27C4E0")},
    {Color::FromHex("#8F5BE8")},
    {Color::FromHex("#43B649")},
}};

// Grade 1 first.
const std::array<Color, Models::MAX_COMPANION_GRADE> GRADE_COLORS{{
    Color::FromHex("#A3ABBD"),
    Color::FromHex("#4CC95E"),
    Color::FromHex("#3F8CFF"),
    Color::FromHex("#A95CF2"),
    Color::FromHex("#FF9933"),
    Color::FromHex("#FFD23F"),
}};

// The talent table names the stats; the first item of a stat gives its title and whether it reads
// as a percentage.
const Data::TalentsData::Item* TitleOf(const Data::TalentsData* talents, StatType stat) {
    if (talents == nullptr) {
        return nullptr;
    }
    const std::vector<Data::TalentsData::Item>& items = talents->Talents();
    const auto found = std::find_if(items.begin(), items.end(), [stat](const Data::TalentsData::Item& item) {
        return item.Stat == stat;
    });
    return found == items.end() ? nullptr : &*found;
}

// Replaces the first occurrence only; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
    if (const size_t at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

// Changes of 0.01 or less are not shown, so hundredths are as fine as a shown change gets; rounding
// there also keeps the float's noise out (14.58 - 10.8 reads 3.78, not 3.7799997).
std::string FloatText(float value) {
    // The largest float has 39 digits before the point, so with a sign, the point, two decimals
    // and the terminator it needs 44 bytes.
    std::array<char, 48> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.2f", static_cast<double>(value));
    std::string text = buffer.data();
    // Zeros are cut only when there is a point to stop at: "3.50" becomes "3.5", and "5.00"
    // becomes "5." and then "5".
    if (const size_t point = text.find('.'); point != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

// A change ready for display. Text carries its own minus when the value is negative; Positive asks
// StatLine for a plus.
struct StatNumber {
    std::string Text;
    bool Positive = false;
    bool Percent = false;
};

// The number reads as the gain, as the talent page reads the same stat: a stat the talents divide
// (a shorter cooldown attacks faster) gains as it falls, so 1.1 -> 1.0 is +10%. A percent stat shows
// its relative gain rounded to the nearest whole number, so float noise never turns 10% into 9%, and
// saturating rather than overflowing; from a value of 0 there is no relative gain, so it shows the plain
// difference.
StatNumber NumberOf(float current, float next, const Data::TalentsData::Item& talent) {
    // Swapping the two ends makes a fall count as a gain in both branches below: a divided stat
    // that is not a percentage shows +1 when it goes from 3 to 2.
    const bool gainsAsItFalls = talent.ModifyType == Data::ModifyType::Divide;
    const float from = gainsAsItFalls ? next : current;
    const float to = gainsAsItFalls ? current : next;
    // The test is on the divisor, which for a divided stat is the next value and not the current
    // one.
    if (talent.IsPercent && from != 0.0f) {
        // An ordinary stat going from 20 to 25 gives 25 / 20 - 1 = 0.25, so 25.
        const double percent =
            std::round((static_cast<double>(to) / static_cast<double>(from) - 1.0) * 100.0);
        // The value is already whole here, so the truncation does not round a second time. The
        // sign is taken from the rounded number: 100 to 100.3 reads 0% without a plus.
        const int32_t rounded = Utils::TruncateToInt(static_cast<float>(percent));
        return {std::to_string(rounded), rounded > 0, true};
    }
    const float difference = to - from;
    return {FloatText(difference), difference > 0.0f, false};
}

std::string StatLine(StatNumber number, const std::string& title) {
    std::string line = PickCompanionPopupItem::STAT_LINE_FORMAT;
    // The title is filled in last, so braces inside it are not mistaken for one of the other
    // placeholders.
    line = Replace(line, "{0}", number.Positive ? "+" : "");
    line = Replace(line, "{1}", number.Text);
    line = Replace(line, "{2}", number.Percent ? "%" : "");
    return Replace(line, "{3}", title);
}

// Breaks at spaces into lines of at most `length` characters; a longer word keeps a line of its own.
std::string WrapWords(const std::string& text, int length) {
    // A length of 0, the default in Views, turns wrapping off.
    if (length <= 0) {
        return text;
    }
    std::string wrapped;
    size_t lineStart = 0;
    size_t position = 0;
    while (position < text.size()) {
        const size_t space = text.find(' ', position);
        const size_t wordEnd = space == std::string::npos ? text.size() : space;
        const std::string word = text.substr(position, wordEnd - position);
        // Two spaces in a row give an empty word, which is dropped, so runs of spaces shrink to
        // one.
        if (!word.empty()) {
            const size_t lineLength = wrapped.size() - lineStart;
            // The 1 is the space that would join the word to the line. With length 10, "fast sharp
            // knife" keeps "fast sharp" together (4 + 1 + 5 = 10) and moves "knife" to the next
            // line (10 + 1 + 5 = 16). An empty line takes any word, which is how an overlong one
            // gets through.
            if (lineLength > 0 && lineLength + 1 + word.size() > static_cast<size_t>(length)) {
                wrapped += '\n';
                lineStart = wrapped.size();
            } else if (lineLength > 0) {
                wrapped += ' ';
            }
            wrapped += word;
        }
        // After the last word this steps past the end of the text and finishes the loop.
        position = wordEnd + 1;
    }
    return wrapped;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

} // namespace

const CompanionLook& LookOf(CompanionType type) {
    const auto value = static_cast<int>(type);
    // Looks start at enum value 1, so value 1 reads entry 0. A type added to the enum needs an
    // entry in COMPANION_LOOKS, or its card throws here.
    if (value < 1 || value > static_cast<int>(COMPANION_LOOKS.size())) {
        throw std::out_of_range("type: no look for companion type " + std::to_string(value));
    }
    return COMPANION_LOOKS[static_cast<size_t>(value - 1)];
}

Color GradeColor(int grade) {
    // The clamp also keeps the index inside the table: grade 0 reads the first entry.
    const int clamped = std::clamp(grade, 1, Models::MAX_COMPANION_GRADE);
    return GRADE_COLORS[static_cast<size_t>(clamped - 1)];
}

std::filesystem::path PicturePath(const std::filesystem::path& dir, const std::string& name) {
    // Without the test an empty name would give a path ending in ".svg", which is not empty, and
    // ShowPicture would show the image instead of hiding it.
    return name.empty() ? std::filesystem::path() : dir / (name + ".svg");
}

void ShowPicture(engine::Image* image, const std::filesystem::path& file) {
    if (image == nullptr) {
        return;
    }
    image->SetSprite(file);
    image->GetGameObject().SetActive(!file.empty());
}

std::filesystem::path GradePicture(const Data::GradeIconsData* icons, const std::filesystem::path& dir,
                                   int grade) {
    const std::string* icon = icons == nullptr ? nullptr : icons->GetIcon(grade);
    return icon == nullptr ? std::filesystem::path() : PicturePath(dir, *icon);
}

void PickCompanionPopupItem::SetData(const Models::PickedCompanionModel* model) {
    if (model == nullptr) {
        return;
    }
    // The click handler reads this field when the click comes, so a refilled card reports its new
    // type without being rewired.
    _companionType = model->CompanionType;
    const int grade = model->CurrentGrade;
    // A current grade of 0 marks a companion the squad does not have yet.
    SetActive(_views.NewMark, grade == 0);
    SetActive(_views.LevelMark, grade > 0);

    // The card announces the grade after the pick: a current grade of 2 reads "Level 3", and one
    // below the top reads as the maximum.
    const bool reachesTop = grade == Models::MAX_COMPANION_GRADE - 1;
    SetText(_views.LevelText, reachesTop ? std::string(MAX_LEVEL_TEXT)
                                         : Replace(LEVEL_FORMAT, "{0}", std::to_string(grade + 1)));
    ShowPicture(_views.LevelIcon, GradePicture(_views.GradeIcons, _views.PicturesDir, grade + 1));
    const Color gradeColor = GradeColor(grade + 1);
    for (engine::Image* trim : _views.LevelTrim) {
        trim->SetColor(gradeColor);
    }

    // A new companion has no current grade to show, so its next preset is used. When the chosen
    // preset is null, the picture is hidden and both texts are emptied.
    const Data::UnitPreset* shown = grade > 0 ? model->CurrentGradePreset : model->NextGradePreset;
    for (engine::Image* piece : _views.Hue) {
        piece->SetColor(LookOf(_companionType).Hue);
    }
    ShowPicture(_views.Icon,
                shown == nullptr ? std::filesystem::path() : PicturePath(_views.PicturesDir, shown->Icon));
    SetText(_views.Name, shown == nullptr ? std::string() : shown->Name);
    SetText(_views.Description,
            shown == nullptr ? std::string() : WrapWords(shown->Description, _views.DescriptionLineLength));

    // The order matters: ShowStatLines works from the list FillStatsDelta builds, and it empties
    // the description written just above.
    FillStatsDelta(*model);
    ShowStatLines();
    WireButton();
}

// WireButton calls this too, to let go of the previous button. Clearing _wiredButton makes a
// repeated call do nothing.
void PickCompanionPopupItem::OnDestroy() {
    if (_wiredButton != nullptr) {
        _wiredButton->OnClick.Remove(_clickSubscription);
        _wiredButton = nullptr;
    }
}

void PickCompanionPopupItem::FillStatsDelta(const Models::PickedCompanionModel& model) {
    // Cleared before the early return, so a card refilled with a new companion does not keep the
    // changes of the previous one.
    _statsDelta.clear();
    if (model.CurrentGradePreset == nullptr || model.NextGradePreset == nullptr) {
        return;
    }
    const std::vector<Data::Stat>& current = model.CurrentGradePreset->Stats;
    const std::vector<Data::Stat>& next = model.NextGradePreset->Stats;
    // Grades need not list their stats alike, so stats are matched by type; a stat the next grade does
    // not list is not compared. Base stats are set in list order, so a stat listed twice has its last value.
    const auto lastValue = [](const std::vector<Data::Stat>& stats, StatType type) -> const Data::Stat* {
        const auto found = std::find_if(stats.rbegin(), stats.rend(),
                                        [type](const Data::Stat& stat) { return stat.Type == type; });
        return found == stats.rend() ? nullptr : &*found;
    };
    for (size_t i = 0; i < current.size(); ++i) {
        const StatType type = current[i].Type;
        // A repeated stat is handled at its first position only: if the list holds a stat as 10
        // and later as 12, it gives one entry, in the first one's place, comparing from 12.
        const bool seen = std::any_of(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(i),
                                      [type](const Data::Stat& stat) { return stat.Type == type; });
        const Data::Stat* to = lastValue(next, type);
        if (seen || to == nullptr) {
            continue;
        }
        // Cannot be null, because the type was just read from this same list.
        const float from = lastValue(current, type)->Value;
        if (std::fabs(from - to->Value) > STAT_CHANGE_EPSILON) {
            _statsDelta.push_back({type, from, to->Value});
        }
    }
}

void PickCompanionPopupItem::ShowStatLines() {
    // Runs before the early return, so a card without changes also loses its old lines.
    ClearStatLines();
    if (_statsDelta.empty() || _views.StatTemplate == nullptr || _views.StatsRoot == nullptr) {
        return;
    }
    SetText(_views.Description, "");
    const glm::vec2 origin =
        _views.StatTemplate->GetGameObject().RequireComponent<engine::RectTransform>().AnchoredPosition();
    const int columns = std::max(1, _views.StatColumns);
    // Only changes with a title are counted, as the loop below skips the others; counting them
    // would make the columns uneven.
    const auto lines = static_cast<int>(
        std::count_if(_statsDelta.begin(), _statsDelta.end(), [this](const StatDelta& delta) {
            return TitleOf(_views.TalentsData, delta.Type) != nullptr;
        }));
    // Division rounded up: 5 lines in 2 columns give (5 + 1) / 2 = 3, so the columns hold 3 and 2.
    // The lower bound of 1 keeps the divisor below from being zero.
    const int perColumn = std::max(1, (lines + columns - 1) / columns);
    for (const StatDelta& delta : _statsDelta) {
        const Data::TalentsData::Item* title = TitleOf(_views.TalentsData, delta.Type);
        if (title == nullptr) {
            continue;
        }
        auto& line = engine::Instantiate(_views.StatTemplate->GetGameObject(), _views.StatsRoot)
                         .RequireComponent<engine::Text>();
        // Counts the lines made so far, not the deltas, so a skipped change leaves no gap. With 3
        // per column and the default steps, index 4 lands in row 1 of column 1, at the origin plus
        // (240, -40).
        const int index = static_cast<int>(_statsGOs.size());
        line.GetGameObject().RequireComponent<engine::RectTransform>().SetAnchoredPosition(
            origin + static_cast<float>(index % perColumn) * _views.StatLineStep +
            static_cast<float>(index / perColumn) * _views.StatColumnStep);
        line.SetText(StatLine(NumberOf(delta.Current, delta.Next, *title), title->Title));
        // The template is inactive and so is its copy, which is switched on once its place and
        // text are set.
        line.GetGameObject().SetActive(true);
        _statsGOs.push_back(&line);
    }
}

void PickCompanionPopupItem::ClearStatLines() {
    for (engine::Text* line : _statsGOs) {
        engine::Destroy(line->GetGameObject());
    }
    _statsGOs.clear();
}

void PickCompanionPopupItem::WireButton() {
    // Adding the handler again on each refill would raise Clicked several times for one click.
    if (_views.PickCompanion == _wiredButton) {
        return;
    }
    OnDestroy();
    if (_views.PickCompanion != nullptr) {
        _wiredButton = _views.PickCompanion;
        // The handler holds a pointer to this card, so OnDestroy has to remove it before the card
        // is gone.
        _clickSubscription = _wiredButton->OnClick.Add([this] { Clicked.Invoke(_companionType); });
    }
}

} // namespace UI::Popups::Core
