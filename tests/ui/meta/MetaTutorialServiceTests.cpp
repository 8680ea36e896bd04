/*
 * Plays the menu's talents tutorial on a small live scene and checks what the player can tap,
 * where the finger stands and which steps get reported. The fixture builds the controls and the
 * service; a test then initialises the service, moves the clock on frame by frame and taps
 * controls. Clicks land in _clicked through handlers on the buttons, while reported steps go
 * through the analytics service into a recording back end. A wait has to be stepped through in
 * frames before the next tap can count. Saved progress is tested by handing the service a record.
 */
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "persistence/TestEntry.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/IAnalyticsRealization.h"
#include "ui/meta/MetaTutorialReferencesHandler.h"
#include "ui/meta/MetaTutorialService.h"

namespace {

using Tutorial::Meta::MetaTutorialService;
using FingerPosition = MetaTutorialService::FingerPosition;

constexpr float FRAME = 1.0f / 60.0f;

// Keeps the parameters of finished tutorial steps and drops events with any other id, so that
// unrelated events cannot upset the step counts.
class StepsAnalytics : public Services::Analytics::IAnalyticsRealization {
public:
    void SendEvent(const std::string& id, const Services::Analytics::EventParameters& parameters,
                   bool /*forceSend*/) override {
        if (id == "tutorial_step_finished") {
            Steps.push_back(parameters);
        }
    }
    std::vector<Services::Analytics::EventParameters> Steps;
};

// A live scene holding the five controls the tutorial points at, two bystanders (one off from the
// start) and the finger, with the service over them. Taps go through the controls' own press and
// release, so a control that is off takes no click.
class MetaTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder does nothing, so the scene comes up empty and holds just what is created
        // below.
        engine::SceneManager::RegisterBuilder("Menu", [](engine::Scene&) {});
        _scene = &engine::SceneManager::LoadScene("Menu");
        engine::GameObject& page = _scene->CreateObject("Page");
        page.AddComponent<engine::RectTransform>();
        _refs = &_scene->CreateObject("Refs").AddComponent<Tutorial::Meta::MetaTutorialReferencesHandler>();
        _refs->TutorialFinger = &Widget(page, "Finger", {0.0f, 0.0f});
        // Every control gets an anchor of its own, so a finger left on the wrong control cannot
        // match the position of the right one.
        _refs->TalentsTabButton = &Control(page, "Tab", {0.1f, 0.0f});
        _refs->TalentsUnlockButton = &Control(page, "Unlock", {0.2f, 0.1f});
        _refs->TalentsApplyButton = &Control(page, "Apply", {0.3f, 0.2f});
        _refs->TalentsCloseScreenButton = &Control(page, "Close", {0.4f, 0.3f});
        _refs->PlayButton = &Control(page, "Play", {0.5f, 0.4f});
        _bystander = &Control(page, "NextLevel", {0.6f, 0.5f});
        _offBefore = &Control(page, "LockedTab", {0.7f, 0.6f});
        // Switched off before the service exists, so this is the state the service finds and has
        // to give back.
        _offBefore->SetInteractable(false);
        // Play switches itself off when it starts a level.
        _refs->PlayButton->OnClick.Add([this] { _refs->PlayButton->SetInteractable(false); });
        for (engine::Button* button : Controls()) {
            // The button is captured by value, because the loop variable is gone by the time a
            // click comes.
            button->OnClick.Add([this, button] { _clicked.push_back(button); });
        }
        _service = std::make_unique<MetaTutorialService>(*_refs, _analytics);
    }

    // The frame between the two calls lets the scheduler run whatever the dispose leaves to it
    // while the service is still alive. Dispose also arrives here for a service that was never
    // initialised and for one a test has already disposed, so it must accept both.
    void TearDown() override {
        _service->Dispose();
        Frames(1);
        _service.reset();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Time::Advance(FRAME);
            engine::TaskScheduler::Update();
        }
    }
    // The cast drops the fraction, so a quotient just under a whole number loses a frame. The two
    // extra frames make up for that and carry the clock past the end of the wait: 1 second gives
    // about 62 frames.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME) + 2); }

    static void Tap(engine::Button& button) {
        const engine::PointerEvent down{engine::PointerEvent::Type::Down, 0, {0.0f, 0.0f}};
        button.OnPointerDown(down);
        button.OnPointerUp({engine::PointerEvent::Type::Up, 0, {0.0f, 0.0f}}, true);
        // This frame lets the scheduler act on the click, so callers can check the next step
        // straight after a tap.
        Frames(1);
    }

    // Usable lists its names in this order, so a test that compares names depends on it. The two
    // bystanders are included, because the tutorial has to block and restore them as well.
    std::vector<engine::Button*> Controls() const {
        return {_refs->TalentsTabButton,
                _refs->TalentsUnlockButton,
                _refs->TalentsApplyButton,
                _refs->TalentsCloseScreenButton,
                _refs->PlayButton,
                _bystander,
                _offBefore};
    }
    std::vector<engine::Button*> Steps() const {
        return {_refs->TalentsTabButton, _refs->TalentsUnlockButton, _refs->TalentsApplyButton,
                _refs->TalentsCloseScreenButton, _refs->PlayButton};
    }
    std::vector<std::string> Usable() const {
        std::vector<std::string> names;
        for (const engine::Button* button : Controls()) {
            if (button->Interactable()) {
                names.push_back(button->GetGameObject().Name());
            }
        }
        return names;
    }
    bool FingerShown() const { return _refs->TutorialFinger->GetGameObject().ActiveSelf(); }
    // Returns the step numbers in the order they were sent. An event without a "step" key adds
    // nothing, and one that holds another type makes std::get throw, which fails the test instead
    // of passing the event over.
    std::vector<int32_t> ReportedSteps() const {
        std::vector<int32_t> steps;
        for (const auto& parameters : _backEnd.Steps) {
            for (const auto& [key, value] : parameters) {
                if (key == "step") {
                    steps.push_back(std::get<int32_t>(value));
                }
            }
        }
        return steps;
    }

    // From the start through the roll's wait: the finger on the tab.
    void StartAndWaitForTheFirstFinger() {
        _service->Initialize();
        Seconds(MetaTutorialService::START_DELAY);
    }
    void RunAllSteps() {
        StartAndWaitForTheFirstFinger();
        Tap(*_refs->TalentsTabButton);
        Tap(*_refs->TalentsUnlockButton);
        // No control is highlighted after the unlock tap until this wait is over, so the apply tap
        // must come after it to count as a step.
        Seconds(MetaTutorialService::ROLL_WAIT);
        Tap(*_refs->TalentsApplyButton);
        Tap(*_refs->TalentsCloseScreenButton);
        Tap(*_refs->PlayButton);
    }

    engine::Scene* _scene = nullptr;
    Tutorial::Meta::MetaTutorialReferencesHandler* _refs = nullptr;
    engine::Button* _bystander = nullptr;
    engine::Button* _offBefore = nullptr;
    std::vector<engine::Button*> _clicked;
    // Members are built in the order they are declared, so the back end has to stand before the
    // analytics service that takes it, and both before the tutorial service, which is destroyed
    // first.
    StepsAnalytics _backEnd;
    Services::Analytics::AnalyticsService _analytics{_backEnd};
    std::unique_ptr<MetaTutorialService> _service;

