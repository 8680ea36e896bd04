/*
 * Runs the whole pick flow: offers are written into the player's pick model, the popup service
 * shows the popup, and a card's button is clicked. The popup reads the three offer slots and the
 * owned squad when it is shown. A click passes on a companion type, which the popup looks up in
 * the model's slots as they are at that moment, stores as the pick, and then closes. Tests that
 * show the popup more than once click a card in between, because that is what closes it, and
 * refill or clear the model before showing it again.
 */
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/progression/PlayerCompanionPickModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/audio/AudioService.h"
#include "services/audio/AudioSources.h"
#include "ui/level/PickCompanionCards.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PickCompanionPopupItem.h"
#include "ui/level/PickCompanionPopupMiniItem.h"
#include "ui/level/PopupsFixture.h"

namespace {

using Data::CompanionType;
using Tests::Popups::CompanionPreset;
using Tests::Popups::Offer;
using UI::Popups::Core::PickCompanionPopup;
using UI::Popups::Core::PickCompanionPopupItem;

// Distance between neighbouring items of the squad strip, passed to the popup and used again to
// work out the expected positions.
constexpr float MINI_STEP = 100.0f;

// Builds the popup by hand with its cards, strip and service around one runtime data model. Tests
// change that model directly and then call Show().
class PickCompanionPopupTest : public Tests::Popups::PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        // The runtime data is initialized before the popup is constructed with it and before a
        // test writes offers into its pick model.
        _playerRuntimeData.Initialize();
        _popup = &AddPopup<PickCompanionPopup>("PickCompanionPopup");
        _popup->SetCloseButton(nullptr);
        engine::GameObject& root = _popup->GetGameObject();
        for (int k = 0; k < PickCompanionPopup::CARDS_COUNT; ++k) {
            _cards[static_cast<size_t>(k)] = &Tests::Popups::AddCard(root, "Card" + std::to_string(k + 1));
        }
        // Set after the loop, once all the card pointers in the array are filled.
        _popup->SetCompanionItems(_cards);
        _strip = &root.CreateChild("MiniCompanions");
        _popup->SetMiniCompanions(&_strip->GetTransform(), &Tests::Popups::AddMiniTemplate(*_strip),
                                  MINI_STEP);
        // The service is started before Construct, which is given *_service.
        StartService();
        _popup->Construct(*_service, _lifetime.Token(), _playerRuntimeData);
    }

    // Returns a reference, so what a test writes here is what the popup reads, even while it is
    // open.
    Models::PlayerCompanionPickModel& Model() const { return _playerRuntimeData.CompanionPickModel(); }

    // Knife new, MachineGun owned at grade 2, Sniper new.
    void OfferThree() {
        // Offers refer to the fixture's presets by address; those are members and so outlive each
        // Show() in a test.
        Model().Companion1 = Offer(CompanionType::Knife, 0, nullptr, &_knife1);
        Model().Companion2 = Offer(CompanionType::MachineGun, 2, &_machineGun2, &_machineGun3);
        Model().Companion3 = Offer(CompanionType::Sniper, 0, nullptr, &_sniper1);
    }

    // Goes through the service and not the popup itself, so opening also counts towards the
    // service's AnyActive().
    PickCompanionPopup& Show() { return _service->Show<PickCompanionPopup>(); }

    bool CardShown(int k) const { return _cards[static_cast<size_t>(k)]->GetGameObject().ActiveSelf(); }

    Models::PlayerRuntimeDataModel _playerRuntimeData;
    PickCompanionPopup* _popup = nullptr;
    std::array<PickCompanionPopupItem*, PickCompanionPopup::CARDS_COUNT> _cards{};
    engine::GameObject* _strip = nullptr;
    const Data::UnitPreset _knife1 = CompanionPreset("Knife1");
    const Data::UnitPreset _machineGun2 = CompanionPreset("MachineGun2");
    const Data::UnitPreset _machineGun3 = CompanionPreset("MachineGun3");
    const Data::UnitPreset _sniper1 = CompanionPreset("Sniper1");
};

