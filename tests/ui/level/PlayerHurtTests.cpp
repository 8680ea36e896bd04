/*
 * Checks how the player's health turns into feedback: a flash and a shake on a hit, and a pulsing
 * bar at low health. The views hold a reference to one health model and are stepped by hand, so a
 * test writes the model and then advances a frame. A hit is a drop in health since the previous
 * step, which means the first step merely sets the starting point and must come before the first
 * hit.
 */
#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/world/UnitsHealthForShowModel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "ui/level/PlayerHealthUI.h"
#include "ui/level/PlayerHurtUI.h"
#include "ui/level/PopupsFixture.h"

namespace {

using UI::Core::PlayerHealthUI;
using UI::Core::PlayerHurtUI;

// Fixed step used for each advance, so the fades do not depend on real time.
constexpr float FRAME = 1.0f / 60.0f;
constexpr float MAX_HEALTH = 200.0f;

// Holds the health model and the hurt view under test. SetUp leaves the view with full health
// already seen, so a test can start with a hit.
class PlayerHurtTest : public Tests::Popups::PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        Fresh(MAX_HEALTH);
    }

    // A new view that has seen the player at `health`.
    void Fresh(float health) {
        // A new view each time, so no flash, shake or remembered health carries over between
        // cases.
        _hurt = &_scene->CreateObject("Hurt").AddComponent<PlayerHurtUI>();
        _hurt->Construct(_model);
        Health(health);
    }

    // Writes the model and steps one frame, which is when the view notices the change. Calling it
    // again with the same value just lets time pass.
    void Health(float health) {
        _model.PlayerHealthData = {health, MAX_HEALTH, false};
        _hurt->Advance(FRAME);
    }

    Models::UnitsHealthForShowModel _model;
    PlayerHurtUI* _hurt = nullptr;
};

