/*
 * Tests the damage numbers and health bars of the level's HUD, and the arithmetic that puts them
 * over a point in the world. HudNumbersTest loads an empty scene, adds a camera and builds the
 * level's own templates; HealthBarsTest sets the bars service on top of that. Damage tests push
 * hits into a DamageModel, call Tick on the manager and read the active numbers under DamageRoot,
 * whose time moves only when a test calls Advance. Bar tests fill the health model, tick the
 * service and look a bar up by its unit's instance id.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/world/DamageModel.h"
#include "core/world/UnitsHealthForShowModel.h"
#include "engine/app/EngineState.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/LevelHudNumbers.h"
#include "scenes/UiBuilder.h"
#include "ui/level/DamageUIManager.h"
#include "ui/level/DamageUIView.h"
#include "ui/level/HealthBar.h"
#include "ui/level/ScreenAnchor.h"
#include "ui/level/UnitsShowHealthService.h"

namespace {

using Models::UnitsHealthForShowModel;
using UI::Core::DamageUIView;
using UI::Core::HealthBar;

// Fails every ordered comparison, so it slips past range checks written as "below the minimum" or
// "above the maximum".
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The level's own number and bar templates on a canvas, with a camera looking down at the origin.
class HudNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder adds nothing, so the scene holds just what the fixture creates.
        engine::SceneManager::RegisterBuilder("Hud", [](engine::Scene&) {});
        _scene = &engine::SceneManager::LoadScene("Hud");
        engine::GameObject& camera = _scene->CreateObject("Camera");
        camera.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
        // Comes after SetPosition, because the direction to the origin depends on where the camera
        // stands.
        camera.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        camera.AddComponent<engine::Camera>();
        Scenes::UiBuilder ui(*_scene);
        engine::Canvas& canvas = ui.Canvas("Canvas");
        _views = Scenes::BuildLevelHudNumbers(ui, canvas.GetTransform());
    }

    // The numbers now on screen.
    std::vector<DamageUIView*> Shown() const {
        std::vector<DamageUIView*> views;
        // Passing false leaves out inactive objects, and with them the hidden numbers waiting in a
        // pool.
        _views.DamageRoot->GetGameObject().GetComponentsInChildren(views, false);
        return views;
    }

    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const DamageUIView* view : Shown()) {
            texts.push_back(view->ShownText());
        }
        return texts;
    }

    // Copies the template straight under DamageRoot, with no manager or pool behind it, so a test
    // can drive one number by hand.
    DamageUIView& NewView() {
        return engine::Instantiate(*_views.DamageViewTemplate, _views.DamageRoot->GetPosition(),
                                   _views.DamageRoot->GetRotation(), _views.DamageRoot);
    }

    engine::Transform& Unit(const std::string& name, const glm::vec3& position) {
        engine::GameObject& object = _scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.GetTransform();
    }

    // Makes one item for the model's Healths, keyed by the instance id of the unit's object and
    // not by its address.
    static std::pair<const int, UnitsHealthForShowModel::HealthData> Entry(engine::Transform& target,
                                                                           float health, float maxHealth) {
        return {target.GetGameObject().GetInstanceID(), {health, maxHealth, true}};
    }

    engine::Scene* _scene = nullptr;
    UI::Core::HudNumbersViews _views;
};

// A binary fraction, so the 1.5 s life ends on an exact frame.
constexpr float STEP = 0.125f;

TEST_F(HudNumbersTest, ANumberStandsStillThenRisesAndFadesForASecond) {
    struct Case {
        int frames;
        bool showing;
        float offsetY;
        float alpha;
    };
    // 0.5 s still at the start offset, then 50 units/s up and 1 alpha/s down, gone after 1.5 s.
    const Case cases[] = {
        {1, true, 50.0f, 1.0f}, {4, true, 50.0f, 1.0f},     {5, true, 56.25f, 0.875f},
        {8, true, 75.0f, 0.5f}, {11, true, 93.75f, 0.125f}, {12, false, 100.0f, 0.0f},
    };
    // Five steps are 0.625 s, which is 0.125 s past the still phase: 0.125 x 50 = 6.25 up, to
    // 56.25, and an alpha of 1 - 0.125 = 0.875. Each case takes a new view, so its age starts from
    // zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        DamageUIView& view = NewView();
        // Counts the calls of Hided, which must come once, in the step that ends the life, and not
        // in the cases that stop earlier.
        int hidden = 0;
        view.Hided.Add([&hidden](DamageUIView&) { ++hidden; });
        view.SetData(7.0f, {0.0f, 0.0f, 0.0f});
        for (int i = 0; i < c.frames; ++i) {
            view.Advance(STEP);
        }
        EXPECT_EQ(view.IsShowing(), c.showing);
        EXPECT_EQ(hidden, c.showing ? 0 : 1);
        EXPECT_FLOAT_EQ(view.Offset().y, c.offsetY);
        EXPECT_NEAR(view.Alpha(), c.alpha, 1e-6f);
        engine::Destroy(view.GetGameObject());
    }
}

TEST_F(HudNumbersTest, ANumberFreezesWhileGameTimeIsStopped) {
    DamageUIView& view = NewView();
    view.SetData(7.0f, {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 8; ++i) {
        view.Advance(STEP);
    }
    // After 1 s the number is halfway through its fade. A hundred steps of no length must neither
    // move nor age it, so the values are those of the 8-frame case above.
    for (int i = 0; i < 100; ++i) {
        view.Advance(0.0f);
    }
    EXPECT_TRUE(view.IsShowing());
    EXPECT_FLOAT_EQ(view.Offset().y, 75.0f);
    EXPECT_FLOAT_EQ(view.Alpha(), 0.5f);
}

TEST_F(HudNumbersTest, SmallHitsShowNothingAndValuesAreTruncated) {
    struct Case {
        float damage;
        std::vector<std::string> shown;
    };
    // The limit is strict: 0.1 shows nothing and 0.11 shows "0", its whole part. 3.0e12 does not
    // fit an int, and converting such a float is undefined in C++, so the value has to be capped
    // at 2147483647 first.
    const Case cases[] = {
        {0.05f, {}}, {0.1f, {}}, {0.11f, {"0"}}, {12.9f, {"12"}}, {3.0e12f, {"2147483647"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Declared before the manager, which works on it by reference, so it is also destroyed
        // after it.
        Models::DamageModel damages;
        UI::Core::DamageUIManager manager(damages, *_views.DamageViewTemplate, *_views.DamageRoot);
        damages.Damages.push_back({{1.0f, 0.0f, 2.0f}, c.damage});
        manager.Tick();
        EXPECT_EQ(ShownTexts(), c.shown);
        // Holds for the hits that are too small as well; left in the list, they would be looked at
        // again on every tick.
        EXPECT_TRUE(damages.Damages.empty());
        // Each case makes its own manager but shares the root, so numbers still showing would be
        // counted in the next case.
        for (DamageUIView* view : Shown()) {
            engine::DestroyImmediate(view->GetGameObject());
        }
    }
}

TEST_F(HudNumbersTest, ABurstBeyondTheScreensNumbersShowsWhatFitsAndEveryNumberComesBack) {
    constexpr int MAX = UI::Core::DamageUIManager::MAX_SHOWN;
    Models::DamageModel damages;
    UI::Core::DamageUIManager manager(damages, *_views.DamageViewTemplate, *_views.DamageRoot);
    EXPECT_EQ(manager.Pool().CountAll(), MAX) << "all made up front";
    // Far apart, so none adds to another.
    for (int i = 0; i < MAX + 5; ++i) {
        damages.Damages.push_back(
            {{3.0f * static_cast<float>(i), 0.0f, 0.0f}, 10.0f + static_cast<float>(i)});
    }
    manager.Tick();
    EXPECT_EQ(Shown().size(), static_cast<size_t>(MAX));
    EXPECT_EQ(manager.Pool().CountAll(), MAX) << "a burst never grows the pool";
    EXPECT_TRUE(damages.Damages.empty()) << "the hits that found no number are taken too";

    // Twelve steps are the full 1.5 s. Shown gives a fresh list each time, so a number that hides
    // itself during Advance does not disturb the inner loop.
    for (int frame = 0; frame < 12; ++frame) {
        for (DamageUIView* view : Shown()) {
            view->Advance(STEP);
        }
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(manager.Pool().CountInactive(), MAX);

    // Reused, and a returned number is listened to once: the next hide returns it once.
    damages.Damages.push_back({{0.0f, 0.0f, 0.0f}, 3.0f});
    manager.Tick();
    EXPECT_EQ(manager.Pool().CountAll(), MAX);
    DamageUIView& again = *Shown().at(0);
    // A second listener, added on reuse without removing the first, would hand the same number
    // back to the pool twice.
    EXPECT_EQ(again.Hided.Count(), 1u);
    for (int frame = 0; frame < 12; ++frame) {
        again.Advance(STEP);
    }
    EXPECT_EQ(manager.Pool().CountInactive(), MAX);
}

TEST_F(HudNumbersTest, HitsOnOneSpotWithinTheWindowAddUpToOneNumber) {
    Models::DamageModel damages;
    UI::Core::DamageUIManager manager(damages, *_views.DamageViewTemplate, *_views.DamageRoot);
    const glm::vec3 spot{1.0f, 0.0f, 2.0f};
    const glm::vec3 beside = spot + glm::vec3(UI::Core::DamageUIManager::MERGE_DISTANCE * 0.9f, 0.0f, 0.0f);
    const glm::vec3 away = spot + glm::vec3(UI::Core::DamageUIManager::MERGE_DISTANCE * 1.1f, 0.0f, 0.0f);
    // The first three add up to 7 + 9 + 21 = 37. `away` is 1.1 merge distances from `spot` but
    // only 0.2 from `beside`, so its own number shows that distance is measured from where a
    // number began and not from the latest hit it took.
    for (const auto& [position, damage] :
         {std::pair{spot, 7.0f}, {spot, 9.0f}, {beside, 21.0f}, {away, 5.0f}}) {
        damages.Damages.push_back({position, damage});
    }
    manager.Tick();
    std::vector<std::string> texts = ShownTexts();
    // Sorted because the order of the numbers under the root is not what is being tested.
    std::sort(texts.begin(), texts.end());
    ASSERT_EQ(texts, (std::vector<std::string>{"37", "5"}));

    // Picks the merged number by its text, as either one may come first. From here on only this
    // number is advanced; the "5" stays at its first moment.
    DamageUIView& merged = *Shown().at(Shown().at(0)->ShownText() == "37" ? 0 : 1);
    EXPECT_GT(merged.Scale(), 1.0f) << "a merged hit pops the number";
    merged.Advance(UI::Core::DamageUIView::POP_SECONDS);
    EXPECT_EQ(merged.Scale(), 1.0f);

    // A later hit within the window still adds and holds the number again; after it, a new one starts.
    merged.Advance(UI::Core::DamageUIView::MERGE_SECONDS - UI::Core::DamageUIView::POP_SECONDS - STEP);
    // One STEP before the window closes, 37 + 1.9 = 38.9 shows as "38": the cut to a whole number
    // is made for display.
    damages.Damages.push_back({spot, 1.9f});
    manager.Tick();
    EXPECT_EQ(merged.ShownText(), "38");
    // Counted from the first hits, the time is now one STEP past the window, so the 8 must start a
    // number of its own. With the "38" and the untouched "5" that makes three.
    merged.Advance(2.0f * STEP);
    damages.Damages.push_back({spot, 8.0f});
    manager.Tick();
    EXPECT_EQ(merged.ShownText(), "38");
    EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(HudNumbersTest, ACriticalHitsNumberIsLargerAndGoldAndMakesTheNumberItJoinsSo) {
    Models::DamageModel damages;
    UI::Core::DamageUIManager manager(damages, *_views.DamageViewTemplate, *_views.DamageRoot);
    const glm::vec3 plain{0.0f, 0.0f, 0.0f};
    const glm::vec3 critical{5.0f, 0.0f, 0.0f};
    // The two spots are 5 units apart, so the hits stay separate and can be told apart by their
    // text.
    damages.Damages.push_back({plain, 4.0f, false});
    damages.Damages.push_back({critical, 30.0f, true});
    manager.Tick();
    ASSERT_EQ(Shown().size(), 2u);
    for (const DamageUIView* view : Shown()) {
        SCOPED_TRACE(view->ShownText());
        const bool isCritical = view->ShownText() == "30";
        EXPECT_EQ(view->IsCritical(), isCritical);
        EXPECT_EQ(view->Scale(), isCritical ? DamageUIView::CRITICAL_SCALE : 1.0f);
        const engine::Color expected = isCritical ? DamageUIView::CRITICAL_COLOR : DamageUIView::NORMAL_COLOR;
        std::vector<engine::Text*> texts;
        view->GetGameObject().GetComponentsInChildren(texts, false);
        // The view may hold more than one text, so it is enough that one of them has the expected
        // colour.
        bool numberColoured = false;
        for (const engine::Text* text : texts) {
            numberColoured = numberColoured || text->GetColor() == expected;
        }
        EXPECT_TRUE(numberColoured);
    }

    // Lands on the plain 4 and makes it 14. One critical hit is enough to turn the whole number
    // critical, though it began as a plain one.
    damages.Damages.push_back({plain, 10.0f, true});
    manager.Tick();
    const std::vector<DamageUIView*> shown = Shown();
    const auto joined = std::find_if(shown.begin(), shown.end(),
                                     [](const DamageUIView* view) { return view->ShownText() == "14"; });
    ASSERT_NE(joined, shown.end());
    EXPECT_TRUE((*joined)->IsCritical());
}

TEST(HealthBarFraction, IsAlwaysANumberInZeroToOne) {
    struct Case {
        float health;
        float maxHealth;
        float expected;
    };
    // Too much health gives 1 and negative health 0; a maximum that is zero, negative or NaN gives
    // 0 instead of a division. NaN health needs care of its own, since std::clamp hands NaN back
    // unchanged, and a NaN result would fail the exact comparison below.
    const Case cases[] = {
        {50.0f, 100.0f, 0.5f}, {150.0f, 100.0f, 1.0f}, {-5.0f, 100.0f, 0.0f}, {10.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f},    {10.0f, -5.0f, 0.0f},   {10.0f, NaN, 0.0f},    {NaN, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " of " << c.maxHealth);
        EXPECT_EQ(HealthBar::HealthFraction(c.health, c.maxHealth), c.expected);
    }
}

TEST(ScreenAnchor, ScalesBothAxesByTheWidthRatioAndSkipsAWindowWithoutWidth) {
    struct Case {
        glm::vec2 screen;
        float canvasWidth;
        int pixelWidth;
        std::optional<glm::vec2> expected;
    };
    // In the first case 1080 / 540 = 2, so x is 270 x 2 = 540 and y is 480 x 2 + 80 = 1040: the
    // offset is in canvas units and added after scaling. A width of zero or less gives no point,
    // where dividing would give an infinite or mirrored one.
    const Case cases[] = {
        {{270.0f, 480.0f}, 1080.0f, 540, glm::vec2{540.0f, 1040.0f}},
        {{100.0f, 200.0f}, 1080.0f, 1080, glm::vec2{100.0f, 280.0f}},
        {{270.0f, 480.0f}, 1080.0f, 0, std::nullopt},
        {{270.0f, 480.0f}, 1080.0f, -4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelWidth);
        const std::optional<glm::vec2> point =
            UI::Core::CanvasPointOf(c.screen, c.canvasWidth, c.pixelWidth, {0.0f, 80.0f});
        // Stops a mismatch here, so that c.expected is not dereferenced when it is empty.
        ASSERT_EQ(point.has_value(), c.expected.has_value());
        if (point) {
            EXPECT_FLOAT_EQ(point->x, c.expected->x);
            EXPECT_FLOAT_EQ(point->y, c.expected->y);
        }
    }
}

// A canvas of no size (a window shrunk to nothing) and a point in the camera's own plane are the two
// frames whose ratio or projection has no meaning; either way the widget keeps a finite place.
TEST_F(HudNumbersTest, AnchoringInAFrameWithoutSizeLeavesPositionsFinite) {
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::GameObject& collapsed = _scene->CreateObject("Collapsed");
    auto& canvasRect = collapsed.AddComponent<engine::RectTransform>();
    // With no width or height, any ratio that divides by the canvas size would be infinite or NaN.
    canvasRect.SetSizeDelta({0.0f, 0.0f});
    auto& widget = NewView().GetGameObject().RequireComponent<engine::RectTransform>();
    struct Case {
        const char* Name;
        const engine::RectTransform* Canvas;
        glm::vec3 Point;
    };
    const Case cases[] = {
        {"a canvas 0 x 0", &canvasRect, {1.0f, 0.0f, 2.0f}},
        {"a point where the camera stands", _views.HealthBarsRoot, camera->GetTransform().GetPosition()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UI::Core::AnchorToWorldPoint(widget, *c.Canvas, *camera, c.Point, {0.0f, 80.0f});
        const glm::vec3 position = widget.GetTransform().GetPosition();
        // Asks only for finite values, not for a given place: what matters is that no NaN or
        // infinity reaches the transform.
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    }
}

// The bars service over a model the test fills.
class HealthBarsTest : public HudNumbersTest {
protected:
    void SetUp() override {
        // Has to run first, as the service is built from the templates and root that it makes.
        HudNumbersTest::SetUp();
        _service = std::make_unique<UI::Core::UnitsShowHealthService>(_model, *_views.HealthBarTemplate,
                                                                      *_views.HealthBarsRoot);
    }

    // Lists `unit` alone, ticks, and returns its bar.
    const HealthBar* ShowOnly(engine::Transform& unit, float health, float maxHealth) {
        // Replaces the whole list, so a bar left from an earlier call loses its unit in the same
        // tick. The result is null when the unit has no bar.
        _model.Healths = {Entry(unit, health, maxHealth)};
        Service().Tick();
        return Service().BarOf(unit.GetGameObject().GetInstanceID());
    }

    UI::Core::UnitsShowHealthService& Service() { return *_service; }

    // Declared before the service, which reads it by reference, so the service is destroyed first.
    UnitsHealthForShowModel _model;
    std::unique_ptr<UI::Core::UnitsShowHealthService> _service;
};

TEST_F(HealthBarsTest, BarsFollowTheListedUnits) {
    engine::Transform& brute = Unit("Brute", {1.0f, 0.0f, 0.0f});
    engine::Transform& boss = Unit("Boss", {-1.0f, 0.0f, 2.0f});
    const int bruteId = brute.GetGameObject().GetInstanceID();
    const int bossId = boss.GetGameObject().GetInstanceID();

    // The boss has 80 health out of a maximum of 0, which must show as an empty bar and not divide
    // by zero.
    _model.Healths = {Entry(brute, 25.0f, 100.0f), Entry(boss, 80.0f, 0.0f)};
    Service().Tick();
    ASSERT_EQ(Service().BarCount(), 2u);
    const HealthBar* bruteBar = Service().BarOf(bruteId);
    ASSERT_NE(bruteBar, nullptr);
    EXPECT_EQ(bruteBar->Target(), &brute);
    EXPECT_FLOAT_EQ(bruteBar->Fill()->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(Service().BarOf(bossId)->Fill()->FillAmount(), 0.0f);
    EXPECT_TRUE(bruteBar->GetGameObject().ActiveSelf());

    // Updated in place, not remade.
    _model.Healths = {Entry(brute, 60.0f, 100.0f), Entry(boss, 40.0f, 80.0f)};
    Service().Tick();
    // The same pointer as before shows that the bar was kept; the fills then follow the new
    // values, 60 of 100 and 40 of 80.
    EXPECT_EQ(Service().BarOf(bruteId), bruteBar);
    EXPECT_FLOAT_EQ(bruteBar->Fill()->FillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(Service().BarOf(bossId)->Fill()->FillAmount(), 0.5f);

    // A unit no longer listed (it died) loses its bar on the next tick.
    const HealthBar* bossBar = Service().BarOf(bossId);
    _model.Healths = {Entry(brute, 60.0f, 100.0f)};
    Service().Tick();
    EXPECT_EQ(Service().BarCount(), 1u);
    EXPECT_EQ(Service().BarOf(bossId), nullptr);
    // Reads the bar through the old pointer, so this needs a destroyed bar to stay readable for a
    // while after the tick that removed it.
    EXPECT_TRUE(bossBar->GetGameObject().IsDestroyed());

    _model.Healths.clear();
    Service().Tick();
    EXPECT_EQ(Service().BarCount(), 0u);
}

TEST_F(HealthBarsTest, ANewObjectAtAReusedAddressGetsAFreshBar) {
    engine::Transform& unit = Unit("Elite", {0.0f, 0.0f, 0.0f});
    const HealthBar* first = ShowOnly(unit, 10.0f, 100.0f);
    ASSERT_NE(first, nullptr);

    // The unit dies and its object goes; a new elite takes its place, maybe at the same address.
    engine::DestroyImmediate(unit.GetGameObject());
    // The reference `unit` is dead from here on, and only `next` may be used.
    engine::Transform& next = Unit("Elite", {0.0f, 0.0f, 0.0f});
    const HealthBar* second = ShowOnly(next, 90.0f, 100.0f);
    EXPECT_TRUE(first->GetGameObject().IsDestroyed());
    ASSERT_NE(second, nullptr);
    // The new object has its own instance id. A service that recognised units by address could
    // keep the old bar, still tied to the dead unit.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Target(), &next);
    EXPECT_FLOAT_EQ(second->Fill()->FillAmount(), 0.9f);
    EXPECT_EQ(Service().BarCount(), 1u);
}

TEST_F(HealthBarsTest, AListedUnitWhoseObjectIsGoneLosesItsBar) {
    engine::Transform& unit = Unit("Elite", {0.0f, 0.0f, 0.0f});
    // Taken while the unit exists, since its object can no longer be asked once it is destroyed.
    const int instanceId = unit.GetGameObject().GetInstanceID();
    const HealthBar* bar = ShowOnly(unit, 10.0f, 100.0f);
    ASSERT_NE(bar, nullptr);
    engine::DestroyImmediate(unit.GetGameObject());
    // The model still lists the unit, so the service has to notice by itself that the object
    // behind the id is gone.
    Service().Tick();
    EXPECT_EQ(Service().BarOf(instanceId), nullptr);
    EXPECT_TRUE(bar->GetGameObject().IsDestroyed());
}

TEST_F(HealthBarsTest, AnEnemyBarSitsAboveItsUnitAndShowsNoText) {
    engine::Transform& unit = Unit("Elite", {0.0f, 0.0f, 0.0f});
    const HealthBar* shown = ShowOnly(unit, 10.0f, 100.0f);
    ASSERT_NE(shown, nullptr);
    const HealthBar& bar = *shown;

    const engine::Camera& camera = *engine::Camera::Main();
    const glm::vec3 screen = camera.WorldToScreenPoint(unit.GetPosition());
    const engine::UiRect canvas = _views.HealthBarsRoot->GetWorldRect();
    // The ratio of canvas width to pixel width scales both axes, as in CanvasPointOf; the bar's
    // offset is then added to y in canvas units.
    const float k = canvas.Width / static_cast<float>(camera.PixelWidth());
    const engine::UiRect rect = bar.GetGameObject().RequireComponent<engine::RectTransform>().GetWorldRect();
    EXPECT_NEAR(rect.Center().x, screen.x * k, 1e-2f);
    EXPECT_NEAR(rect.Center().y, screen.y * k + bar.Offset().y, 1e-2f);
    // The offset is read from the bar itself, because it may be larger than the default but not
    // smaller.
    EXPECT_GE(bar.Offset().y, HealthBar::DEFAULT_OFFSET.y);

    std::vector<engine::Text*> texts;
    bar.GetGameObject().GetComponentsInChildren(texts, false);
    EXPECT_TRUE(texts.empty());
    // Checks only that the fill has more red than green, which leaves the exact shade free to
    // change.
    EXPECT_GT(bar.Fill()->GetColor().r, bar.Fill()->GetColor().g);
}

} // namespace
