/*
 * Builds the pause popup for both screen orientations, with a second panel that asks before the
 * level is left. Each control is created once at its upright position, then Place registers both
 * of its positions with one OrientationLayout on the popup's root. The widgets the popup has to
 * reach are gathered in a Views value, which ExitConfirmation completes before it goes to the
 * PausePopup component. Nothing here reacts to a press; the code only builds and wires. The popup
 * is returned hidden.
 */
#include "scenes/popups/PausePopupLayout.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/popups/PopupStyle.h"
#include "ui/level/PausePopup.h"

namespace Scenes {
namespace {

using engine::Color;
using namespace PopupStyle;
using UI::Popups::Core::PausePopup;

const ButtonColors SWITCH_COLORS{Color::FromHex("#0D1433"), Color::FromHex("#5C74D6"),
                                 Color::FromHex("#2B3F93")};
const Color SWITCH_ON_COLOR = Color::FromHex("#5CF07E");
const Color SWITCH_OFF_COLOR = Color::FromHex("#8A93B8");
const Color STICK_VALUE_COLOR = Color::FromHex("#FFFFFF");
constexpr glm::vec2 SWITCH_SIZE{250.0f, 150.0f};
constexpr float SWITCH_FONT_SIZE = 34.0f;
constexpr float SWITCH_STATE_FONT_SIZE = 42.0f;
constexpr float SWITCH_NAME_Y = 32.0f;
constexpr float SWITCH_STATE_Y = -34.0f;
constexpr float TITLE_FONT_SIZE = 76.0f;
constexpr float LOWER_TONE_HEIGHT = 300.0f;
constexpr glm::vec2 RESUME_SIZE{580.0f, 160.0f};
constexpr float RESUME_FONT_SIZE = 64.0f;
constexpr glm::vec2 LEAVE_SIZE{460.0f, 130.0f};
constexpr float LEAVE_FONT_SIZE = 48.0f;
constexpr glm::vec2 EXIT_PANEL_SIZE{820.0f, 420.0f};
constexpr float EXIT_LOWER_TONE_HEIGHT = 180.0f;
constexpr glm::vec2 EXIT_BUTTON_SIZE{320.0f, 130.0f};

// Upright: the title, the three sound switches, the two joystick switches, the leave button, and
// resume in the lower tone. Sideways: the five switches in one row, leave and resume side by side in
// the lower tone.
constexpr glm::vec2 UPRIGHT_PANEL{900.0f, 1120.0f};
constexpr glm::vec2 SIDEWAYS_PANEL{1500.0f, 900.0f};
// Steps are measured between centres. With switches 250 wide this leaves gaps of 25 upright and 40
// sideways; a wider switch needs wider steps, and the rows still have to fit their panels.
constexpr float UPRIGHT_SWITCH_STEP = 275.0f;
constexpr float SIDEWAYS_SWITCH_STEP = 290.0f;
constexpr float UPRIGHT_SOUND_ROW_Y = 250.0f;
constexpr float UPRIGHT_STICK_ROW_Y = 70.0f;
constexpr float SIDEWAYS_SWITCH_ROW_Y = 80.0f;
constexpr float TITLE_INSET = 130.0f;
// The button's centre this far above the panel's bottom edge.
constexpr float BUTTON_INSET = 170.0f;
constexpr float UPRIGHT_LEAVE_Y = -120.0f;
// Leave sits at minus this and resume at plus this. Leave, 460 wide, ends at -100 and resume, 580
// wide, starts at 40, so they stay 140 apart.
constexpr float SIDEWAYS_BUTTON_X = 330.0f;

// A centre position for each orientation, measured from the panel's centre with y upwards.
struct Spot {
    glm::vec2 Upright;
    glm::vec2 Sideways;
};

// Switch k of the five, in reading order: MUSIC, SOUND, VIBRATION, LEFT HAND, STICK ZONE.
Spot SwitchSpot(int k) {
    // Centred on k = 2, the middle of five, so the row runs from -580 to 580.
    const float sideways = SIDEWAYS_SWITCH_STEP * static_cast<float>(k - 2);
    // The first three form the upper row at -275, 0 and 275. Changing the number of switches means
    // changing this split and both centring offsets.
    if (k < 3) {
        return {{UPRIGHT_SWITCH_STEP * static_cast<float>(k - 1), UPRIGHT_SOUND_ROW_Y},
                {sideways, SIDEWAYS_SWITCH_ROW_Y}};
    }
    // Two switches have no middle one, so the row centres on 3.5: k = 3 gives -137.5 and k = 4
    // gives 137.5.
    return {{UPRIGHT_SWITCH_STEP * (static_cast<float>(k) - 3.5f), UPRIGHT_STICK_ROW_Y},
            {sideways, SIDEWAYS_SWITCH_ROW_Y}};
}

// An inset from the top edge becomes a centre offset: 1120 / 2 - 130 = 430 upright and 900 / 2 -
// 130 = 320 sideways.
const Spot TITLE_SPOT{{0.0f, UPRIGHT_PANEL.y * 0.5f - TITLE_INSET},
                      {0.0f, SIDEWAYS_PANEL.y * 0.5f - TITLE_INSET}};
// Upright, leave has its own place above the lower tone. Sideways it shares resume's height, 170 -
// 900 / 2 = -280.
const Spot LEAVE_SPOT{{0.0f, UPRIGHT_LEAVE_Y}, {-SIDEWAYS_BUTTON_X, BUTTON_INSET - SIDEWAYS_PANEL.y * 0.5f}};
const Spot RESUME_SPOT{{0.0f, BUTTON_INSET - UPRIGHT_PANEL.y * 0.5f},
                       {SIDEWAYS_BUTTON_X, BUTTON_INSET - SIDEWAYS_PANEL.y * 0.5f}};

// Only the position differs between the orientations. The size is read from the object and used
// for both, so the object must have its final size before this call.
void Place(engine::OrientationLayout& layout, engine::GameObject& object, const Spot& spot) {
    auto& rect = object.RequireComponent<engine::RectTransform>();
    layout.Place(rect, {spot.Upright, rect.SizeDelta()}, {spot.Sideways, rect.SizeDelta()});
}

// A switch: its name above, ON in green or OFF in grey on its face.
PausePopup::Switch PauseSwitch(UiBuilder& ui, engine::Transform& panel, engine::OrientationLayout& layout,
                               const std::string& name, int k) {
    const Spot spot = SwitchSpot(k);
    const BuiltButton built =
        FaceButton(ui, panel, name, spot.Upright, SWITCH_SIZE, name, SWITCH_COLORS, SWITCH_FONT_SIZE);
    Place(layout, built.Button->GetGameObject(), spot);
    // Moves the name up from where FaceButton put it, to make room for the state line below.
    built.Caption->GetGameObject().GetTransform().SetLocalPosition({0.0f, SWITCH_NAME_Y, 0.0f});
    engine::Transform& face = built.Button->GetGameObject().GetTransform();
    // Both state labels are made at the same spot on the button's face, so no more than one may be
    // active at a time, or ON and OFF are drawn over each other. The label's object is returned,
    // not its text, because showing and hiding works on objects.
    const auto state = [&ui, &face](const char* objectName, const char* text, Color color) {
        engine::Text& label = ui.Label(objectName, face, {0.5f, 0.5f}, {0.0f, SWITCH_STATE_Y},
                                       {SWITCH_SIZE.x, 50.0f}, text, SWITCH_STATE_FONT_SIZE, color);
        label.SetWeight(engine::FontWeight::Bold);
        return &label.GetGameObject();
    };
    return {built.Button, state("On", "ON", SWITCH_ON_COLOR), state("Off", "OFF", SWITCH_OFF_COLOR)};
}

// A panel over the whole popup asking before the level is left.
void ExitConfirmation(UiBuilder& ui, engine::Transform& root, PausePopup::Views& views) {
    engine::RectTransform& exit = ui.Stretched("ExitPopup", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Stretched over the whole popup, this image dims the pause panel and lies between it and the
    // player's touches.
    exit.GetGameObject().AddComponent<engine::Image>().SetColor(BACKDROP);
    engine::Transform& exitPanel =
        ui.Widget("Panel", exit.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, EXIT_PANEL_SIZE)
            .GetGameObject()
            .GetTransform();
    Panel(ui, exitPanel, EXIT_PANEL_SIZE, EXIT_LOWER_TONE_HEIGHT);
    ui.Label("Title", exitPanel, {0.5f, 0.5f}, {0.0f, 120.0f}, {EXIT_PANEL_SIZE.x, 90.0f}, "LEAVE THE LEVEL?",
             64.0f, TITLE_COLOR)
        .SetWeight(engine::FontWeight::Bold);
    ui.Label("Note", exitPanel, {0.5f, 0.5f}, {0.0f, 40.0f}, {EXIT_PANEL_SIZE.x, 60.0f},
             "Its reward is lost.", 44.0f, SUBTITLE_COLOR);
    // Centres at -180 and 180 with a width of 320 leave a gap of 40 between the two buttons.
    views.Leave = FaceButton(ui, exitPanel, "Leave", {-180.0f, -100.0f}, EXIT_BUTTON_SIZE, "LEAVE",
                             RED_BUTTON, LEAVE_FONT_SIZE)
                      .Button;
    views.BackFromExit = FaceButton(ui, exitPanel, "Back", {180.0f, -100.0f}, EXIT_BUTTON_SIZE, "BACK",
                                    GREEN_BUTTON, LEAVE_FONT_SIZE)
                             .Button;
    // Gives the back key the harmless answer: it returns to the pause panel and does not leave the
    // level.
    views.BackFromExit->GetGameObject().AddComponent<engine::BackButton>();
    views.ExitPopup = &exit.GetGameObject();
    // Hidden from the start, its buttons included, so opening the pause popup shows the switches
    // first.
    views.ExitPopup->SetActive(false);
}

} // namespace

PausePopup& BuildPausePopup(UiBuilder& ui, engine::Transform& parent) {
    const glm::vec2 anchor{0.5f, 0.5f};
    engine::GameObject& root = ui.Stretched("PausePopup", parent, {0.0f, 0.0f}, {1.0f, 1.0f}).GetGameObject();
    // The dimmed screen also keeps touches from the joystick and the world below.
    root.AddComponent<engine::Image>().SetColor(BACKDROP);
    engine::RectTransform& panelRect =
        ui.Widget("Panel", root.GetTransform(), anchor, {0.0f, 0.0f}, UPRIGHT_PANEL);
    engine::Transform& panel = panelRect.GetTransform();
    // One layout on the root serves the whole popup; the switches, the title and the buttons are
    // all registered with it below.
    auto& layout = root.AddComponent<engine::OrientationLayout>();
    layout.Place(panelRect, {{0.0f, 0.0f}, UPRIGHT_PANEL}, {{0.0f, 0.0f}, SIDEWAYS_PANEL});
    // Each arrangement has its own face, drawn under everything else on the panel.
    for (const bool sideways : {false, true}) {
        // A widget of zero size at the panel's centre, there to group what Panel draws so that it
        // can be shown or hidden as one. Both faces are built at their own fixed size, and just
        // the one that matches the orientation is visible.
        engine::Transform& face =
            ui.Widget(sideways ? "SidewaysFace" : "UprightFace", panel, anchor, {0.0f, 0.0f}, {0.0f, 0.0f})
                .GetTransform();
        Panel(ui, face, sideways ? SIDEWAYS_PANEL : UPRIGHT_PANEL, LOWER_TONE_HEIGHT);
        layout.ShowOnlyIn(face.GetGameObject(), sideways);
    }
    engine::Text& title = ui.Label("Title", panel, anchor, TITLE_SPOT.Upright, TITLE_SIZE, "PAUSED",
                                   TITLE_FONT_SIZE, TITLE_COLOR);
    title.SetWeight(engine::FontWeight::Bold);
    Place(layout, title.GetGameObject(), TITLE_SPOT);

    // The numbers passed below are the k of SwitchSpot, so they decide where a switch stands; the
    // order of the calls does not.
    PausePopup::Views views;
    views.Music = PauseSwitch(ui, panel, layout, "MUSIC", 0);
    views.Sound = PauseSwitch(ui, panel, layout, "SOUND", 1);
    views.Vibration = PauseSwitch(ui, panel, layout, "VIBRATION", 2);
    views.LeftHanded = PauseSwitch(ui, panel, layout, "LEFT HAND", 3);
    // The dead zone's switch shows its value in place of ON / OFF.
    const PausePopup::Switch zone = PauseSwitch(ui, panel, layout, "STICK ZONE", 4);
    // Off lies on the same spot as On, which is reused for the value, so it has to be hidden or it
    // would show through.
    zone.Off->SetActive(false);
    views.DeadZone = zone.Button;
    // On is the label's object, so its Text component is fetched back to let the popup write the
    // value. White replaces the green that stands for ON.
    views.DeadZoneText = &zone.On->RequireComponent<engine::Text>();
    views.DeadZoneText->SetColor(STICK_VALUE_COLOR);
    views.ShowExit = FaceButton(ui, panel, "ShowExit", LEAVE_SPOT.Upright, LEAVE_SIZE, "LEAVE LEVEL",
                                RED_BUTTON, LEAVE_FONT_SIZE)
                         .Button;
    Place(layout, views.ShowExit->GetGameObject(), LEAVE_SPOT);
    const BuiltButton resume = FaceButton(ui, panel, "Button", RESUME_SPOT.Upright, RESUME_SIZE, "RESUME",
                                          GREEN_BUTTON, RESUME_FONT_SIZE);
    Place(layout, resume.Button->GetGameObject(), RESUME_SPOT);
    // Esc and a controller's B resume.
    resume.Button->GetGameObject().AddComponent<engine::BackButton>();
    // Added to the root after the panel, so it covers the panel and is not moved or resized with
    // it.
    ExitConfirmation(ui, root.GetTransform(), views);

    auto& popup = root.AddComponent<PausePopup>();
    popup.SetCloseButton(resume.Button);
    // Comes after all the members have been set, the exit question's included.
    popup.SetViews(views);
    // Hidden last, once the whole tree and its component are in place; whoever opens the popup has
    // to activate the root.
    root.SetActive(false);
    return popup;
}

} // namespace Scenes
