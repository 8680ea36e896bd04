/*
 * Checks the companion offer that follows a level-up, from gaining experience to the squad it
 * leaves behind. Tests raise experience through the model, read the offer from the pick model or
 * the popup, answer it and step frames so that the systems apply the choice. Time stands still
 * while an offer is open, and a level-up with nothing to offer must leave it running.
 */
#include <gtest/gtest.h>
#include <set>

#include "core/progression/PlayerCompanionPickModel.h"
#include "core/progression/PlayerExperienceModel.h"
#include "core/progression/SquadLevelFixture.h"
#include "core/stats/StatsService.h"
#include "core/world/UnitViews.h"
#include "data/UnitPresetsData.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "scenes/GameContent.h"

namespace {

using Data::CompanionType;
using Models::PlayerExperienceModel;
using Tests::Progression::SquadLevelTest;

using PickCompanionInALevel = SquadLevelTest;

// Copies the filled options in slot order and skips the empty ones, so the size of the result is
// the number of companions on offer.
std::vector<Models::PickedCompanionModel> Offer(const Models::PlayerCompanionPickModel& pick) {
    std::vector<Models::PickedCompanionModel> offer;
    for (const auto* entry : {&pick.Companion1, &pick.Companion2, &pick.Companion3}) {
        if (entry->has_value()) {
            offer.push_back(**entry);
        }
    }
    return offer;
}

TEST_F(PickCompanionInALevel, TwoLevelsAtOnceAreOfferedOneAfterAnother) {
    // A single call crosses two thresholds, from level 1 to level 3, so two offers are owed
    // although one popup is shown.
    Exp().SetExperience(20.0f);
    ASSERT_EQ(Exp().Level(), 3);
    EXPECT_TRUE(_level.PickPopupShown());
    _level.StepFrames(1);
    // The pause is checked after a frame has run, while the popup is already up as soon as the
    // experience is set.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    ASSERT_TRUE(_level.AnswerPick(0));
    _level.StepFrames(2);
    EXPECT_TRUE(_level.PickPopupShown()) << "the second level's offer follows";
    EXPECT_EQ(Companions().size(), 1u);

    ASSERT_TRUE(_level.AnswerPick(0));
    _level.StepFrames(2);
    EXPECT_FALSE(_level.PickPopupShown());
    // Both answers have to add somebody, which shows that the second offer was a real one and not
    // the first shown again.
    EXPECT_EQ(Companions().size(), 2u);
}

TEST_F(PickCompanionInALevel, ALevelUpRingsOutFromThePlayer) {
    const auto& view = World()
                           .GetPool<ECS::Components::UnitComponent>()
                           .Get(Player())
                           .Transform->GetGameObject()
                           .RequireComponent<ECS::Components::PlayerView>();
    ASSERT_NE(view.LevelUpRing, nullptr);
    EXPECT_FALSE(view.LevelUpRing->IsPlaying());

    // No frame is stepped before the check below, so the ring has to start within this call.
    Exp().SetExperience(PlayerExperienceModel::ThresholdFor(1));

    EXPECT_TRUE(view.LevelUpRing->IsPlaying());
}

TEST_F(PickCompanionInALevel, AnOfferHoldsThreeDifferentTypesBelowTheTopGrade) {
    for (int levelUp = 0; levelUp < 12; ++levelUp) {
        SCOPED_TRACE("level-up " + std::to_string(levelUp + 1));
        // Exactly the amount the current level asks for, so each pass gains one level and opens
        // one offer.
        Exp().SetExperience(PlayerExperienceModel::ThresholdFor(Exp().Level()));
        ASSERT_TRUE(_level.PickPopupShown());
        const auto offer = Offer(Pick());
        ASSERT_EQ(offer.size(), 3u);
        // A set drops duplicates, so a size of three at the end means three different types.
        std::set<CompanionType> types;
        for (const auto& entry : offer) {
            types.insert(entry.CompanionType);
            ASSERT_NE(entry.NextGradePreset, nullptr);
            // The preset on offer is one grade above what the squad has. A type not yet owned
            // counts as grade 0, so a Knife would be offered as "Knife1".
            EXPECT_EQ(entry.NextGradePreset->Id,
                      Data::CompanionPresetId(entry.CompanionType, entry.CurrentGrade + 1));
            // The current preset is null exactly when the type is not owned yet.
            EXPECT_EQ(entry.CurrentGradePreset == nullptr, entry.CurrentGrade == 0);
        }
        EXPECT_EQ(types.size(), 3u);
        // The answer moves through the first, second and third option in turn, so the squad grows
        // by choices from all three places.
        ASSERT_TRUE(_level.AnswerPick(levelUp % 3));
        _level.StepFrames(2);
    }
}

// With the five other types at the top grade only the owned Knife is left to offer, as an upgrade.
TEST_F(PickCompanionInALevel, AnOwnedGradeTwoCompanionIsOfferedAsGradeThreeAndRaisedInPlace) {
    for (const CompanionType type : {CompanionType::MachineGun, CompanionType::Rpg, CompanionType::Famas,
                                     CompanionType::LaserStrike, CompanionType::Sniper}) {
        AddCompanion(type, Models::MAX_COMPANION_GRADE);
    }
    const int knife = AddCompanion(CompanionType::Knife, 2);
    auto& health = World().GetPool<ECS::Components::HealthComponent>().Get(knife);
    // An unusual value that a heal or a newly made companion would replace, so finding it again
    // shows that the same entity was kept.
    health.Health = 7.0f;
    const glm::vec3 slot = Companion(knife).PositionOffset;

    Exp().SetExperience(PlayerExperienceModel::ThresholdFor(1));
    const auto offer = Offer(Pick());
    // Stops the test here if the offer is empty, before the first option is read.
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].CompanionType, CompanionType::Knife);
    EXPECT_EQ(offer[0].CurrentGrade, 2);
    ASSERT_NE(offer[0].CurrentGradePreset, nullptr);
    EXPECT_EQ(offer[0].CurrentGradePreset->Id, "Knife2");
    EXPECT_EQ(offer[0].NextGradePreset->Id, "Knife3");

    ASSERT_TRUE(_level.AnswerPick(0));
    _level.StepFrames(2);

    // Five companions at the top grade plus the Knife make six, the same number as before the
    // pick.
    EXPECT_EQ(Companions().size(), 6u) << "raised in place, nobody new";
    EXPECT_EQ(Companion(knife).Grade, 3);
    EXPECT_EQ(Companion(knife).PositionOffset, slot);
    // The upgrade raises the maximum but must not touch current health.
    EXPECT_EQ(health.Health, 7.0f);
    const Data::UnitPreset& knife3 = *_level.Content().CompanionPresets.GetPreset("Knife3");
    // Goes through the whole preset, so a stat left at its grade two value would fail, and the
    // message gives its type as a number.
    for (const Data::Stat& stat : knife3.Stats) {
        EXPECT_FLOAT_EQ(_level.Stats().Get(knife, stat.Type), stat.Value) << static_cast<int>(stat.Type);
    }
}