private:
    // The position is derived from the anchor, so both differ from control to control: the anchor
    // {0.3, 0.2} gives the position {30, -20}.
    engine::RectTransform& Widget(engine::GameObject& parent, const std::string& name, glm::vec2 anchor) {
        engine::GameObject& object = _scene->CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetAnchoredPosition({anchor.x * 100.0f, anchor.y * -100.0f});
        return rect;
    }
    engine::Button& Control(engine::GameObject& parent, const std::string& name, glm::vec2 anchor) {
        return Widget(parent, name, anchor).GetGameObject().AddComponent<engine::Button>();
    }

};

TEST_F(MetaTutorialTest, EveryControlIsOffUntilTheFirstFingerThenOnlyTheHighlightedOneWorks) {
    _service->Initialize();
    EXPECT_TRUE(Usable().empty());
    Tap(*_refs->TalentsTabButton);
    EXPECT_TRUE(_clicked.empty()) << "nothing takes a tap before the finger shows";

    Seconds(MetaTutorialService::START_DELAY);
    EXPECT_EQ(Usable(), std::vector<std::string>{"Tab"});
    EXPECT_EQ(_service->Highlighted(), _refs->TalentsTabButton);
    // These taps come while the tab is highlighted, so they show that the other controls stay
    // blocked after the finger appears and not just before it.
    for (engine::Button* other : {_refs->PlayButton, _refs->TalentsUnlockButton, _bystander}) {
        Tap(*other);
    }
    EXPECT_TRUE(_clicked.empty());
    EXPECT_TRUE(ReportedSteps().empty());
}

