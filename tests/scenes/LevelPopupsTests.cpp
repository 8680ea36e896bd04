/*
 * Checks the level's five popups in a running level: their place in the interface, closing by
 * touch, card layout, safe areas and their hold on the joystick. A test usually fills the pick
 * model, shows a popup through PopupsService, steps some frames so that layout and input take
 * effect, then clicks through the fixture's scripted input. An open popup stops game time and
 * further frames are stepped after closing, before the next popup is shown or the time scale is
 * checked. Rectangles are compared in screen pixels with y growing upwards.
 */
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "container/Scope.h"
#include "core/progression/PlayerCompanionPickModel.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "data/UnitPresetsData.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameContent.h"
#include "scenes/LevelPopups.h"
#include "support/LevelFixture.h"
#include "support/SafeAreaCases.h"
#include "ui/level/LosePopup.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PickCompanionPopupItem.h"
#include "ui/level/PopupsService.h"
#include "ui/level/VictoryPopup.h"
#include "ui/level/WaveFinishedPopup.h"

namespace {

using namespace UI::Popups::Core;
using Data::CompanionType;
using Tests::Support::LevelFixture;

class LevelPopupsTest : public ::testing::Test {
protected:
    PopupsService& Popups() const { return _level.LevelScope().Resolve<PopupsService>(); }
    Models::PlayerCompanionPickModel& PickModel() const {
        return _level.LevelScope().Resolve<Models::PlayerRuntimeDataModel>().CompanionPickModel();
    }
    const Data::UnitPreset* Preset(const char* id) const {
        return _level.Content().CompanionPresets.GetPreset(id);
    }

    // A new Knife, the owned MachineGun one grade up and a new Sniper (its presets do not matter here).
    void OfferThree() {
        // The offer is written straight into the model, so no levelling up is needed. Each entry
        // holds the type, the preset owned now, the preset offered and the current grade: a new
        // companion has no current preset and grade 0, while MachineGun goes from 2 to 3.
        PickModel().Companion1 = {CompanionType::Knife, nullptr, Preset("Knife1"), 0};
        PickModel().Companion2 = {CompanionType::MachineGun, Preset("MachineGun2"), Preset("MachineGun3"), 2};
        PickModel().Companion3 = {CompanionType::Sniper, nullptr, nullptr, 0};
        // The owned companion agrees with the second offer, a MachineGun at grade 2.
        PickModel().OwnCompanions = {{2, "companion_machinegun", CompanionType::MachineGun}};
    }

