/*
 * Checks the talent roll: a column of decoy cards spins, stops on the drawn talent, and then the
 * effect and the apply button show. The fixture builds the view with its cards over a model at
 * level 0 and leaves it hidden. Show starts a roll and keeps its task, and the tests step frames
 * until that task completes. Timing is measured in frames of 1/60 s, so the waits are exact to
 * within a frame or two.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/meta/RollTalentsView.h"
#include "ui/meta/TalentCardsFixture.h"

namespace {

using Data::StatType;
using Tests::TalentCards::TalentCardsFixture;
using UI::Meta::RollTalentsView;
using UI::Meta::TalentItem;

constexpr int DECOYS = 12;
constexpr float STEP = 300.0f;
constexpr float ROLL_SECONDS =
    RollTalentsView::START_DELAY_SECONDS + RollTalentsView::SPIN_SECONDS + RollTalentsView::FX_DELAY_SECONDS;
static_assert(ROLL_SECONDS == 2.25f);
// 2.25 s at 60 frames a second is 135. The number is written by hand, so the assertion above stops
// the build if one of the view's delays changes and this count no longer fits.
constexpr int ROLL_FRAMES = 135;

class RollTalentsViewTest : public TalentCardsFixture {
protected:
    void SetUp() override {
        TalentCardsFixture::SetUp();
        engine::GameObject& root = _scene->CreateObject("RollTalentsView");
        RollTalentsView::Views views;
        views.Column = &root.CreateChild("Column").AddComponent<engine::RectTransform>();
        for (int i = 0; i < DECOYS; ++i) {
            TalentItem& card = MakeCard("Fake" + std::to_string(i), &views.Column->GetTransform());
            card.GetGameObject().AddComponent<engine::RectTransform>();
            views.FakeTalents.push_back(&card);
        }
        // The main card is made after the decoys, so it is card 12 when counting from 0. That is
        // why the column is expected to stop at -300 * 12 = -3600.
        views.MainTalent = &MakeCard("Main", &views.Column->GetTransform());
        views.MainTalent->GetGameObject().AddComponent<engine::RectTransform>();
        views.CardStep = STEP;
        views.ApplyButton = &root.CreateChild("Apply").AddComponent<engine::Button>();
        views.Fx = &root.CreateChild("Fx");
        views.FxRays = &views.Fx->CreateChild("Rays").GetTransform();
        _view = &root.AddComponent<RollTalentsView>();
        _view->SetViews(views);
        Tests::TalentCards::FillAtZero(_model, _data);
        _view->Construct(_data, _model, nullptr);
        // Hidden last, so that a roll has to switch the view on by itself.
        root.SetActive(false);
    }

    // The new task replaces the one before, so Done speaks of the latest roll, and is false until
    // the first Show.
    void Show(StatType stat) { _roll.emplace(_view->Show(stat)); }
    bool Done() const { return _roll && _roll->IsCompleted(); }
    bool ApplyShows() const { return Shows(&_view->GetViews().ApplyButton->GetGameObject()); }

    // Frames until the roll is done, at most `limit`; -1 when it never was.
    int FramesUntilDone(int limit) {
        // The check follows the frame, so the smallest count returned is 1 and callers can treat
        // anything above 0 as done.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (Done()) {
                return frame;
            }
        }
        return -1;
    }

    Data::TalentsData _data{Tests::TalentCards::EveryStat()};
    Models::TalentsModel _model;
    RollTalentsView* _view = nullptr;
    std::optional<engine::Task<>> _roll;
};

TEST_F(RollTalentsViewTest, TakesTwoAndAQuarterSecondsFromShowToTheApplyButton) {
    Show(StatType::Armor);
    EXPECT_TRUE(_view->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ApplyShows());
    EXPECT_FALSE(Shows(_view->GetViews().Fx));

    const int frames = FramesUntilDone(ROLL_FRAMES * 2);
    // Passes for 133 to 137 frames, which leaves room for waits that end a frame late.
    EXPECT_NEAR(frames, ROLL_FRAMES, 2) << "frames of 1/60 s";
    EXPECT_TRUE(ApplyShows());
    EXPECT_TRUE(Shows(_view->GetViews().Fx));
}

TEST_F(RollTalentsViewTest, SpinsOnlyAfterHalfASecondAndStopsOnTheDrawnTalent) {
    // Find has an entry to return because the fixture filled the model with every stat. At level 4
    // the card must read 5.
    _model.TalentUpgrades().Find(StatType::Armor)->Level = 4;
    Show(StatType::Armor);
    // 25 frames are about 0.42 s, just short of the half second; the 30 further on bring it to
    // about 0.92 s, well into the spin.
    Frames(25);
    EXPECT_FALSE(_view->IsSpinning());
    EXPECT_TRUE(_view->CurrentState().empty());
    Frames(30);
    EXPECT_TRUE(_view->IsSpinning());
    EXPECT_EQ(_view->CurrentState(), RollTalentsView::ROLL_STATE);
    EXPECT_FALSE(Shows(_view->GetViews().Fx)) << "the effect waits for the stop";

    ASSERT_GT(FramesUntilDone(ROLL_FRAMES), 0);
    const TalentItem& main = *_view->GetViews().MainTalent;
    EXPECT_EQ(main.Stat(), StatType::Armor);
    EXPECT_EQ(main.GetViews().LevelText->GetText(), "5") << "the level the talent is about to reach";
    EXPECT_FLOAT_EQ(_view->GetViews().Column->AnchoredPosition().y, -STEP * DECOYS);
    EXPECT_TRUE(Shows(&main.GetGameObject()));
    for (const TalentItem* decoy : _view->GetViews().FakeTalents) {
        EXPECT_FALSE(Shows(&decoy->GetGameObject())) << "a decoy outside the window shows";
    }
}

// A clock that follows the time scale would stand still here and the roll would never end, so the
// usual frame count shows that the view runs on unscaled time.
TEST_F(RollTalentsViewTest, RunsOnWhileTheTimeScaleIsZero) {
    engine::Time::SetTimeScale(0.0f);
    Show(StatType::Damage);
    EXPECT_NEAR(FramesUntilDone(ROLL_FRAMES * 2), ROLL_FRAMES, 2);
}

TEST_F(RollTalentsViewTest, DecoysAreDrawnFromEveryStat) {
    // A fixed seed gives the same draws on each run, so the test cannot fail by chance now and
    // then.
    engine::Random::InitState(11);
    std::set<StatType> seen;
    // 20 rolls of 12 decoys: a draw that leaves out any stat misses it almost surely.
    for (int roll = 0; roll < 20; ++roll) {
        Show(StatType::MaxHealth);
        // The decoys are read before any frame has passed, so their talents must be set by the
        // time Show returns.
        for (const TalentItem* decoy : _view->GetViews().FakeTalents) {
            seen.insert(decoy->Stat());
            EXPECT_EQ(decoy->GetViews().LevelText->GetText(), "1");
        }
        ASSERT_GT(FramesUntilDone(ROLL_FRAMES * 2), 0);
        _view->GetViews().ApplyButton->OnClick.Invoke();
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(Data::STAT_TYPES_COUNT));
}

TEST_F(RollTalentsViewTest, ApplyHidesTheView) {
    Show(StatType::Damage);
    ASSERT_GT(FramesUntilDone(ROLL_FRAMES * 2), 0);
    _view->GetViews().ApplyButton->OnClick.Invoke();
    EXPECT_FALSE(_view->GetGameObject().ActiveSelf());
}

// The object is removed when Frames flushes the destroys, after which _view must not be used; Done
// reads just the task held by the fixture. The 60 and 120 frames make 3 s, longer than a full
// roll, so a tween left behind would have had time to run on the removed cards.
TEST_F(RollTalentsViewTest, AViewDestroyedMidSpinLeavesNoTweenBehind) {
    Show(StatType::Damage);
    Frames(60);
    ASSERT_TRUE(_view->IsSpinning());
    engine::Destroy(_view->GetGameObject());
    Frames(120);
    EXPECT_TRUE(Done()) << "the roll of a view that is gone ends";
}

} // namespace
