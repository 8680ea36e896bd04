/*
 * Drives one companion card through SetData and reads the result back from its views, its stat
 * lines and its Clicked event. An offer carries an owned grade, a preset for that grade (null when
 * the companion is new) and a preset for the grade it leads to. The card takes its texts and
 * picture from the owned preset when there is one, and its level from the next grade. Where the
 * two presets differ in a stat, stat lines stand in for the description. A card is refilled many
 * times here, so a later call must leave nothing of the earlier one behind. The last test checks
 * the colour lookups by companion type and by grade without a card.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/level/PickCompanionCards.h"
#include "ui/level/PickCompanionPopupItem.h"
#include "ui/level/PopupsFixture.h"

namespace {

using Data::CompanionType;
using Data::Stat;
using Data::StatType;
using Tests::Popups::CompanionPreset;
using Tests::Popups::Offer;
using UI::Popups::Core::PickCompanionPopupItem;

// Gives each test one fresh card under a "Cards" object. The card is built without a talent table
// of its own, unlike the cards made in TheFirstTalentOfAStatNamesItsLine.
class PickCompanionPopupItemTest : public Tests::Popups::PopupsFixture {
protected:
    // The base set-up runs first, because the card is created in the inherited _scene.
    void SetUp() override {
        PopupsFixture::SetUp();
        _item = &Tests::Popups::AddCard(_scene->CreateObject("Cards"), "Card");
    }

    const PickCompanionPopupItem::Views& Views() const { return _item->GetViews(); }

    // Keeps the order of StatLines(), so comparing the result with a list checks both the wording
    // and the order of the lines. It reads _item alone; a test that builds another card has to
    // collect the texts itself.
    std::vector<std::string> StatTexts() const {
        std::vector<std::string> texts;
        for (const engine::Text* line : _item->StatLines()) {
            texts.push_back(line->GetText());
        }
        return texts;
    }

    // The stat lines of an upgrade from `current` to `next`, the same stat types in the same order.
    std::vector<std::string> LinesOf(const std::vector<Stat>& current, const std::vector<Stat>& next) {
        // Both presets are members because the offer takes their addresses and because callers
        // compare the shown description with _current.Description after this returns. A second
        // call overwrites them.
        _current = CompanionPreset("Knife2", current);
        _next = CompanionPreset("Knife3", next);
        // The owned grade is fixed at 2 to agree with the names Knife2 and Knife3. The offer is a
        // local that ends with this call, so callers look at what SetData has already put on the
        // card, not at the offer.
        const auto offer = Offer(CompanionType::Knife, 2, &_current, &_next);
        _item->SetData(&offer);
        return StatTexts();
    }

    PickCompanionPopupItem* _item = nullptr;
    Data::UnitPreset _current;
    Data::UnitPreset _next;
};

// Grade 0 with a null current preset is what makes an offer new. The level shown is 0 + 1 = 1, and
// name, description and picture come from the next preset, as there is no owned one.
TEST_F(PickCompanionPopupItemTest, ANewCompanionShowsItsFirstGradeWithTheNewMarkAndNoStatLines) {
    // The preset lists a stat on purpose: without an owned grade there is nothing to compare 10
    // with, so the card must still show no stat line.
    const Data::UnitPreset first = CompanionPreset("Rpg1", {{StatType::Damage, 10.0f}});
    const auto offer = Offer(CompanionType::Rpg, 0, nullptr, &first);

    _item->SetData(&offer);

    EXPECT_EQ(_item->CompanionType(), CompanionType::Rpg);
    EXPECT_TRUE(Views().NewMark->ActiveSelf());
    EXPECT_FALSE(Views().LevelMark->ActiveSelf());
    EXPECT_EQ(Views().LevelText->GetText(), "Level 1");
    EXPECT_EQ(Views().Name->GetText(), "Rpg1 name");
    EXPECT_EQ(Views().Description->GetText(), "Rpg1 description");
    EXPECT_TRUE(_item->StatLines().empty());
    // The preset holds a bare icon name; the card is expected to add the pictures folder and the
    // .svg ending.
    EXPECT_EQ(Views().Icon->Sprite(), Tests::Popups::PICTURES_DIR / "Rpg1 icon.svg");
    EXPECT_EQ(Views().LevelIcon->Sprite(), Tests::Popups::GradePicture(1));
    EXPECT_EQ(Views().Hue[0]->GetColor(), UI::Popups::Core::LookOf(CompanionType::Rpg).Hue);
}

// Fills the same card twice, with and without an icon name, so that the hidden icon is shown to
// result from the second call.
TEST_F(PickCompanionPopupItemTest, APresetWithoutAPictureHidesTheIconInsteadOfDrawingABlock) {
    Data::UnitPreset first = CompanionPreset("Rpg1");
    const auto named = Offer(CompanionType::Rpg, 0, nullptr, &first);
    _item->SetData(&named);
    // An icon that was never active would let the final check pass for the wrong reason, so the
    // test stops here in that case.
    ASSERT_TRUE(Views().Icon->GetGameObject().ActiveSelf());

    // Only the icon name changes between the two offers, which both point at this preset.
    first.Icon.clear();
    const auto unnamed = Offer(CompanionType::Rpg, 0, nullptr, &first);
    _item->SetData(&unnamed);

    EXPECT_FALSE(Views().Icon->GetGameObject().ActiveSelf());
    // Hiding the object is not enough: the sprite of the first offer must be dropped as well, or
    // the old picture would still be set on the view.
    EXPECT_TRUE(Views().Icon->Sprite().empty());
}

// An upgrade mixes its two presets: level text, level icon and trim colour follow the grade it
// leads to, while name, description and picture stay those of the owned grade.
TEST_F(PickCompanionPopupItemTest, AnUpgradeShowsTheLevelItLeadsToAndTheOwnedGradesTexts) {
    struct Case {
        int CurrentGrade;
        std::string LevelText;
    };
    // The text is the owned grade plus one, so 1 gives "Level 2". Owned grade 5 leads to 6, which
    // reads "lv. Max" and not "Level 6".
    const std::vector<Case> cases = {{1, "Level 2"}, {2, "Level 3"}, {4, "Level 5"}, {5, "lv. Max"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("owned at grade " + std::to_string(c.CurrentGrade));
        // The grade is part of both preset names, so their texts and icons differ and a card
        // reading the wrong preset fails. Neither preset has stats, so no stat line takes the
        // place of the description checked below.
        const auto current = CompanionPreset("Sniper" + std::to_string(c.CurrentGrade));
        const auto next = CompanionPreset("Sniper" + std::to_string(c.CurrentGrade + 1));
        const auto offer = Offer(CompanionType::Sniper, c.CurrentGrade, &current, &next);

        _item->SetData(&offer);

        EXPECT_FALSE(Views().NewMark->ActiveSelf());
        EXPECT_TRUE(Views().LevelMark->ActiveSelf());
        EXPECT_EQ(Views().LevelText->GetText(), c.LevelText);
        EXPECT_EQ(Views().Name->GetText(), current.Name);
        EXPECT_EQ(Views().Description->GetText(), current.Description);
        EXPECT_EQ(Views().Icon->Sprite(), Tests::Popups::PICTURES_DIR / (current.Icon + ".svg"));
        // The level icon: the picture and colour of the grade the pick leads to.
        EXPECT_EQ(Views().LevelIcon->Sprite(), Tests::Popups::GradePicture(c.CurrentGrade + 1));
        EXPECT_EQ(Views().LevelTrim[0]->GetColor(), UI::Popups::Core::GradeColor(c.CurrentGrade + 1));
    }
}

// Titles and percent flags come from the game's talent table: Damage is "Power", a plain number;
// CriticalChance is "Precision", a percentage.
TEST_F(PickCompanionPopupItemTest, EachChangedStatIsALineInTheOrderOfTheStats) {
    struct Case {
        std::string Name;
        std::vector<Stat> Current;
        std::vector<Stat> Next;
        // Expected texts include the rich-text colour tag around the amount; the stat's title
        // follows outside the tag.
        std::vector<std::string> Lines;
    };
    // Percent lines show next / current - 1: 1.2 to 1.1 is -8.3%, rounded to -8%. Cooldown is
    // turned round to current / next - 1, so 1.1 to 1.21 gives 0.909 - 1, or -9%. From 0 that
    // division has no answer, so 0 to 0.25 is written as "+0.25" with no percent sign. From 1e-30
    // to 1 the rise is far beyond an int and stops at 2147483647. With Damage listed twice, the
    // later pair, 10 to 13, supplies the +3, on the line the first pair opened ahead of Armor.
    const std::vector<Case> cases = {
        {"a plain stat shows its difference",
         {{StatType::Damage, 10.0f}},
         {{StatType::Damage, 12.0f}},
         {"<color=#FFDC30>+2</color> Power"}},
        {"a fraction shows hundredths, not the float's noise",
         {{StatType::Damage, 10.8f}},
         {{StatType::Damage, 14.58f}},
         {"<color=#FFDC30>+3.78</color> Power"}},
        {"a fall has its minus sign and no plus",
         {{StatType::AttackDistance, 5.0f}},
         {{StatType::AttackDistance, 4.5f}},
         {"<color=#FFDC30>-0.5</color> Reach"}},
        {"a percent stat shows its relative rise, rounded past float arithmetic's noise",
         {{StatType::CriticalChance, 100.0f}},
         {{StatType::CriticalChance, 129.0f}},
         {"<color=#FFDC30>+29%</color> Precision"}},
        {"a percent fall",
         {{StatType::CriticalChance, 1.2f}},
         {{StatType::CriticalChance, 1.1f}},
         {"<color=#FFDC30>-8%</color> Precision"}},
        {"a shorter cooldown is haste gained, as the talent page counts it",
         {{StatType::Cooldown, 1.0f}},
         {{StatType::Cooldown, 1.0f / 1.1f}},
         {"<color=#FFDC30>+10%</color> Haste"}},
        {"a longer cooldown is haste lost",
         {{StatType::Cooldown, 1.1f}},
         {{StatType::Cooldown, 1.21f}},
         {"<color=#FFDC30>-9%</color> Haste"}},
        {"a percent stat rising from 0 has no relative rise: the plain difference",
         {{StatType::Vampirism, 0.0f}},
         {{StatType::Vampirism, 0.25f}},
         {"<color=#FFDC30>+0.25</color> Lifesteal"}},
        {"changes of 0.01 or less are no change",
         {{StatType::MaxHealth, 60.0f}, {StatType::Damage, 10.0f}, {StatType::Armor, 1.0f}},
         {{StatType::MaxHealth, 60.01f}, {StatType::Damage, 10.02f}, {StatType::Armor, 0.995f}},
         {"<color=#FFDC30>+0.02</color> Power"}},
        {"only the changed stats, in list order",
         {{StatType::ProjectileCount, 1.0f}, {StatType::MovementSpeed, 5.0f}, {StatType::Damage, 8.0f}},
         {{StatType::ProjectileCount, 2.0f}, {StatType::MovementSpeed, 5.0f}, {StatType::Damage, 10.0f}},
         {"<color=#FFDC30>+1</color> Multishot", "<color=#FFDC30>+2</color> Power"}},
        {"a stat listed twice keeps its first place and shows its last change",
         {{StatType::Damage, 8.0f}, {StatType::Armor, 1.0f}, {StatType::Damage, 10.0f}},
         {{StatType::Damage, 9.0f}, {StatType::Armor, 2.0f}, {StatType::Damage, 13.0f}},
         {"<color=#FFDC30>+3</color> Power", "<color=#FFDC30>+1</color> Toughness"}},
        {"stats past the end of the next grade's list are not compared",
         {{StatType::Damage, 8.0f}, {StatType::Armor, 1.0f}},
         {{StatType::Damage, 9.0f}},
         {"<color=#FFDC30>+1</color> Power"}},
        {"a stat the next grade leaves out is skipped, and the rest still meet their own type",
         {{StatType::Damage, 10.0f}, {StatType::Armor, 1.0f}, {StatType::MovementSpeed, 5.0f}},
         {{StatType::Damage, 12.0f}, {StatType::MovementSpeed, 5.5f}},
         {"<color=#FFDC30>+2</color> Power", "<color=#FFDC30>+0.5</color> Swiftness"}},
        {"grades that list their stats in another order are matched by type",
         {{StatType::Damage, 10.0f}, {StatType::Armor, 1.0f}},
         {{StatType::Armor, 3.0f}, {StatType::Damage, 12.0f}},
         {"<color=#FFDC30>+2</color> Power", "<color=#FFDC30>+2</color> Toughness"}},
        {"a stat only the next grade lists has nothing to rise from",
         {{StatType::Damage, 10.0f}},
         {{StatType::Damage, 10.0f}, {StatType::Armor, 2.0f}},
         {}},
        {"a percent rise of 10 to 12 is 20%",
         {{StatType::CriticalChance, 10.0f}},
         {{StatType::CriticalChance, 12.0f}},
         {"<color=#FFDC30>+20%</color> Precision"}},
        {"a percent rise beyond the int range saturates instead of wrapping",
         {{StatType::AoE, 1e-30f}},
         {{StatType::AoE, 1.0f}},
         {"<color=#FFDC30>+2147483647%</color> Expanse"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // LinesOf has to run before the description check, since it sets both the card and the
        // _current preset that check reads.
        EXPECT_EQ(LinesOf(c.Current, c.Next), c.Lines);
        // One case, the stat that only the next grade lists, yields no lines and so expects the
        // owned grade's description. In the others the description must be empty.
        EXPECT_EQ(Views().Description->GetText(), c.Lines.empty() ? _current.Description : "")
            << "stat lines take the description's place";
    }
}

// The talent table decides a stat line's title and whether it is a percentage. Damage goes from 10
// to 12 in each case, so the differences in the result come from the table alone.
TEST_F(PickCompanionPopupItemTest, TheFirstTalentOfAStatNamesItsLine) {
    using Item = Data::TalentsData::Item;
    // Sets just the three fields that matter for a stat line; the rest of the item keeps its
    // defaults.
    const auto talent = [](std::string title, StatType stat, bool isPercent) {
        Item item;
        item.Title = std::move(title);
        item.Stat = stat;
        item.IsPercent = isPercent;
        return item;
    };
    struct Case {
        std::string Name;
        std::vector<Item> Talents;
        std::vector<std::string> Lines;
    };
    // The percent flag turns the same change from +2 into 2 / 10 = +20%. In the third case the
    // Armor talent is passed over because its stat does not match, then "Might" supplies both
    // title and flag, and the later "Power" for the same stat is ignored.
    const std::vector<Case> cases = {
        {"a plain talent shows the difference",
         {talent("Power", StatType::Damage, false)},
         {"<color=#FFDC30>+2</color> Power"}},
        {"a percent talent shows the relative rise",
         {talent("Power", StatType::Damage, true)},
         {"<color=#FFDC30>+20%</color> Power"}},
        {"the first talent of the stat wins",
         {talent("Armor", StatType::Armor, false), talent("Might", StatType::Damage, true),
          talent("Power", StatType::Damage, false)},
         {"<color=#FFDC30>+20%</color> Might"}},
        {"a stat no talent names has no line", {talent("Toughness", StatType::Armor, false)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The card is handed the address of this table, so the table is declared before the card
        // and lives until the end of the case.
        const Data::TalentsData talents(c.Talents);
        // The table goes in when a card is added, so each case builds its own card instead of
        // using _item.
        PickCompanionPopupItem& item = Tests::Popups::AddCard(_scene->CreateObject(c.Name), "Card", &talents);
        const Data::UnitPreset current = CompanionPreset("Knife2", {{StatType::Damage, 10.0f}});
        const Data::UnitPreset next = CompanionPreset("Knife3", {{StatType::Damage, 12.0f}});
        const auto offer = Offer(CompanionType::Knife, 2, &current, &next);

        item.SetData(&offer);

        // StatTexts() would read the fixture's card, which has not been filled in this test.
        std::vector<std::string> lines;
        for (const engine::Text* line : item.StatLines()) {
            lines.push_back(line->GetText());
        }
        EXPECT_EQ(lines, c.Lines);
    }
}

// Equal stats count as an upgrade with nothing to list. The description then stays, and it is that
// of the owned Knife2, not of Knife3.
TEST_F(PickCompanionPopupItemTest, AnUpgradeWithoutChangesKeepsTheDescription) {
    EXPECT_TRUE(LinesOf({{StatType::Damage, 10.0f}}, {{StatType::Damage, 10.0f}}).empty());
    EXPECT_EQ(Views().Description->GetText(), "Knife2 description");
}

// The first column holds half the lines, rounded up: 5 lines split into 3 and 2, 4 into 2 and 2,
// and a single line stays in the first column.
TEST_F(PickCompanionPopupItemTest, StatLinesShareTheColumnsEvenlyTheFirstTakingTheOddOne) {
    // The types must all differ, because a type listed twice gets a single line and the count
    // would fall short.
    const std::vector<StatType> types = {StatType::MaxHealth, StatType::Damage, StatType::Armor,
                                         StatType::Duration, StatType::Cooldown};
    struct Case {
        size_t Lines;
        std::vector<glm::vec2> Positions;
    };
    // The template sits at (-10, -20); lines step 40 down, the second column 200 to the right.
    const std::vector<Case> cases = {
        {1, {{-10.0f, -20.0f}}},
        {4, {{-10.0f, -20.0f}, {-10.0f, -60.0f}, {190.0f, -20.0f}, {190.0f, -60.0f}}},
        {5, {{-10.0f, -20.0f}, {-10.0f, -60.0f}, {-10.0f, -100.0f}, {190.0f, -20.0f}, {190.0f, -60.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Lines) + " lines");
        std::vector<Stat> current;
        std::vector<Stat> next;
        // Going from 1 to 2 is well over the 0.01 threshold for each of these stats. Even
        // Cooldown, where the longer time counts as a loss, produces a line.
        for (size_t i = 0; i < c.Lines; ++i) {
            current.push_back({types[i], 1.0f});
            next.push_back({types[i], 2.0f});
        }
        // An assertion and not an expectation, because the loop below indexes StatLines() by
        // position.
        ASSERT_EQ(LinesOf(current, next).size(), c.Lines);
        for (size_t i = 0; i < c.Positions.size(); ++i) {
            const engine::GameObject& line = _item->StatLines()[i]->GetGameObject();
            EXPECT_EQ(line.RequireComponent<engine::RectTransform>().AnchoredPosition(), c.Positions[i])
                << "line " << i;
            EXPECT_TRUE(line.ActiveSelf());
            // The copies belong under StatsRoot, since their anchored positions are relative to
            // their parent.
            EXPECT_EQ(line.GetTransform().GetParent(), Views().StatsRoot);
        }
    }
    // The lines are active although the template they are made from is not, so each copy has to be
    // switched on without touching the template.
    EXPECT_FALSE(Views().StatTemplate->GetGameObject().ActiveSelf()) << "the template stays hidden";
}

// Moves the card from an upgrade with two stat lines to a new companion with none, which must
// remove the lines and bring the description back.
TEST_F(PickCompanionPopupItemTest, NewDataReplacesTheOldStatLines) {
    ASSERT_EQ(LinesOf({{StatType::Damage, 1.0f}, {StatType::Armor, 1.0f}},
                      {{StatType::Damage, 2.0f}, {StatType::Armor, 2.0f}})
                  .size(),
              2u);
    // A copy of the list, taken before SetData empties the card's own, so that the old lines can
    // still be asked whether they were destroyed.
    const std::vector<engine::Text*> old = _item->StatLines();
    const Data::UnitPreset first = CompanionPreset("Famas1");
    const auto offer = Offer(CompanionType::Famas, 0, nullptr, &first);

    _item->SetData(&offer);

    EXPECT_TRUE(_item->StatLines().empty());
    for (const engine::Text* line : old) {
        EXPECT_TRUE(line->GetGameObject().IsDestroyed());
    }
    EXPECT_EQ(Views().Description->GetText(), "Famas1 description");
}

// A null offer is ignored and does not clear the card: type and name from the previous call
// remain.
TEST_F(PickCompanionPopupItemTest, NullDataChangesNothing) {
    const Data::UnitPreset first = CompanionPreset("Knife1");
    const auto offer = Offer(CompanionType::Knife, 0, nullptr, &first);
    _item->SetData(&offer);

    _item->SetData(nullptr);

    EXPECT_EQ(_item->CompanionType(), CompanionType::Knife);
    EXPECT_EQ(Views().Name->GetText(), "Knife1 name");
}

// SetData is called twice before the click. If each call hooked the button up again, one click
// would report two types; if the type were captured on the first call, it would report Knife.
TEST_F(PickCompanionPopupItemTest, ItsButtonRaisesClickedOnceWithTheTypeShownLast) {
    std::vector<CompanionType> clicked;
    _item->Clicked.Add([&](CompanionType type) { clicked.push_back(type); });
    const Data::UnitPreset knife = CompanionPreset("Knife1");
    const Data::UnitPreset laser = CompanionPreset("LaserStrike1");
    const auto first = Offer(CompanionType::Knife, 0, nullptr, &knife);
    const auto second = Offer(CompanionType::LaserStrike, 0, nullptr, &laser);

    _item->SetData(&first);
    _item->SetData(&second);
    Views().PickCompanion->OnClick.Invoke();

    // Comparing whole vectors checks the number of calls and the type together.
    EXPECT_EQ(clicked, std::vector<CompanionType>{CompanionType::LaserStrike});
}

// Lines are filled word by word up to the limit, and a break replaces the space at which the text
// is cut.
TEST_F(PickCompanionPopupItemTest, LongDescriptionsBreakAtSpacesToFitTheCard) {
    // The views are copied, changed in one field and set back whole, so the card keeps its other
    // views.
    PickCompanionPopupItem::Views views = Views();
    views.DescriptionLineLength = 12;
    _item->SetViews(views);
    struct Case {
        std::string Description;
        std::string Shown;
    };
    // With a limit of 12, "Throws knives" has 13 characters and breaks, while "Exactly twel" has
    // exactly 12 and stays on one line. "extraordinarily" has 15 and is not cut: it gets a line to
    // itself and runs over. Runs of spaces shrink to one, and those at either end vanish.
    const std::vector<Case> cases = {
        {"Short one", "Short one"},
        {"Throws knives at the nearest enemy.", "Throws\nknives at\nthe nearest\nenemy."},
        {"Exactly twel ve", "Exactly twel\nve"},
        {"An extraordinarily long word", "An\nextraordinarily\nlong word"},
        {"  spaced   out  ", "spaced out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Description);
        Data::UnitPreset preset = CompanionPreset("Knife1");
        preset.Description = c.Description;
        const auto offer = Offer(CompanionType::Knife, 0, nullptr, &preset);
        _item->SetData(&offer);
        EXPECT_EQ(Views().Description->GetText(), c.Shown);
    }
}

// Walks the type values 1 to 6 by number, so a type without a look of its own throws, and one
// sharing a hue is named by its number in the failure.
TEST(CompanionLook, EveryTypeHasItsOwnHueAndNoneHasNone) {
    std::vector<engine::Color> hues;
    for (int type = 1; type <= 6; ++type) {
        const engine::Color hue = UI::Popups::Core::LookOf(static_cast<CompanionType>(type)).Hue;
        // Counted before the hue is added, or each hue would find itself.
        EXPECT_EQ(std::count(hues.begin(), hues.end(), hue), 0) << "type " << type;
        hues.push_back(hue);
    }
    EXPECT_EQ(UI::Popups::Core::LookOf(CompanionType::Knife).Hue, engine::Color::FromHex("#2BB5A0"));
    EXPECT_THROW(UI::Popups::Core::LookOf(CompanionType::None), std::out_of_range);
    // 7 is the first value past the range in the loop, so both ends, None and 7, are refused and
    // not given a default look.
    EXPECT_THROW(UI::Popups::Core::LookOf(static_cast<CompanionType>(7)), std::out_of_range);
    // Grades are clamped where types are refused: 0 gets the colour of grade 1, and 9 that of the
    // highest grade.
    EXPECT_EQ(UI::Popups::Core::GradeColor(0), UI::Popups::Core::GradeColor(1));
    EXPECT_EQ(UI::Popups::Core::GradeColor(9), UI::Popups::Core::GradeColor(Models::MAX_COMPANION_GRADE));
    // Without this, a function that returned one colour for all grades would pass the two clamping
    // checks.
    EXPECT_NE(UI::Popups::Core::GradeColor(1), UI::Popups::Core::GradeColor(Models::MAX_COMPANION_GRADE));
}

} // namespace
