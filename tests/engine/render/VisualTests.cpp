/*
 * Checks how a Visual combines its base colour with an emission colour, and who owns these values.
 * Colours are set and read by property name, and DrawColor gives the sum that is drawn. The tests
 * also cover independence between visuals, copying from a prefab, and the error for an unknown
 * name.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/render/Visual.h"
#include "engine/scene/SceneFixture.h"

namespace engine::testing {
namespace {

constexpr Color RED{0.8f, 0.1f, 0.1f, 1.0f};
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};

class VisualTest : public SceneFixture {
protected:
    Visual& AddVisual() {
        return scene->CreateObject("unit").AddComponent<Visual>(VisualShape::CapsuleBillboard, RED,
                                                                glm::vec3(1.0f, 2.0f, 1.0f));
    }

    Scene* scene = &Load("Visuals");
};

TEST_F(VisualTest, EmissionBrightensTheBaseColourUntilItIsRemoved) {
    Visual& visual = AddVisual();
    EXPECT_EQ(visual.DrawColor(), RED) << "no glow by default";

    visual.SetColor(Visual::EMISSION_COLOR_PROPERTY, WHITE);
    EXPECT_EQ(visual.GetColor("_EmissionColor"), WHITE);
    EXPECT_EQ(visual.GetColor("_Color"), RED) << "the base colour is kept";
    // The sum 1.8, 1.1, 1.1 is limited to 1 in each channel.
    EXPECT_EQ(visual.DrawColor(), (Color{1.0f, 1.0f, 1.0f, 1.0f})) << "base plus white clamps to white";

    visual.SetColor("_EmissionColor", {0.1f, 0.2f, 0.0f, 1.0f});
    // Green is 0.1 + 0.2; the tolerant comparison absorbs float rounding.
    EXPECT_FLOAT_EQ(visual.DrawColor().g, 0.3f);

    // Black adds nothing, so setting it is how a glow is taken away.
    visual.SetColor("_EmissionColor", BLACK);
    EXPECT_EQ(visual.DrawColor(), RED);
}

TEST_F(VisualTest, OverridesBelongToOneVisual) {
    Visual& first = AddVisual();
    Visual& second = AddVisual();
    first.SetColor("_EmissionColor", WHITE);
    second.SetColor("_Color", BLACK);
    EXPECT_EQ(first.GetColor("_Color"), RED);
    // The second visual never had an emission set, so it reports the default, black.
    EXPECT_EQ(second.GetColor("_EmissionColor"), BLACK);
}

TEST_F(VisualTest, InstantiatedCopiesStartFromTheTemplatesColoursAndChangeAlone) {
    Prefab prefab("unit");
    GameObject& root = prefab.CreateObject("unit");
    root.AddComponent<Visual>(VisualShape::Sphere, RED, glm::vec3(1.0f)).SetColor("_EmissionColor", WHITE);
    GameObject& copy = Instantiate(root, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Visual& visual = copy.RequireComponent<Visual>();
    EXPECT_EQ(visual.GetColor("_EmissionColor"), WHITE);
    visual.SetColor("_EmissionColor", BLACK);
    // The copy went black, yet the template keeps white, so later copies would still start with
    // the glow.
    EXPECT_EQ(root.RequireComponent<Visual>().GetColor("_EmissionColor"), WHITE);
}

TEST_F(VisualTest, UnknownPropertyIsAnErrorNamingIt) {
    Visual& visual = AddVisual();
    try {
        // A try block rather than EXPECT_THROW, because the message must contain the misspelt
        // name.
        visual.SetColor("_EmisionColor", WHITE);
        FAIL() << "a misspelt property was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("_EmisionColor"), std::string::npos);
    }
    EXPECT_THROW(visual.GetColor("_Tint"), std::invalid_argument);
}

} // namespace
} // namespace engine::testing