// Card k belongs to slot k. An empty slot hides its own card and the others do not move up, which
// the case with a gap in the middle shows: card 3 still holds Sniper.
TEST_F(PickCompanionPopupTest, EachCardShowsItsOfferAndOnlyOffersAreShown) {
    struct Case {
        std::string Name;
        std::array<bool, 3> Offered;
    };
    const std::vector<Case> cases = {
        {"three offers", {true, true, true}},
        {"two", {true, true, false}},
        {"one", {true, false, false}},
        {"a gap in the middle", {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All three slots are refilled in each round, because the round before may have emptied
        // some of them.
        OfferThree();
        if (!c.Offered[1]) {
            Model().Companion2.reset();
        }
        if (!c.Offered[2]) {
            Model().Companion3.reset();
        }

        Show();

        const std::array<CompanionType, 3> types = {CompanionType::Knife, CompanionType::MachineGun,
                                                    CompanionType::Sniper};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(CardShown(k), c.Offered[static_cast<size_t>(k)]) << "card " << k + 1;
            EXPECT_EQ(_popup->CompanionItem(k), _cards[static_cast<size_t>(k)]);
            if (c.Offered[static_cast<size_t>(k)]) {
                EXPECT_EQ(_cards[static_cast<size_t>(k)]->CompanionType(), types[static_cast<size_t>(k)]);
            }
        }
        // Checked even when slot 2 is empty. Hiding a card does not clear it, so it keeps "Level
        // 3" (owned grade 2 plus one) from the earlier cases; a case with three offers therefore
        // has to come first.
        EXPECT_EQ(_cards[1]->GetViews().LevelText->GetText(), "Level 3");
        // Card 1 is offered in every case, so clicking it can close the popup before the next
        // round shows it again.
        _cards[0]->GetViews().PickCompanion->OnClick.Invoke();
        Model().PickedCompanion.reset();
    }
}

// Shows the popup with three squad members, then with none, to check that the strip is rebuilt on
// each show.
TEST_F(PickCompanionPopupTest, TheStripShowsTheSquadInARowAndHidesWhenItIsEmpty) {
    OfferThree();
    // The squad is in no order of grade or type, so the test would notice if the strip sorted it.
    Model().OwnCompanions = {{2, "mg", CompanionType::MachineGun},
                             {6, "rpg", CompanionType::Rpg},
                             {1, "kn", CompanionType::Knife}};
    Show();

    // Stops the test here if the count is wrong, as the loop indexes the list up to 3.
    ASSERT_EQ(_popup->MiniCompanions().size(), 3u);
    EXPECT_TRUE(_strip->ActiveSelf());
    struct Mini {
        CompanionType Type;
        int Grade;
        std::string Icon;
    };
    const std::vector<Mini> expected = {{CompanionType::MachineGun, 2, "mg"},
                                        {CompanionType::Rpg, 6, "rpg"},
                                        {CompanionType::Knife, 1, "kn"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const UI::Popups::Core::PickCompanionPopupMiniItem& mini = *_popup->MiniCompanions()[i];
        EXPECT_EQ(mini.CompanionType(), expected[i].Type);
        EXPECT_EQ(mini.Grade(), expected[i].Grade);
        // Each copy shows its own pictures, not the template's or the first copy's.
        EXPECT_EQ(mini.GetViews().Icon->Sprite(), Tests::Popups::PICTURES_DIR / (expected[i].Icon + ".svg"));
        EXPECT_EQ(mini.GetViews().Grade->Sprite(), Tests::Popups::GradePicture(expected[i].Grade));
        // The icon a copy refers to must sit under that same copy. A reference still pointing into
        // the template would have another parent.
        EXPECT_EQ(&mini.GetViews().Icon->GetGameObject().GetTransform().GetParent()->GetGameObject(),
                  &mini.GetGameObject());
        EXPECT_TRUE(mini.GetGameObject().ActiveSelf());
        const glm::vec2 position =
            mini.GetGameObject().RequireComponent<engine::RectTransform>().AnchoredPosition();
        // The row is centred on 0: with three items the offset is (3 - 1) / 2 = 1, which gives x =
        // -100, 0 and 100.
        EXPECT_EQ(position, glm::vec2(MINI_STEP * (static_cast<float>(i) - 1.0f), -30.0f)) << "centred row";
    }
    // A copy of the list, because the next show empties the popup's own while the old items still
    // have to be checked.
    const std::vector<UI::Popups::Core::PickCompanionPopupMiniItem*> first = _popup->MiniCompanions();
    // Closes the popup so that it can be shown again with an empty squad.
    _cards[0]->GetViews().PickCompanion->OnClick.Invoke();

    Model().OwnCompanions.clear();
    Show();

    EXPECT_TRUE(_popup->MiniCompanions().empty());
    EXPECT_FALSE(_strip->ActiveSelf());
    for (const auto* old : first) {
        EXPECT_TRUE(old->GetGameObject().IsDestroyed()) << "the last show's items go";
    }
}

// Goes through the three cards on one popup and checks that the pick, the closing and the stopped
// time happen in the right order.
TEST_F(PickCompanionPopupTest, ClickingACardPicksItsOfferAndClosesThePopup) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("card " + std::to_string(k + 1));
        OfferThree();
        // Clears the pick of the previous card; otherwise it could pass for the pick of this one.
        Model().PickedCompanion.reset();
        Show();
        // One frame runs before time is checked to be standing still under the open popup.
        Frames(1);
        ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
        std::optional<Models::PickedCompanionModel> pickedOnClose;
        // The handler copies the pick at the moment the popup reports that it has closed. Reading
        // the model after the click could not tell whether the pick was made before or after
        // closing.
        const auto token = _popup->Closed.Add([&] { pickedOnClose = Model().PickedCompanion; });

        _cards[static_cast<size_t>(k)]->GetViews().PickCompanion->OnClick.Invoke();

        // Picks the slot that belongs to card k. The offers are still in the model after the
        // click, so the pick can be compared with its source.
        const std::optional<Models::PickedCompanionModel>& offer = k == 0   ? Model().Companion1
                                                                   : k == 1 ? Model().Companion2
                                                                            : Model().Companion3;
        ASSERT_TRUE(pickedOnClose.has_value()) << "the pick is made before the popup closes";
        EXPECT_EQ(pickedOnClose->CompanionType, offer->CompanionType);
        EXPECT_EQ(pickedOnClose->CurrentGrade, offer->CurrentGrade);
        EXPECT_EQ(pickedOnClose->NextGradePreset, offer->NextGradePreset);
        EXPECT_FALSE(IsShown(*_popup));
        EXPECT_FALSE(_service->AnyActive());
        // Time does not run again at the instant of closing; some wait is still left.
        EXPECT_GT(SecondsUntilTimeRuns(), 0.0f);
        // The handler refers to pickedOnClose, which ends with this round, so it must be removed
        // before the next card closes the popup.
        _popup->Closed.Remove(token);
    }
}