TEST_F(PickCompanionInALevel, WithEveryTypeAtTheTopGradeALevelUpOffersNothing) {
    for (const CompanionType type : Data::OFFERED_COMPANION_TYPES) {
        AddCompanion(type, Models::MAX_COMPANION_GRADE);
    }
    Exp().SetExperience(PlayerExperienceModel::ThresholdFor(1));
    // The level still rises; it is just the offer that is missing.
    EXPECT_EQ(Exp().Level(), 2);
    EXPECT_FALSE(_level.PickPopupShown());
    _level.StepFrames(2);
    // Without a popup to answer, a paused game could never resume, so the time scale has to stay
    // at 1.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A pick that reaches the squad after the player fell has nobody to join: it is dropped, not retried.
TEST_F(PickCompanionInALevel, APickAfterThePlayersDeathIsDropped) {
    Exp().SetExperience(PlayerExperienceModel::ThresholdFor(1));
    ASSERT_TRUE(_level.PickPopupShown());
    // The choice is written straight into the model and the popup is not clicked, so it is still
    // waiting to be handled when the player dies.
    Pick().PickedCompanion = Pick().Companion1;
    KillThePlayer();

    _level.StepFrames(1);
    // The choice has to be cleared even though nobody joined, or it would be tried again on later
    // frames.
    EXPECT_FALSE(Pick().PickedCompanion.has_value());
    EXPECT_TRUE(Companions().empty());
}

} // namespace
