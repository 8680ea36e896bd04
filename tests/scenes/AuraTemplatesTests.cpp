/*
 * Checks the squad and enemy damage aura templates by making copies of them from a UnitTemplates
 * member and reading the copies' visuals and pulse component. The fixture loads an empty "Level"
 * scene before a test makes its copies. Time moves only through Frame, so the pulse test can pick
 * exact points of the period and compare the rim's alpha there. The template is read again at the
 * end to show that animating a copy leaves it alone.
 */
#include <gtest/gtest.h>
#include <string_view>

#include "engine/app/EngineState.h"
#include "engine/core/Time.h"
#include "engine/render/Visual.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "scenes/AuraTemplates.h"
#include "scenes/UnitTemplates.h"

namespace {

using Scenes::AuraPulseView;

class AuraTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Level");
    }
    engine::GameObject& Copy(std::string_view name) {
        const engine::GameObject* original = _templates.Find(name);
        EXPECT_NE(original, nullptr);
        return engine::Instantiate(*original, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    // The clock is moved before the behaviours run, so that their update already sees the new
    // time.
    static void Frame(float seconds) {
        engine::Time::Advance(seconds);
        engine::SceneManager::UpdateBehaviours();
    }

    Scenes::UnitTemplates _templates;
};

TEST_F(AuraTemplatesTest, AnAuraIsATranslucentFlatDiscOfRadiusOneDrawnUnderTheUnits) {
    for (const std::string_view name : {Scenes::SQUAD_DAMAGE_AURA, Scenes::ENEMY_DAMAGE_AURA}) {
        SCOPED_TRACE(name);
        engine::GameObject& aura = Copy(name);
        const auto* fill = aura.GetComponentInChildren<engine::Visual>();
        ASSERT_NE(fill, nullptr);

        EXPECT_EQ(fill->Shape(), engine::VisualShape::Disc);
        // Size is a diameter: 2 across gives the radius of one.
        EXPECT_EQ(fill->Size().x, 2.0f);
        EXPECT_GT(fill->GetColor().a, 0.0f);
        EXPECT_LT(fill->GetColor().a, 0.5f);
        EXPECT_LT(fill->Layer(), 0);
        const auto* pulse = aura.GetComponent<AuraPulseView>();
        ASSERT_NE(pulse, nullptr);
        ASSERT_NE(pulse->Rim, nullptr);
        EXPECT_LT(pulse->Rim->Layer(), 0);
    }
}

TEST_F(AuraTemplatesTest, TheSidesTellApartByHue) {
    const auto* squad = Copy(Scenes::SQUAD_DAMAGE_AURA).GetComponentInChildren<engine::Visual>();
    const auto* enemy = Copy(Scenes::ENEMY_DAMAGE_AURA).GetComponentInChildren<engine::Visual>();

    // Cool: more blue than red; magenta: more red and blue than green.
    EXPECT_GT(squad->GetColor().b, squad->GetColor().r);
    EXPECT_GT(enemy->GetColor().r, enemy->GetColor().g);
    EXPECT_GT(enemy->GetColor().b, enemy->GetColor().g);
}

TEST_F(AuraTemplatesTest, TheRimOfACopyPulsesOnGameTimeAndTheTemplateStaysAsBuilt) {
    engine::GameObject& aura = Copy(Scenes::SQUAD_DAMAGE_AURA);
    const auto& pulse = *aura.GetComponent<AuraPulseView>();
    const engine::GameObject* original = _templates.Find(Scenes::SQUAD_DAMAGE_AURA);
    const auto& templateRim = *original->GetComponent<AuraPulseView>()->Rim;
    // The copy's Rim has to point at the copy's own child; if it still pointed at the template's
    // rim, the pulse would recolour the template.
    ASSERT_TRUE(pulse.Rim->GetTransform().IsChildOf(aura.GetTransform()));
    const float builtAlpha = templateRim.GetColor().a;

    Frame(AuraPulseView::PULSE_PERIOD * 0.5f);
    const float wide = pulse.Rim->GetColor().a;
    Frame(AuraPulseView::PULSE_PERIOD * 0.5f);
    const float narrow = pulse.Rim->GetColor().a;
    // With the time scale at zero, a further quarter period must leave the alpha exactly as it
    // was, which shows that the pulse follows game time.
    engine::Time::SetTimeScale(0.0f);
    Frame(AuraPulseView::PULSE_PERIOD * 0.25f);

    EXPECT_GT(wide, narrow);
    EXPECT_EQ(pulse.Rim->GetColor().a, narrow);
    EXPECT_EQ(templateRim.GetColor().a, builtAlpha);
}

} // namespace