    // The tests press the cards themselves, so the fixture is told not to answer picks.
    LevelFixture _level{Tests::Support::LevelSettings{.AnswerPicks = false}};
};

// Pairs a popup's object name with a way to show it, because Show takes the popup's type as a
// template argument and a loop can't supply that at run time.
struct NamedPopup {
    const char* Name;
    std::function<BasePopup&(PopupsService&)> Show;
};

// The order is part of the check: the first test compares this list with the registered popups
// entry by entry, so a new popup has to be added at the matching position.
const std::vector<NamedPopup>& LevelPopups() {
    static const std::vector<NamedPopup> popups = {
        {"PickCompanionPopup", [](PopupsService& s) -> BasePopup& { return s.Show<PickCompanionPopup>(); }},
        {"WaveFinishedPopup", [](PopupsService& s) -> BasePopup& { return s.Show<WaveFinishedPopup>(); }},
        {"LosePopup", [](PopupsService& s) -> BasePopup& { return s.Show<LosePopup>(); }},
        {"PausePopup", [](PopupsService& s) -> BasePopup& { return s.Show<PausePopup>(); }},
        {"VictoryPopup", [](PopupsService& s) -> BasePopup& { return s.Show<VictoryPopup>(); }},
    };
    return popups;
}

// What closes the popup: its close button, or on the pick popup the first card.
const engine::Button* ClosingButton(const BasePopup& popup) {
    if (const auto* pick = dynamic_cast<const PickCompanionPopup*>(&popup)) {
        return pick->CompanionItem(0)->GetViews().PickCompanion;
    }
    return popup.CloseButton();
}

// Climbs the parents from the object up to the top of the hierarchy. An object counts as inside
// itself, because the walk begins with the object and not with its parent.
bool Inside(const engine::Transform& object, const engine::Transform& root) {
    for (const engine::Transform* at = &object; at != nullptr; at = at->GetParent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

TEST_F(LevelPopupsTest, TheFivePopupsAreHiddenInTheirOrderAboveTheRestOfTheInterface) {
    const std::vector<IPopup*> registered = _level.LevelScope().ResolveAll<IPopup>();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(registered.size(), LevelPopups().size());
    // The canvas is found by way of the joystick, so the popups are shown to share it with the
    // rest of the interface.
    const engine::Canvas* canvas = engine::Canvas::Of(_level.Joystick().GetGameObject());
    ASSERT_NE(canvas, nullptr);
    const engine::Transform& canvasTransform = canvas->GetTransform();
    for (size_t i = 0; i < registered.size(); ++i) {
        auto& popup = dynamic_cast<BasePopup&>(*registered[i]);
        SCOPED_TRACE(LevelPopups()[i].Name);
        EXPECT_EQ(popup.GetGameObject().Name(), LevelPopups()[i].Name);
        EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
        const engine::Button* button = ClosingButton(popup);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Inside(button->GetTransform(), popup.GetTransform()));
        const engine::Transform* root = popup.GetTransform().GetParent();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetGameObject().Name(), Scenes::POPUPS_ROOT);
        EXPECT_EQ(root->GetParent(), &canvasTransform);
        // The popups' root must be the canvas's last child, since later siblings are drawn over
        // earlier ones.
        EXPECT_EQ(root->GetSiblingIndex(), canvasTransform.ChildCount() - 1);
    }
}

TEST_F(LevelPopupsTest, EachPopupIsClosedByATouchOnItsButton) {
    // The offer has to be in place before the pick popup is shown, as its first card is what
    // closes it.
    OfferThree();
    for (const NamedPopup& named : LevelPopups()) {
        SCOPED_TRACE(named.Name);
        BasePopup& popup = named.Show(Popups());
        _level.StepFrames(1);
        // The game stands still while a popup is open, yet frames can still be stepped and the
        // click below still has to work.
        ASSERT_EQ(engine::Time::TimeScale(), 0.0f);

        _level.Input().ClickButton(*ClosingButton(popup));
        _level.StepFrames(2);

        EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
        EXPECT_FALSE(Popups().AnyActive());
        // The popup is gone after two frames, but the time scale is only expected back at 1 after
        // ten more.
        _level.StepFrames(10);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(LevelPopupsTest, ThePickPopupsCardsLieApartOnScreenAndATouchOnEachPicksIt) {
    auto& pick = _level.LevelScope().Resolve<PickCompanionPopup>();
    const glm::vec2 screen{static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height())};
    for (int k = 0; k < PickCompanionPopup::CARDS_COUNT; ++k) {
        SCOPED_TRACE("card " + std::to_string(k + 1));
        OfferThree();
        // Clears the pick left by the previous card, so that an old value can't pass for this
        // round's.
        PickModel().PickedCompanion.reset();
        Popups().Show<PickCompanionPopup>();
        _level.StepFrames(1);
        std::optional<Models::PickedCompanionModel> picked;
        // Copies the pick at the moment the popup closes, so changes to the model in later frames
        // don't affect the check.
        const auto token = pick.Closed.Add([&] { picked = PickModel().PickedCompanion; });
        const engine::Button& button = *pick.CompanionItem(k)->GetViews().PickCompanion;
        const engine::UiRect rect =
            button.GetGameObject().RequireComponent<engine::RectTransform>().GetScreenRect();
        EXPECT_GE(rect.Min().x, 0.0f);
        EXPECT_GE(rect.Min().y, 0.0f);
        EXPECT_LE(rect.Max().x, screen.x);
        EXPECT_LE(rect.Max().y, screen.y);
        // The first card is the highest. With y growing upwards, a later card's top edge must lie
        // below the bottom edge of the one before it.
        if (k > 0) {
            const engine::UiRect above = pick.CompanionItem(k - 1)
                                             ->GetViews()
                                             .PickCompanion->GetGameObject()
                                             .RequireComponent<engine::RectTransform>()
                                             .GetScreenRect();
            EXPECT_LT(rect.Max().y, above.Min().y) << "cards stack downwards without overlapping";
        }

        _level.Input().ClickButton(button);
        _level.StepFrames(2);

        ASSERT_TRUE(picked.has_value());
        // Card k shows offer k + 1: card 0 is the Knife, card 1 the MachineGun at grade 2 and card
        // 2 the Sniper.
        const auto& offer = k == 0   ? PickModel().Companion1
                            : k == 1 ? PickModel().Companion2
                                     : PickModel().Companion3;
        EXPECT_EQ(picked->CompanionType, offer->CompanionType);
        EXPECT_EQ(picked->CurrentGrade, offer->CurrentGrade);
        // The handler refers to this round's local variable, so it has to be removed before the
        // round ends and the next one closes the same popup.
        pick.Closed.Remove(token);
        // Lets the closing run its course before the next round shows the popup again.
        _level.StepFrames(10);
    }
}

TEST_F(LevelPopupsTest, EveryShownButtonLiesInsideTheSafeAreaUprightAndSideways) {
    // One offer serves all the cases, because picking a card doesn't take the offers out of the
    // model.
    OfferThree();
    for (const Tests::Support::SafeAreaCase& c : Tests::Support::SAFE_AREA_CASES) {
        engine::Screen::SetSize(c.Width, c.Height);
        engine::Screen::SetSafeArea(c.Safe);
        for (const NamedPopup& named : LevelPopups()) {
            SCOPED_TRACE(std::string(c.Name) + ", " + named.Name);
            // Closing the wave popups moves the level on; here it stays in its first wave, not left.
            _level.LevelScope().Resolve<Models::WavesRuntimeModel>().CurrentWaveIndex = 0;
            BasePopup& popup = named.Show(Popups());
            _level.StepFrames(2);
            std::vector<engine::Button*> buttons;
            // Passing false leaves out inactive objects, so only buttons that are on show have to
            // fit.
            popup.GetGameObject().GetComponentsInChildren(buttons, false);
            ASSERT_FALSE(buttons.empty());
            for (const engine::Button* button : buttons) {
                SCOPED_TRACE(button->GetGameObject().Name());
                EXPECT_TRUE(Tests::Support::InsideSafeArea(
                    button->GetGameObject().RequireComponent<engine::RectTransform>()));
            }
            _level.Input().ClickButton(*ClosingButton(popup));
            _level.StepFrames(12);
            // The next popup must start with none open; going on after a failed close would blur
            // which popup and screen were at fault.
            ASSERT_FALSE(Popups().AnyActive());
        }
    }
}

TEST_F(LevelPopupsTest, ThePauseMenusControlsLieInsideItsPanelUprightAndSideways) {
    for (const Tests::Support::SafeAreaCase& c : Tests::Support::SAFE_AREA_CASES) {
        SCOPED_TRACE(c.Name);
        engine::Screen::SetSize(c.Width, c.Height);
        engine::Screen::SetSafeArea(c.Safe);
        // The screen is set before the popup is shown, and two frames then let the layout settle
        // before anything is measured.
        auto& pause = Popups().Show<PausePopup>();
        _level.StepFrames(2);
        const engine::Transform* panel = pause.GetTransform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        // Panel and buttons are both measured on screen, so their rectangles can be compared
        // directly whatever the canvas scale is.
        const engine::UiRect inside =
            panel->GetGameObject().RequireComponent<engine::RectTransform>().GetScreenRect();
        std::vector<engine::Button*> buttons;
        pause.GetGameObject().GetComponentsInChildren(buttons, false);
        // An exact count makes sure that the loop below covers the whole menu and not just the
        // part that happens to be active.
        ASSERT_EQ(buttons.size(), 7u) << "five switches, leave and resume";
        for (const engine::Button* button : buttons) {
            SCOPED_TRACE(button->GetGameObject().Name());
            const engine::UiRect rect =
                button->GetGameObject().RequireComponent<engine::RectTransform>().GetScreenRect();
            EXPECT_GE(rect.X, inside.X);
            EXPECT_GE(rect.Y, inside.Y);
            EXPECT_LE(rect.Max().x, inside.Max().x);
            EXPECT_LE(rect.Max().y, inside.Max().y);
        }
        _level.Input().ClickButton(*pause.CloseButton());
        _level.StepFrames(12);
        ASSERT_FALSE(Popups().AnyActive());
    }
}

// A wide window lays the pick popup out sideways at twice the size the upright layout would get, so its
// smallest text stays readable; the cards still stack without overlapping.
TEST_F(LevelPopupsTest, SidewaysThePickPopupsTextIsReadable) {
    constexpr float SMALLEST_READABLE_PIXELS = 14.0f;
    engine::Screen::SetSize(960, 540);
    OfferThree();
    auto& pick = Popups().Show<PickCompanionPopup>();
    _level.StepFrames(2);
    const engine::Canvas* canvas = engine::Canvas::Of(pick.GetGameObject());
    ASSERT_NE(canvas, nullptr);
    std::vector<engine::Text*> texts;
    pick.GetGameObject().GetComponentsInChildren(texts, false);
    ASSERT_FALSE(texts.empty());
    for (const engine::Text* text : texts) {
        SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
        // Font sizes are in canvas units, and the scale factor turns them into screen pixels: a
        // size of 28 at a factor of 0.5 gives 14 and just passes.
        EXPECT_GE(text->FontSize() * canvas->ScaleFactor(), SMALLEST_READABLE_PIXELS);
        const engine::UiRect rect =
            text->GetGameObject().RequireComponent<engine::RectTransform>().GetScreenRect();
        EXPECT_GE(rect.Min().y, 0.0f);
        // 540 is the window height set above, so no text may reach past the top or bottom edge.
        EXPECT_LE(rect.Max().y, 540.0f);
    }
    // Starts at the second card, because each one is compared with the card above it.
    for (int k = 1; k < PickCompanionPopup::CARDS_COUNT; ++k) {
        const auto rectOf = [&pick](int card) {
            return pick.CompanionItem(card)
                ->GetViews()
                .PickCompanion->GetGameObject()
                .RequireComponent<engine::RectTransform>()
                .GetScreenRect();
        };
        EXPECT_LT(rectOf(k).Max().y, rectOf(k - 1).Min().y) << "card " << k + 1;
    }
}

TEST_F(LevelPopupsTest, AnOpenPopupKeepsTouchesFromTheJoystick) {
    PausePopup& popup = Popups().Show<PausePopup>();
    _level.StepFrames(1);

    _level.SetJoystick({1.0f, 0.0f});
    _level.StepFrames(3);
    // The push must have no effect at all, so the direction is compared with exactly zero.
    EXPECT_EQ(_level.Joystick().Direction(), glm::vec2(0.0f));

    // The stick is let go before the click, so that the push after closing counts as a new touch
    // and not as the blocked one carried on.
    _level.SetJoystick({0.0f, 0.0f});
    _level.Input().ClickButton(*popup.CloseButton());
    _level.StepFrames(2);
    _level.SetJoystick({1.0f, 0.0f});
    _level.StepFrames(3);
    // The same push has to move the joystick once the popup is closed. Without this, the zero
    // above could just mean that the scripted push never reaches the stick.
    EXPECT_GT(_level.Joystick().Direction().x, 0.5f);
}

} // namespace