// Walks the five steps with one loop. Before tap k exactly k steps are reported, and after it the
// list is 0 to k, so a step that is skipped, doubled or sent early fails at its own turn.
TEST_F(MetaTutorialTest, EachClickReportsItsStepInOrderWithTheFingerOnTheNextControl) {
    struct Step {
        engine::Button* Control;
        FingerPosition Finger;
        float Degrees;
    };
    const std::array<Step, 5> steps{{
        {_refs->TalentsTabButton, FingerPosition::Top, 180.0f},
        {_refs->TalentsUnlockButton, FingerPosition::Top, 180.0f},
        {_refs->TalentsApplyButton, FingerPosition::Bot, 0.0f},
        {_refs->TalentsCloseScreenButton, FingerPosition::LeftBot, 315.0f},
        {_refs->PlayButton, FingerPosition::Bot, 0.0f},
    }};
    StartAndWaitForTheFirstFinger();
    for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const Step& step = steps[k];
        ASSERT_EQ(_service->Highlighted(), step.Control);
        const auto& finger = *_refs->TutorialFinger;
        const auto& target = step.Control->GetGameObject().RequireComponent<engine::RectTransform>();
        EXPECT_TRUE(FingerShown());
        // Anchors and anchored positions are relative to the parent, so comparing them below means
        // something only if the finger and the control share one.
        EXPECT_EQ(finger.GetTransform().GetParent(), step.Control->GetTransform().GetParent());
        EXPECT_EQ(finger.AnchorMin(), target.AnchorMin());
        EXPECT_EQ(finger.AnchoredPosition(), target.AnchoredPosition());
        // Comparing rotations by the angle between them avoids a false mismatch between equal
        // turns, such as 315 and -45 degrees.
        EXPECT_LT(
            engine::Angle(finger.GetTransform().GetLocalRotation(), engine::Euler(0.0f, 0.0f, step.Degrees)),
            0.1f);
        EXPECT_EQ(ReportedSteps().size(), k) << "a step is reported only after its click";

        Tap(*step.Control);
        std::vector<int32_t> expected;
        for (size_t s = 0; s <= k; ++s) {
            expected.push_back(static_cast<int32_t>(s));
        }
        EXPECT_EQ(ReportedSteps(), expected);
        // Step 1 is the unlock tap, which starts the roll. Without this wait the next pass would
        // find no highlighted control and stop at its ASSERT.
        if (k == 1) {
            EXPECT_EQ(_service->Highlighted(), nullptr) << "no finger while the roll runs";
            Seconds(MetaTutorialService::ROLL_WAIT);
        }
    }
    EXPECT_TRUE(_service->TalentsTutorialFinished());
    EXPECT_FALSE(_service->IsRunning());
    EXPECT_FALSE(FingerShown());
}