TEST_F(PlayerHurtTest, AHitFlashesByItsSizeAndOnlyABigOneShakes) {
    struct Case {
        const char* Name;
        float Damage;
        bool Flashes;
        bool Shakes;
    };
    // The limit for a big hit is inclusive: a hit of exactly BIG_HIT_FRACTION of the maximum
    // shakes, and one health point less only flashes.
    const std::vector<Case> cases = {
        {"no change", 0.0f, false, false},
        {"a scratch flashes faintly", 2.0f, true, false},
        {"just under a big hit", MAX_HEALTH * PlayerHurtUI::BIG_HIT_FRACTION - 1.0f, true, false},
        {"a big hit shakes too", MAX_HEALTH * PlayerHurtUI::BIG_HIT_FRACTION, true, true},
        {"healing is no hit", -20.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts at 160 of 200, so that healing by 20 is a real rise to 180 and is not lost at the
        // maximum.
        Fresh(MAX_HEALTH - 40.0f);
        ASSERT_EQ(_hurt->FlashAlpha(), 0.0f);
        Health(MAX_HEALTH - 40.0f - c.Damage);
        EXPECT_EQ(_hurt->FlashAlpha() > 0.0f, c.Flashes);
        if (c.Flashes) {
            // The flash strength depends on the share of maximum health lost: a scratch of 2 out
            // of 200 is 0.01. The tolerance leaves room for fading within the same step.
            EXPECT_NEAR(_hurt->FlashAlpha(), PlayerHurtUI::FlashFor(c.Damage / MAX_HEALTH), 0.05f);
        }
        EXPECT_EQ(glm::length(_hurt->ShakeOffset()) > 0.0f, c.Shakes);
    }
}

TEST_F(PlayerHurtTest, TheFlashAndTheShakeFadeAway) {
    Health(MAX_HEALTH * 0.5f);
    const float first = _hurt->FlashAlpha();
    // Health stays at the new value, so there is no further hit to renew the flash. Half its
    // duration dims it but must not end it.
    for (float t = 0.0f; t < PlayerHurtUI::FLASH_SECONDS * 0.5f; t += FRAME) {
        Health(MAX_HEALTH * 0.5f);
    }
    EXPECT_LT(_hurt->FlashAlpha(), first);
    EXPECT_GT(_hurt->FlashAlpha(), 0.0f);
    // Together with the first loop this is one and a half times the flash's duration, after which
    // both effects must be exactly zero and not merely small.
    for (float t = 0.0f; t < PlayerHurtUI::FLASH_SECONDS; t += FRAME) {
        Health(MAX_HEALTH * 0.5f);
    }
    EXPECT_EQ(_hurt->FlashAlpha(), 0.0f);
    EXPECT_EQ(_hurt->ShakeOffset(), glm::vec2(0.0f));
}

TEST_F(PlayerHurtTest, APlayerNotYetKnownOrALevelThatRefillsItIsNoHit) {
    // Set up without Fresh(), which would give the view a known health first. The step from
    // default data to a full 200 must not count as a hit.
    _model.PlayerHealthData = {};
    _hurt = &_scene->CreateObject("Fresh").AddComponent<PlayerHurtUI>();
    _hurt->Construct(_model);
    _hurt->Advance(FRAME);
    _model.PlayerHealthData = {MAX_HEALTH, MAX_HEALTH, false};
    _hurt->Advance(FRAME);
    EXPECT_EQ(_hurt->FlashAlpha(), 0.0f);
}

TEST(PlayerHurtFlash, GrowsWithTheHitUpToFull) {
    EXPECT_EQ(PlayerHurtUI::FlashFor(0.0f), 0.0f);
    // A tiny hit starts from MIN_FLASH so that it can be seen, then grows by 3.5 times the
    // fraction: 0.001 adds 0.0035. No damage at all gives 0, not the minimum.
    EXPECT_FLOAT_EQ(PlayerHurtUI::FlashFor(0.001f), PlayerHurtUI::MIN_FLASH + 0.0035f);
    EXPECT_LT(PlayerHurtUI::FlashFor(0.05f), PlayerHurtUI::FlashFor(0.1f));
    EXPECT_EQ(PlayerHurtUI::FlashFor(PlayerHurtUI::FULL_FLASH_FRACTION), 1.0f);
    // A hit of three times the maximum health is capped at a full flash.
    EXPECT_EQ(PlayerHurtUI::FlashFor(3.0f), 1.0f);
}

// Takes the bar from half health to low and back to full, checking that it starts to pulse and
// then returns to its original scale and colour.
TEST_F(PlayerHurtTest, LowHealthPulsesTheBarAndHealthAboveItSettlesIt) {
    engine::GameObject& object = _scene->CreateObject("Health");
    auto& fill = object.CreateChild("Fill").AddComponent<engine::Image>();
    auto& view = object.AddComponent<PlayerHealthUI>();
    const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    view.SetPulse(&object.GetTransform(), &fill, green, red);
    fill.SetColor(green);
    view.Construct(_model);

    _model.PlayerHealthData = {MAX_HEALTH * 0.5f, MAX_HEALTH, false};
    view.AdvancePulse(FRAME);
    EXPECT_FALSE(view.IsPulsing());

    // Exactly at the limit already counts as low.
    _model.PlayerHealthData = {MAX_HEALTH * PlayerHealthUI::LOW_HEALTH_FRACTION, MAX_HEALTH, false};
    float largest = 1.0f;
    // Steps through one full pulse and keeps the largest scale seen, since the peak falls
    // somewhere inside it. Whole frames may just miss the peak, hence the tolerance of 0.01 below.
    for (float t = 0.0f; t < 1.0f / PlayerHealthUI::PULSES_PER_SECOND; t += FRAME) {
        view.AdvancePulse(FRAME);
        largest = std::max(largest, object.GetTransform().GetLocalScale().x);
    }
    EXPECT_TRUE(view.IsPulsing());
    EXPECT_NEAR(largest, 1.0f + PlayerHealthUI::PULSE_SCALE, 0.01f) << "one whole beat";
    EXPECT_GT(fill.GetColor().r, 0.4f) << "the fill reddens";

    _model.PlayerHealthData = {MAX_HEALTH, MAX_HEALTH, false};
    // A single step after recovery must restore scale and colour exactly; a bar that faded back
    // slowly would fail here.
    view.AdvancePulse(FRAME);
    EXPECT_FALSE(view.IsPulsing());
    EXPECT_EQ(object.GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_EQ(fill.GetColor(), green);
}

} // namespace
