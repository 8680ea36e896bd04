/*
 * Checks how companion objects show their grade, from 1 to 6, through model scale, trim, glow and
 * body emission. LookOf reads these from an object's named children into a plain Look value, so a
 * test can take a snapshot, call ShowGrade and compare the two. Units are instantiated from the
 * templates into an empty scene, and the templates are read again afterwards to show that only the
 * copy changed. The last test works on template sizes alone and compares them with the player's.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/world/UnitViews.h"
#include "engine/app/EngineState.h"
#include "engine/render/Visual.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "scenes/CompanionGradeStyle.h"
#include "scenes/UnitTemplates.h"

namespace {

using ECS::Components::CompanionView;
using Scenes::CompanionGradeStyle;
using Scenes::UnitTemplates;

const glm::quat NO_ROTATION{1.0f, 0.0f, 0.0f, 0.0f};
// These are the type parts of template names: the fixture puts COMPANION_UNIT_PREFIX in front of
// them.
constexpr const char* TYPES[] = {"Knife", "MachineGun", "Rpg", "Famas", "LaserStrike", "Sniper"};

// What a companion's object shows of its grade.
struct Look {
    float ModelScale = 0.0f;
    engine::Color Trim;
    float TrimDiameter = 0.0f;
    bool Glowing = false;
    engine::Color BodyEmission;
};

// Looks at direct children only and compares whole names. A missing child throws with its name, so
// callers can use the reference without a null check.
engine::GameObject& Child(const engine::GameObject& parent, std::string_view name) {
    for (const engine::Transform* child : parent.GetTransform().Children()) {
        if (child->GetGameObject().Name() == name) {
            return child->GetGameObject();
        }
    }
    throw std::logic_error("no child " + std::string(name));
}

Look LookOf(const engine::GameObject& unit) {
    const engine::GameObject& model = Child(unit, "Model");
    const auto& trim = Child(unit, "GradeTrim").RequireComponent<engine::Visual>();
    // The x scale stands for the whole model's scale. The trim's plain colour and the model's
    // emission colour are read through the same getter, told apart by the property argument.
    return {model.GetTransform().GetLocalScale().x, trim.GetColor(), trim.Size().x,
            Child(unit, "GradeGlow").ActiveSelf(),
            model.RequireComponent<engine::Visual>().GetColor(engine::Visual::EMISSION_COLOR_PROPERTY)};
}

class CompanionTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Level");
    }
    const engine::GameObject& Template(const char* type) const {
        return *_templates.Find(std::string(UnitTemplates::COMPANION_UNIT_PREFIX) + type);
    }

    UnitTemplates _templates;
};

TEST_F(CompanionTemplatesTest, ALiveCompanionShowsEachGradeItIsRaisedToAndTheTemplateStaysAtGradeOne) {
    for (const char* type : TYPES) {
        SCOPED_TRACE(type);
        const Look templateLook = LookOf(Template(type));
        engine::GameObject& unit = engine::Instantiate(Template(type), glm::vec3(0.0f), NO_ROTATION);
        auto* look = unit.RequireComponent<CompanionView>().GradeLook;
        ASSERT_NE(look, nullptr);
        // The look reached through the copy's view must sit on the copy itself. A reference left
        // pointing at the template would make ShowGrade change the template instead.
        ASSERT_EQ(&look->GetGameObject(), &unit) << "the copy's own look";

        // Starting from zero makes grade 1 prove that its scale and trim are positive; from then
        // on each grade must be strictly larger than the one before.
        float lastScale = 0.0f;
        float lastTrim = 0.0f;
        for (int grade = 1; grade <= 6; ++grade) {
            SCOPED_TRACE(grade);
            look->ShowGrade(grade);

            const Look shown = LookOf(unit);
            EXPECT_GT(shown.ModelScale, lastScale);
            EXPECT_GT(shown.TrimDiameter, lastTrim);
            // Grades count from 1 and the colour table from 0, so grade 6 takes entry 5.
            EXPECT_EQ(shown.Trim, CompanionGradeStyle::GradeColors()[static_cast<size_t>(grade - 1)]);
            EXPECT_EQ(shown.Glowing, grade == 6);
            // A default Color stands for no emission here, so the body may light up at grade 6 and
            // at no lower grade.
            EXPECT_EQ(shown.BodyEmission != engine::Color{}, grade == 6);
            lastScale = shown.ModelScale;
            lastTrim = shown.TrimDiameter;
        }
        EXPECT_LT(lastScale, 1.3f) << "a few percent per grade";

        // The template is read after its copy has been through all six grades; the first trim
        // colour and no glow mean it still shows grade 1.
        const Look original = LookOf(Template(type));
        EXPECT_EQ(original.ModelScale, templateLook.ModelScale);
        EXPECT_EQ(original.Trim, CompanionGradeStyle::GradeColors()[0]);
        EXPECT_FALSE(original.Glowing);
    }
}

TEST_F(CompanionTemplatesTest,
       ShowingALowerGradeAgainUndoesTheTopGradesGlowAndOutOfRangeGradesShowTheNearest) {
    engine::GameObject& unit = engine::Instantiate(Template("Rpg"), glm::vec3(0.0f), NO_ROTATION);
    auto& look = *unit.RequireComponent<CompanionView>().GradeLook;
    look.ShowGrade(2);
    const Look second = LookOf(unit);

    // Going up to 6 and back to 2 must give the same look as reaching 2 directly, so ShowGrade has
    // to switch the glow and emission off as well as on.
    look.ShowGrade(6);
    look.ShowGrade(2);
    const Look again = LookOf(unit);
    EXPECT_EQ(again.ModelScale, second.ModelScale);
    EXPECT_EQ(again.TrimDiameter, second.TrimDiameter);
    EXPECT_FALSE(again.Glowing);
    EXPECT_EQ(again.BodyEmission, second.BodyEmission);

    // Each pair is the grade asked for and the grade expected to show: 0 and -3 show 1, while 7
    // and 1000 show 6.
    const std::pair<int, int> clamped[] = {{0, 1}, {-3, 1}, {7, 6}, {1000, 6}};
    for (const auto& [asked, shown] : clamped) {
        SCOPED_TRACE(asked);
        look.ShowGrade(shown);
        const Look expected = LookOf(unit);
        look.ShowGrade(asked);
        const Look actual = LookOf(unit);
        EXPECT_EQ(actual.ModelScale, expected.ModelScale);
        EXPECT_EQ(actual.Trim, expected.Trim);
        EXPECT_EQ(actual.Glowing, expected.Glowing);
    }
}

TEST_F(CompanionTemplatesTest, AtTheTopGradeEveryCompanionIsStillSmallerThanThePlayer) {
    const auto& player =
        _templates.Find(UnitTemplates::PLAYER_UNIT)->GetComponentInChildren<engine::Visual>(true);
    ASSERT_NE(player, nullptr);
    for (const char* type : TYPES) {
        SCOPED_TRACE(type);
        const auto* body = Template(type).GetComponentInChildren<engine::Visual>(true);
        ASSERT_NE(body, nullptr);
        // The template's body size is multiplied by the grade 6 scale, so no unit has to be
        // instantiated and raised. Width and height must both stay below the player's.
        EXPECT_LT(body->Size().y * CompanionGradeStyle::ScaleOf(6), player->Size().y);
        EXPECT_LT(body->Size().x * CompanionGradeStyle::ScaleOf(6), player->Size().x);
    }
}

} // namespace
