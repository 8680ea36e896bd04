/*
 * Checks how the autoplay bot answers a level's popups, first as a pure choice and then through a
 * running level. The choice test feeds hand-made offers to ChooseCompanion and compares card
 * indexes. The other two install the bot as the host's input source, open a popup themselves and
 * step frames to just before and just after the bot's reading pause, so that both a tap that comes
 * too early and one that comes too late fail. Results are collected by handlers on the popup's
 * events.
 */
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "container/Scope.h"
#include "core/progression/PlayerCompanionPickModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "engine/app/EngineHost.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "scenes/GameSession.h"
#include "support/LevelFixture.h"
#include "ui/level/LosePopup.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PopupsService.h"
#include "ui/level/WaveFinishedPopup.h"

namespace app {
namespace {

using Data::CompanionType;
using Models::OwnCompanionModel;
using Models::PickedCompanionModel;

// An entry of an offer: a new type when `currentGrade` is 0, else an owned one a grade up.
PickedCompanionModel Card(CompanionType type, int currentGrade) {
    return {type, nullptr, nullptr, currentGrade};
}

// Adds one companion per listed type, repeats included, so a squad can hold more companions than
// distinct types.
std::vector<OwnCompanionModel> Squad(const std::vector<CompanionType>& types) {
    std::vector<OwnCompanionModel> squad;
    for (const CompanionType type : types) {
        squad.push_back({1, "", type});
    }
    return squad;
}

// The two squads lie on either side of the size where the expected choice flips: with three types
// a new one comes first, with four an upgrade does.
const std::vector<CompanionType> THREE_TYPES = {CompanionType::Knife, CompanionType::MachineGun,
                                                CompanionType::Rpg};
const std::vector<CompanionType> FOUR_TYPES = {CompanionType::Knife, CompanionType::MachineGun,
                                               CompanionType::Rpg, CompanionType::Famas};

// One offer and its expected answer, shared by the choice and pick tests. Card counts from 0 by
// position, so 0 stands for Companion1 and 2 for Companion3, even when an earlier card is missing.
struct Choice {
    std::string Name;
    std::vector<CompanionType> Owned;
    std::optional<PickedCompanionModel> Companion1;
    std::optional<PickedCompanionModel> Companion2;
    std::optional<PickedCompanionModel> Companion3;
    // Nothing when nothing can be picked.
    std::optional<int> Card;
};

Models::PlayerCompanionPickModel OfferOf(const Choice& choice) {
    Models::PlayerCompanionPickModel offer;
    offer.OwnCompanions = Squad(choice.Owned);
    offer.Companion1 = choice.Companion1;
    offer.Companion2 = choice.Companion2;
    offer.Companion3 = choice.Companion3;
    return offer;
}

TEST(AutoplayBotChoice, ASmallSquadTakesNewTypesABigOneUpgradesItsWeakest) {
    const auto knife = CompanionType::Knife;
    const auto gun = CompanionType::MachineGun;
    const auto sniper = CompanionType::Sniper;
    const auto laser = CompanionType::LaserStrike;
    // Two cases are easy to misread. The squad of knife, knife, gun and Rpg has four members but
    // three types, so it still counts as small and takes the new sniper at 1 rather than the knife
    // upgrade at 0. With the first card hidden, the sniper is the second card on show, yet its
    // index stays 2.
    const std::vector<Choice> cases = {
        {"nothing offered", {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"an empty squad takes the first card", {}, Card(knife, 0), Card(gun, 0), Card(sniper, 0), 0},
        {"three types: a new one before upgrades", THREE_TYPES, Card(knife, 2), Card(sniper, 0), Card(gun, 1),
         1},
        {"three types, no new one: the lowest grade", THREE_TYPES, Card(knife, 3), Card(gun, 1),
         Card(sniper, 2), 1},
        {"four types: an upgrade before new ones", FOUR_TYPES, Card(sniper, 0), Card(gun, 4), Card(laser, 0),
         1},
        {"four types: the lowest grade", FOUR_TYPES, Card(knife, 3), Card(gun, 5), Card(sniper, 2), 2},
        {"four types, only new ones: the first", FOUR_TYPES, Card(sniper, 0), Card(laser, 0), std::nullopt,
         0},
        {"equal grades: the earlier card", FOUR_TYPES, Card(sniper, 0), Card(knife, 2), Card(gun, 2), 1},
        {"one type twice in the squad counts once",
         {knife, knife, gun, CompanionType::Rpg},
         Card(knife, 1),
         Card(sniper, 0),
         std::nullopt,
         1},
        {"hidden cards are skipped", THREE_TYPES, std::nullopt, Card(knife, 1), Card(sniper, 0), 2},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AutoplayBot::ChooseCompanion(OfferOf(c)), c.Card);
    }
}

// The bot plays a level; the test opens the pick popup over it with a known offer.
TEST(AutoplayBotPick, AfterReadingTheCardsItTapsTheChosenOne) {
    const std::vector<Choice> cases = {
        {"a new type for a small squad", THREE_TYPES, Card(CompanionType::Knife, 2),
         Card(CompanionType::Sniper, 0), Card(CompanionType::MachineGun, 1), 1},
        {"the weakest upgrade for a big squad", FOUR_TYPES, Card(CompanionType::Sniper, 0),
         Card(CompanionType::MachineGun, 3), Card(CompanionType::Knife, 1), 2},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.Name);
        Tests::Support::LevelFixture level(Tests::Support::LevelSettings{.AnswerPicks = false});
        container::Scope* scope = &level.LevelScope();
        level.Session().Host().SetInputSource(std::make_unique<AutoplayBot>([scope] { return scope; }));
        level.StepFrames(30);
        auto& model = scope->Resolve<Models::PlayerRuntimeDataModel>().CompanionPickModel();
        // model is a reference into the level's own data, so this replaces the live offer, and it
        // has to happen before the popup opens over it.
        model = OfferOf(c);
        auto& popup =
            scope->Resolve<UI::Popups::Core::PopupsService>().Show<UI::Popups::Core::PickCompanionPopup>();
        std::optional<PickedCompanionModel> picked;
        // Copies the pick at the moment of closing, so whatever later frames do to the model
        // cannot change what is checked. It stays empty if the popup does not close.
        popup.Closed.Add([&] { picked = model.PickedCompanion; });

        const int readingFrames =
            static_cast<int>(AutoplayBot::READING_PAUSE / Tests::Support::LevelFixture::FRAME);
        // The tap has to fall in a window of 12 frames around the pause: a pause of 120 frames
        // would be checked at 114, with the popup still open, and at 126, with it closed. The
        // margin absorbs the rounding down to whole frames.
        level.StepFrames(readingFrames - 6);
        EXPECT_TRUE(popup.GetGameObject().ActiveSelf()) << "still reading";
        level.StepFrames(12);

        EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
        ASSERT_TRUE(picked.has_value());
        // Companion3 is the fallback for any value but 0 and 1, an empty Card included, so each
        // case here must name a card that its offer really holds.
        const PickedCompanionModel& expected = c.Card == 0   ? *c.Companion1
                                               : c.Card == 1 ? *c.Companion2
                                                             : *c.Companion3;
        EXPECT_EQ(picked->CompanionType, expected.CompanionType);
        EXPECT_EQ(picked->CurrentGrade, expected.CurrentGrade);
    }
}

// The other popups close through their own button, tapped where it is drawn, as a player would.
TEST(AutoplayBotPopups, AfterReadingItTapsThePopupsButton) {
    using UI::Popups::Core::BasePopup;
    using UI::Popups::Core::PopupsService;
    // Show is a template on the popup type, so each case wraps its call in a lambda without
    // captures, which converts to this plain function pointer and returns the common base.
    struct Case {
        const char* Name;
        BasePopup& (*Show)(PopupsService&);
    };
    const Case cases[] = {
        {"wave cleared",
         [](PopupsService& s) -> BasePopup& { return s.Show<UI::Popups::Core::WaveFinishedPopup>(); }},
        {"lose", [](PopupsService& s) -> BasePopup& { return s.Show<UI::Popups::Core::LosePopup>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Outlive the level, whose popup holds the handlers.
        int clicks = 0;
        bool closed = false;
        Tests::Support::LevelFixture level(Tests::Support::LevelSettings{.AnswerPicks = false});
        container::Scope* scope = &level.LevelScope();
        level.Session().Host().SetInputSource(std::make_unique<AutoplayBot>([scope] { return scope; }));
        level.StepFrames(30);
        BasePopup& popup = c.Show(scope->Resolve<PopupsService>());
        // The clicks are counted apart from the closing: a popup closed by some other path would
        // set closed but leave the count at 0, and a double tap would make it 2.
        popup.CloseButton()->OnClick.Add([&clicks] { ++clicks; });
        popup.Closed.Add([&closed] { closed = true; });

        const int readingFrames =
            static_cast<int>(AutoplayBot::READING_PAUSE / Tests::Support::LevelFixture::FRAME);
        level.StepFrames(readingFrames - 6);
        EXPECT_FALSE(closed) << "still reading";
        level.StepFrames(12);

        // The lost level may already be on its way to the menu, so only the events are read here.
        EXPECT_TRUE(closed);
        EXPECT_EQ(clicks, 1) << "closed by one tap on its button";
    }
}

} // namespace
} // namespace app