// A card's click carries its type and not its slot, and the slots are searched from the first. Two
// offers of one type therefore cannot be told apart by the card that was clicked.
TEST_F(PickCompanionPopupTest, AnOfferOfTheSameTypeTwiceGivesTheFirst) {
    OfferThree();
    // Grade 4 here against grade 2 in slot 2 reveals which of the two offers was taken.
    Model().Companion3 = Offer(CompanionType::MachineGun, 4, &_machineGun3, &_machineGun3);
    Show();

    // The third card is clicked, yet the pick has the grade of the second slot: 2, not 4.
    _cards[2]->GetViews().PickCompanion->OnClick.Invoke();

    ASSERT_TRUE(Model().PickedCompanion.has_value());
    EXPECT_EQ(Model().PickedCompanion->CurrentGrade, 2);
}

// The offer can change between showing and clicking. The popup then logs an error and leaves the
// pick empty, but still closes, so the player is not stuck in it.
TEST_F(PickCompanionPopupTest, AClickOnATypeNoLongerOfferedPicksNothingButStillCloses) {
    OfferThree();
    Show();
    // Written after Show(), so the card still holds Knife and reports it, while no slot offers
    // Knife any more.
    Model().Companion1 = Offer(CompanionType::Famas, 0, nullptr, &_knife1);
    // Starts capturing before the click, which is when the error is logged.
    engine::LogCapture log;

    _cards[0]->GetViews().PickCompanion->OnClick.Invoke();

    EXPECT_FALSE(Model().PickedCompanion.has_value());
    EXPECT_TRUE(log.ContainsError("nothing is picked"));
    EXPECT_FALSE(IsShown(*_popup));
}

// Clicks once on a valid offer and once on one that has been withdrawn. Both must sound, so the
// sound belongs to the click and not to a successful pick.
TEST_F(PickCompanionPopupTest, APickSoundsOnceWhateverIsPicked) {
    engine::Audio::Init(true);
    engine::testing::TempFolder folder;
    // A short clip is written to a temporary folder, so the test needs no sound file of the game.
    engine::testing::WriteWav(folder / "CompanionPick.wav", 0.2f);
    Services::AudioClipsStorage clips;
    clips.CompanionPick = engine::AudioClip::Load(folder / "CompanionPick.wav");
    Services::AudioService audio(Services::CreateAudioSettings(clips));
    audio.Initialize();
    // Constructs the popup a second time, now with audio; the fixture's set-up gives it none.
    _popup->Construct(*_service, _lifetime.Token(), _playerRuntimeData, &audio);
    // The silent backend records what is played. The cast to a reference throws if another backend
    // is active, so the test cannot go on with the wrong one.
    auto& silent = dynamic_cast<engine::SilentAudioBackend&>(engine::Audio::Backend());

    OfferThree();
    Show();
    _cards[1]->GetViews().PickCompanion->OnClick.Invoke();
    OfferThree();
    Show();
    // Withdraws Knife after the show, which makes the next click one that picks nothing.
    Model().Companion1 = Offer(CompanionType::Famas, 0, nullptr, &_knife1);
    _cards[0]->GetViews().PickCompanion->OnClick.Invoke();

    // Two clicks, two sounds: a sound per card or per show would change the count. It is asserted
    // because the entries are indexed next.
    ASSERT_EQ(silent.Played().size(), 2u);
    EXPECT_EQ(silent.Played()[0].Clip, "CompanionPick");
    EXPECT_EQ(silent.Played()[1].Clip, "CompanionPick");
    engine::Audio::Shutdown();
}

// Valid indices are 0 to 2; the values just outside on both sides must throw and not return null.
TEST_F(PickCompanionPopupTest, CardsOutsideTheThreeAreAnError) {
    EXPECT_THROW(_popup->CompanionItem(-1), std::out_of_range);
    EXPECT_THROW(_popup->CompanionItem(3), std::out_of_range);
}

} // namespace