// Giving states back must not simply switch everything on. LockedTab was off from the start, and
// Play turns itself off in its own click handler while the tutorial still runs, so both have to
// end up off.
TEST_F(MetaTutorialTest, ControlsGetTheirOwnStateBackAndPlayStaysOffAfterItsPress) {
    RunAllSteps();
    ASSERT_TRUE(_service->TalentsTutorialFinished());
    EXPECT_FALSE(_offBefore->Interactable()) << "off before the tutorial, off after it";
    EXPECT_FALSE(_refs->PlayButton->Interactable()) << "a second tap would spend again and load twice";
    EXPECT_TRUE(_bystander->Interactable());
    EXPECT_TRUE(_refs->TalentsTabButton->Interactable());
    // Play is off by now, so this tap must leave its click count at 1.
    Tap(*_refs->PlayButton);
    EXPECT_EQ(std::count(_clicked.begin(), _clicked.end(), _refs->PlayButton), 1);
}

TEST_F(MetaTutorialTest, AFinishedTutorialTouchesNothing) {
    // The record has to be read before Initialize, which is where a finished tutorial must decide
    // to do nothing.
    _service->Deserialize(MetaTutorialService::SaveData(true));
    _service->Initialize();
    Seconds(MetaTutorialService::START_DELAY);
    // Six of the seven controls are usable, the same as before the service was initialised.
    EXPECT_EQ(Usable().size(), Controls().size() - 1) << "only the control that was off is off";
    EXPECT_FALSE(FingerShown());
    EXPECT_FALSE(_service->IsRunning());
    EXPECT_TRUE(ReportedSteps().empty());
}

// Leaving after step 0 must neither count as finishing nor let a later tap report step 1.
TEST_F(MetaTutorialTest, EndingTheMenuHalfWayLeavesItUnfinishedForTheNextVisit) {
    StartAndWaitForTheFirstFinger();
    Tap(*_refs->TalentsTabButton);
    _service->Dispose();
    Frames(2);
    Tap(*_refs->TalentsUnlockButton);
    EXPECT_FALSE(_service->TalentsTutorialFinished());
    const auto record = _service->Serialize();
    nlohmann::ordered_json fields;
    record->WriteFields(fields);
    // The whole object is compared, so an extra field in the record fails the test as much as a
    // wrong flag.
    EXPECT_EQ(fields, nlohmann::ordered_json::parse(R"({"TalentsTutorialFinished": false})"));
    EXPECT_EQ(ReportedSteps(), std::vector<int32_t>{0});
}

TEST_F(MetaTutorialTest, TheSavedFlagIsReadBackAndABadOneTakesItsDefault) {
    struct Case {
        const char* Fields;
        bool Finished;
    };
    for (const Case c : {Case{R"({"TalentsTutorialFinished": true})", true},
                         Case{R"({"TalentsTutorialFinished": false})", false}, Case{R"({})", false}}) {
        SCOPED_TRACE(c.Fields);
        // This service is never initialised, so it reads its record without touching the controls
        // it shares with the fixture's own service.
        MetaTutorialService service(*_refs, _analytics);
        service.Deserialize(*service.ReadSaveData(Persistence::testing::TestEntry(c.Fields)));
        EXPECT_EQ(service.TalentsTutorialFinished(), c.Finished);
    }
    // The capture has to exist before the bad record is read, or the error would go by unseen.
    engine::LogCapture log;
    MetaTutorialService service(*_refs, _analytics);
    // The number 1 would turn into true in C++, but the reader must refuse it, log the error and
    // fall back to false.
    service.Deserialize(*service.ReadSaveData(Persistence::testing::TestEntry(R"({"TalentsTutorialFinished": 1})")));
    EXPECT_FALSE(service.TalentsTutorialFinished()) << "a bad flag takes its default";
    EXPECT_TRUE(log.ContainsError("\"TalentsTutorialFinished\" (1) is not true or false"));
}

} // namespace
