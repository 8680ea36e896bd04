/*
 * Checks that the HUD's top row respects the screen's safe area. For each screen case a fresh
 * level is laid out once without the case's safe area and once with it, and the widgets' top edges
 * are compared. Layout is given two frames after a change before positions are read.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/LevelFixture.h"
#include "support/SafeAreaCases.h"

namespace {

using Tests::Support::LevelFixture;

// The HUD's widgets a thumb or an eye must reach; the experience bar is drawn scaled, so its badge stands
// for the top row's left end.
const std::vector<std::string> TOP_WIDGETS = {"LevelBadge", "PlayerHealth", "WaveProgress", "PauseButton"};

// Screen y grows upwards, so the top edge is the rectangle's maximum. A missing widget gives 0
// here and is reported by the assertion on the object later on.
float TopOf(const std::string& name) {
    const engine::GameObject* object = engine::GameObject::Find(name);
    return object == nullptr ? 0.0f
                             : object->RequireComponent<engine::RectTransform>().GetScreenRect().Max().y;
}

TEST(LevelHudLayout, TheTopRowStaysInsideTheSafeAreaAndMovesBelowANotch) {
    for (const Tests::Support::SafeAreaCase& c : Tests::Support::SAFE_AREA_CASES) {
        SCOPED_TRACE(c.Name);
        // A new level per case gives each one a newly built interface to measure.
        LevelFixture level;
        engine::Screen::SetSize(c.Width, c.Height);
        level.StepFrames(2);
        std::vector<float> tops;
        for (const std::string& name : TOP_WIDGETS) {
            tops.push_back(TopOf(name));
        }

        engine::Screen::SetSafeArea(c.Safe);
        level.StepFrames(2);

        for (size_t i = 0; i < TOP_WIDGETS.size(); ++i) {
            SCOPED_TRACE(TOP_WIDGETS[i]);
            const engine::GameObject* object = engine::GameObject::Find(TOP_WIDGETS[i]);
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(Tests::Support::InsideSafeArea(object->RequireComponent<engine::RectTransform>()));
            // The notch is what remains above the safe area: on a screen 2000 high with a safe
            // area from 50 and 1850 tall, it is 100.
            const float notch = static_cast<float>(c.Height) - c.Safe.Y - c.Safe.Height;
            EXPECT_NEAR(tops[i] - TopOf(TOP_WIDGETS[i]), notch, 1.0f) << "the row moves down by the notch";
        }
    }
}

} // namespace
