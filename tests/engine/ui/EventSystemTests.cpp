/*
 * Checks which widget EventSystem::Raycast() finds under a screen point and which component would
 * handle a touch there. The tests stack panels over the same spot, change one property and cast
 * again, so a different result can be put down to that change. No frames are run, as the raycast
 * reads the scene directly.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// The centre of what Panel() builds on a canvas, which covers 100 to 200 on both axes.
constexpr glm::vec2 INSIDE{150.0f, 150.0f};

class HitTesting : public UiFixture {
protected:
    GameObject* HitAt(const glm::vec2& point) { return EventSystem::Raycast(point).Object; }

    GameObject& Panel(const std::string& name, Transform& parent) {
        GameObject& object = Widget(name, parent, {100.0f, 100.0f}, {100.0f, 100.0f}).GetGameObject();
        // The Image is what makes the panel hittable; the tests below switch it off or unmark it
        // to let touches through.
        object.AddComponent<Image>();
        return object;
    }
    GameObject& Panel(const std::string& name) { return Panel(name, canvas->GetTransform()); }
};

TEST_F(HitTesting, LaterSiblingsAndChildrenAreOnTop) {
    GameObject& first = Panel("first");
    GameObject& second = Panel("second");
    EXPECT_EQ(HitAt(INSIDE), &second);
    EXPECT_EQ(HitAt({50.0f, 50.0f}), nullptr);

    first.GetTransform().SetAsLastSibling();
    EXPECT_EQ(HitAt(INSIDE), &first);

    // The child covers 100 to 150 in canvas units, so (120, 120) lies on both and (180, 180) on
    // the parent alone.
    GameObject& child = Widget("child", first.GetTransform(), {0.0f, 0.0f}, {50.0f, 50.0f}).GetGameObject();
    child.AddComponent<Image>();
    EXPECT_EQ(HitAt({120.0f, 120.0f}), &child);
    EXPECT_EQ(HitAt({180.0f, 180.0f}), &first);
}

TEST_F(HitTesting, LaterCanvasesAreAboveEarlierOnesAndSortingOrderComesFirst) {
    Canvas& over = scene->CreateObject("over").AddComponent<Canvas>();
    // Created after "over" but on the older canvas: the order of the canvases counts, not the age
    // of the widgets.
    Panel("below");
    GameObject& above = Panel("above", over.GetTransform());
    EXPECT_EQ(HitAt(INSIDE), &above);
    canvas->SetSortingOrder(1);
    EXPECT_EQ(HitAt(INSIDE)->Name(), "below");
}

TEST_F(HitTesting, OnlyActiveEnabledRaycastTargetsOutsideNonBlockingGroupsTakeTouches) {
    GameObject& bottom = Panel("bottom");
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    struct Case {
        const char* name;
        void (*hide)(GameObject&);
    };
    // Ways of taking a panel out of hit testing. The last one turns it 90 degrees about the
    // vertical axis, which leaves it no width to hit.
    const Case cases[] = {
        {"inactive", [](GameObject& o) { o.SetActive(false); }},
        {"disabled image", [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); }},
        {"not a raycast target", [](GameObject& o) { o.GetComponent<Image>()->SetRaycastTarget(false); }},
        {"group lets touches through",
         [](GameObject& o) { o.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
        {"turned edge-on",
         [](GameObject& o) { o.GetTransform().SetLocalRotation(Euler(0.0f, 90.0f, 0.0f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& top = Panel(c.name);
        // Without this check a panel that was never on top would pass the next expectation as
        // well.
        EXPECT_EQ(HitAt(INSIDE), &top);
        c.hide(top);
        EXPECT_EQ(HitAt(INSIDE), &bottom);
        top.SetActive(false);
    }
}

TEST_F(HitTesting, ANonBlockingGroupLetsTouchesThroughItsWholeSubtree) {
    GameObject& bottom = Panel("bottom");
    GameObject& group = scene->CreateObject("group", &canvas->GetTransform());
    // The group sits on a plain parent object, so the setting has to reach "inner" through the
    // hierarchy.
    group.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Panel("inner", group.GetTransform());
    EXPECT_EQ(HitAt(INSIDE), &bottom);
}

TEST_F(HitTesting, TextsLetTouchesPassUnlessMarked) {
    GameObject& bottom = Panel("bottom");
    GameObject& label = Widget("label", {100.0f, 100.0f}, {100.0f, 100.0f}).GetGameObject();
    Text& text = label.AddComponent<Text>();
    EXPECT_EQ(HitAt(INSIDE), &bottom);
    text.SetRaycastTarget(true);
    EXPECT_EQ(HitAt(INSIDE), &label);
}

TEST_F(HitTesting, TheHandlerIsTheNearestEnabledOneAboveTheHitWidget) {
    Button& button = AddButton("button", {100.0f, 100.0f}, {100.0f, 100.0f});
    // The icon covers the whole button, so it takes the hit itself and the handler has to be found
    // by walking up to its parent.
    GameObject& icon = Widget("icon", button.GetTransform(), {0.0f, 0.0f}, {100.0f, 100.0f}).GetGameObject();
    icon.AddComponent<Image>();
    const EventSystem::RaycastResult hit = EventSystem::Raycast(INSIDE);
    EXPECT_EQ(hit.Object, &icon);
    EXPECT_EQ(hit.Handler, &button);

    button.SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast(INSIDE).Handler, nullptr);
}

TEST_F(HitTesting, TouchesAreTestedInCanvasUnitsOfAScaledScreen) {
    Screen::SetSize(540, 960);
    GameObject& panel = Panel("panel");
    // At half the reference size the scale is 0.5: pixel 75 is unit 150, inside the panel, while
    // pixel 150 is unit 300, beyond its edge at 200.
    EXPECT_EQ(HitAt({75.0f, 75.0f}), &panel);
    EXPECT_EQ(HitAt(INSIDE), nullptr);
}

} // namespace
} // namespace engine::testing
