/*
 * Turns queued SDL events into calls on the static Input interface. Poll drains the queue into
 * Handle, which sorts events by type and passes them to a handler for windows, keys, controllers
 * or fingers. The object keeps just enough state to combine events that carry one change apiece: a
 * bit set of held axis keys, the last raw stick values of the open controllers, and a table from
 * pointer ids to fingers. A handler changes that state first and then publishes a freshly computed
 * axis or stick. Pausing clears the held state, so input starts from rest afterwards.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// WASD takes the low four bits and the arrows the high four, which fills the uint8_t. A ninth key
// would need a wider type here, in AxisKeyOf and in _keys.
enum AxisKey : uint8_t {
    KEY_W = 1 << 0,
    KEY_A = 1 << 1,
    KEY_S = 1 << 2,
    KEY_D = 1 << 3,
    KEY_UP = 1 << 4,
    KEY_LEFT = 1 << 5,
    KEY_DOWN = 1 << 6,
    KEY_RIGHT = 1 << 7,
};

// Scancodes name physical key positions, so the WASD block stays in place on other keyboard
// layouts. 0 means the key is not an axis key, which HandleKey relies on to stop early.
uint8_t AxisKeyOf(SDL_Scancode key) {
    switch (key) {
    case SDL_SCANCODE_W:
        return KEY_W;
    case SDL_SCANCODE_A:
        return KEY_A;
    case SDL_SCANCODE_S:
        return KEY_S;
    case SDL_SCANCODE_D:
        return KEY_D;
    case SDL_SCANCODE_UP:
        return KEY_UP;
    case SDL_SCANCODE_LEFT:
        return KEY_LEFT;
    case SDL_SCANCODE_DOWN:
        return KEY_DOWN;
    case SDL_SCANCODE_RIGHT:
        return KEY_RIGHT;
    default:
        return 0;
    }
}

// The focus moves keys also bring while held, so a held arrow walks through a list.
bool NavigationOfKey(SDL_Scancode key, uint16_t modifiers, NavigationCommand& command) {
    struct Mapping {
        SDL_Scancode Key;
        NavigationCommand Command;
    };
    static constexpr Mapping FOCUS_KEYS[] = {
        {SDL_SCANCODE_UP, NavigationCommand::Up},         {SDL_SCANCODE_DOWN, NavigationCommand::Down},
        {SDL_SCANCODE_LEFT, NavigationCommand::Left},     {SDL_SCANCODE_RIGHT, NavigationCommand::Right},
        {SDL_SCANCODE_RETURN, NavigationCommand::Submit}, {SDL_SCANCODE_KP_ENTER, NavigationCommand::Submit},
        {SDL_SCANCODE_SPACE, NavigationCommand::Submit},
    };
    // Tab stays out of the table because its command depends on a modifier. KMOD_SHIFT covers both
    // the left and the right Shift.
    if (key == SDL_SCANCODE_TAB) {
        command = (modifiers & KMOD_SHIFT) != 0 ? NavigationCommand::Previous : NavigationCommand::Next;
        return true;
    }
    for (const Mapping& mapping : FOCUS_KEYS) {
        if (mapping.Key == key) {
            command = mapping.Command;
            return true;
        }
    }
    // `command` is left untouched here, so callers may read it only after a true result.
    return false;
}

// An int16_t axis runs from -32768 to 32767, so the negative end comes out slightly beyond -1. The
// clamp in StickDirection absorbs that.
constexpr float STICK_FULL_TRAVEL = 32767.0f;

} // namespace

// The vector holds bare handles that do not close themselves. They are closed before the subsystem
// that backs them is shut down.
SdlInputSource::~SdlInputSource() {
    for (const Controller& controller : _controllers) {
        SDL_GameControllerClose(controller.Handle);
    }
    // SDL counts subsystem starts, so this quit must pair with exactly one successful init. The
    // flag is set only after such an init.
    if (_controllersUp) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlInputSource::EnableControllers() {
    // A repeated call must not start the subsystem again, as the destructor gives back a single
    // start.
    if (_controllersUp) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("Game controllers are not available: ") + SDL_GetError());
        return false;
    }
    _controllersUp = true;
    // The ones attached now also arrive as device events; OpenController ignores the second opening.
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        OpenController(i);
    }
    return true;
}

// Works on the combined length of both axes, so the dead zone is round and the direction is kept.
// `deadZone` must be at least 0 and below 1, because 1 - deadZone is a divisor. With 0.2, a tilt
// of length 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
glm::vec2 SdlInputSource::StickDirection(int16_t x, int16_t y, float deadZone) {
    glm::vec2 stick{static_cast<float>(x) / STICK_FULL_TRAVEL, -static_cast<float>(y) / STICK_FULL_TRAVEL};
    const float length = glm::length(stick);
    // With a dead zone of 0 or more, this also catches a centred stick, whose zero length would be
    // divided by below.
    if (length <= deadZone) {
        return glm::vec2(0.0f);
    }
    // Rescaled so the edge of the dead zone is 0 and the stick's rim is 1: no jump when leaving it.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    // Dividing by the old length leaves a vector exactly `scaled` long. A corner reading of (1, 1)
    // is about 1.41 long and comes out at length 1.
    return stick * (scaled / length);
}

void SdlInputSource::Poll() {
    SDL_Event event{};
    // Runs until the queue is empty, so several changes to the same stick or key in one call end
    // with the newest state published.
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
}

void SdlInputSource::Handle(const SDL_Event& event) {
    // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID; only their finger form counts.
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        Input::RequestQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        Pause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        Pause(false);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                  event.key.keysym.mod);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Another user of SDL may have started controller events, so the flag keeps devices closed
        // until EnableControllers has succeeded.
        if (_controllersUp) {
            OpenController(event.cdevice.which);
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // `which` is an instance id here, but a device index in the added event above. The two are
        // not interchangeable.
        CloseController(event.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        HandleControllerAxis(event.caxis);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        HandleControllerButton(event.cbutton.button);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            Input::PressPointer(MOUSE_POINTER,
                                MousePoint(event.button.windowID, event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            Input::ReleasePointer(MOUSE_POINTER,
                                  MousePoint(event.button.windowID, event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion is forwarded whether or not a button is held, unlike presses and releases, which
        // are limited to the left button.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::MovePointer(MOUSE_POINTER,
                               MousePoint(event.motion.windowID, event.motion.x, event.motion.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger);
        break;
    default:
        break;
    }
}

void SdlInputSource::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Input::RequestQuit();
        break;
    // One switch away can bring several of these events. Pausing again is harmless to the state
    // kept here, as it just clears it once more.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: // a browser page going to the background
        Pause(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        Pause(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreenSize(event.windowID);
        break;
    default:
        break;
    }
}

// The order matters: focus moves come first because they accept key repeats, and everything after
// the repeat check reacts to real presses and releases only. An arrow key does both jobs, moving
// the focus and setting its axis bit.
void SdlInputSource::HandleKey(SDL_Scancode key, bool down, bool repeat, uint16_t modifiers) {
    if (down) {
        NavigationCommand command{};
        if (NavigationOfKey(key, modifiers, command)) {
            Input::RequestNavigation(command);
        }
    }
    // Without this, holding F11 would keep toggling fullscreen.
    if (repeat) {
        return;
    }
    if (key == SDL_SCANCODE_ESCAPE && down) {
        Input::RequestBack();
    }
    if (key == SDL_SCANCODE_F11 && down) {
        Input::RequestFullscreenToggle();
        return;
    }
    if (key == SDL_SCANCODE_F12 && down) {
        Input::RequestScreenshot();
        return;
    }
    if (key == SDL_SCANCODE_F3 && down) {
        Input::RequestOverlayToggle();
        return;
    }
    const uint8_t bit = AxisKeyOf(key);
    if (bit == 0) {
        return;
    }
    // The bit operators promote to int, hence the casts back. With A and Left held, _keys is 2 |
    // 32 = 34; releasing A leaves 32, and the axis still points left.
    _keys = down ? static_cast<uint8_t>(_keys | bit) : static_cast<uint8_t>(_keys & ~bit);
    PublishKeyboardAxis();
}

void SdlInputSource::OpenController(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are skipped, since their axes and buttons
    // have no standard meaning.
    if (SDL_IsGameController(deviceIndex) != SDL_TRUE) {
        return;
    }
    // Device indices shift as devices come and go, while the instance id stays with the
    // connection. Axis and removal events carry the id, so that is what gets stored.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    const bool known = std::any_of(_controllers.begin(), _controllers.end(),
                                   [id](const Controller& controller) { return controller.Id == id; });
    // SDL counts openings of the same device, so a second open would need a second close, and the
    // duplicate entry would be published twice over.
    if (known) {
        return;
    }
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        Log::Error(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // The stick counts as centred until its first axis event arrives.
    _controllers.push_back({handle, id, 0, 0});
    const char* name = SDL_GameControllerName(handle);
    Log::Info(std::string("Game controller connected: ") + (name != nullptr ? name : "unnamed"));
}

void SdlInputSource::CloseController(SDL_JoystickID id) {
    const auto it = std::find_if(_controllers.begin(), _controllers.end(),
                                 [id](const Controller& controller) { return controller.Id == id; });
    if (it == _controllers.end()) {
        return;
    }
    // Close before erasing, as the entry holds the handle needed for it.
    SDL_GameControllerClose(it->Handle);
    _controllers.erase(it);
    // A stick unplugged mid-tilt would otherwise steer on.
    PublishControllerStick();
}

// An event carries one axis, so the raw value is stored and the direction is worked out from both.
// Applying the dead zone per axis would distort slight diagonals.
void SdlInputSource::HandleControllerAxis(const SDL_ControllerAxisEvent& event) {
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return;
    }
    const auto it =
        std::find_if(_controllers.begin(), _controllers.end(),
                     [&event](const Controller& controller) { return controller.Id == event.which; });
    if (it == _controllers.end()) {
        return;
    }
    (event.axis == SDL_CONTROLLER_AXIS_LEFTX ? it->X : it->Y) = event.value;
    PublishControllerStick();
}

// Needs no controller id: a button acts the same from whichever pad sent it. Handle passes on
// presses only, so a held d-pad does not repeat here.
void SdlInputSource::HandleControllerButton(uint8_t button) {
    struct Mapping {
        SDL_GameControllerButton Button;
        NavigationCommand Command;
    };
    static constexpr Mapping FOCUS_BUTTONS[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, NavigationCommand::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, NavigationCommand::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, NavigationCommand::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, NavigationCommand::Right},
        {SDL_CONTROLLER_BUTTON_A, NavigationCommand::Submit},
    };
    for (const Mapping& mapping : FOCUS_BUTTONS) {
        if (mapping.Button == button) {
            Input::RequestNavigation(mapping.Command);
            return;
        }
    }
    if (button == SDL_CONTROLLER_BUTTON_B) {
        Input::RequestBack();
    } else if (button == SDL_CONTROLLER_BUTTON_START) {
        Input::RequestPause();
    }
}

// With two controllers in hand, the one tilted furthest steers.
void SdlInputSource::PublishControllerStick() const {
    // Starts at rest, so with no controllers or all sticks inside the dead zone a zero vector is
    // published. The strict comparison lets the earlier opened controller win a tie.
    glm::vec2 stick{0.0f};
    for (const Controller& controller : _controllers) {
        const glm::vec2 direction = StickDirection(controller.X, controller.Y);
        if (glm::length(direction) > glm::length(stick)) {
            stick = direction;
        }
    }
    Input::SetControllerStick(stick);
}

void SdlInputSource::HandleFinger(const SDL_TouchFingerEvent& event) {
    const glm::vec2 point = TouchPoint(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        const int pointer = TakeFreePointer(event.fingerId);
        // When every id is taken the finger is dropped, and its later motion and release find no
        // pointer and are ignored too.
        if (pointer != NO_POINTER) {
            Input::PressPointer(pointer, point);
        }
        return;
    }
    const int pointer = FindFinger(event.fingerId);
    // Also reached by a finger that was down when Pause cleared the table; it must be lifted and
    // pressed again to count.
    if (pointer == NO_POINTER) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        Input::MovePointer(pointer, point);
        return;
    }
    Input::ReleasePointer(pointer, point);
    // Frees the id for the next finger. It comes last because the release still needs the id.
    _fingerInUse[static_cast<size_t>(pointer)] = false;
}

// Only pausing clears state; resuming restores nothing. A stick still tilted on return reads as
// centred until its next axis event.
void SdlInputSource::Pause(bool paused) {
    if (paused) {
        // Releases may never arrive while away; a stuck key or touch would steer on after the return.
        Input::CancelPointers();
        _fingerInUse.fill(false);
        _keys = 0;
        PublishKeyboardAxis();
        for (Controller& controller : _controllers) {
            controller.X = 0;
            controller.Y = 0;
        }
        PublishControllerStick();
    }
    Input::SetPaused(paused);
}

int SdlInputSource::FindFinger(SDL_FingerID finger) const {
    for (int id = MOUSE_POINTER + 1; id < Input::MAX_POINTERS; ++id) {
        // Freed slots keep their old finger id, and unused ones hold zero, so the id alone would
        // give false matches.
        if (_fingerInUse[static_cast<size_t>(id)] && _fingers[static_cast<size_t>(id)] == finger) {
            return id;
        }
    }
    return NO_POINTER;
}

// Hands out the lowest free id above the mouse's, so up to MAX_POINTERS - 1 fingers are followed
// at once.
int SdlInputSource::TakeFreePointer(SDL_FingerID finger) {
    for (int id = MOUSE_POINTER + 1; id < Input::MAX_POINTERS; ++id) {
        if (!_fingerInUse[static_cast<size_t>(id)]) {
            _fingerInUse[static_cast<size_t>(id)] = true;
            _fingers[static_cast<size_t>(id)] = finger;
            return id;
        }
    }
    return NO_POINTER;
}

void SdlInputSource::UpdateScreenSize(uint32_t windowId) {
    // The renderer catches up when it draws; until then this frame's touches would use the old size.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // The output size is in pixels, unlike the window size. A missing renderer, a failed query or
    // a zero size leaves the last known screen size in place.
    SDL_Renderer* renderer = window == nullptr ? nullptr : SDL_GetRenderer(window);
    int width = 0;
    int height = 0;
    if (renderer != nullptr && SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 &&
        height > 0) {
        Screen::SetSize(width, height);
    }
}

// Scales to pixels and flips y, so the origin is at the bottom left. In an 800 x 600 window with a
// 1600 x 1200 screen, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
glm::vec2 SdlInputSource::MousePoint(uint32_t windowId, int x, int y) {
    // Window coordinates are points; on high-density screens the drawable has more pixels.
    glm::vec2 scale{1.0f};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // Guards the division; an unknown window or an empty size keeps the scale at 1.
        if (width > 0 && height > 0) {
            scale = {static_cast<float>(Screen::Width()) / static_cast<float>(width),
                     static_cast<float>(Screen::Height()) / static_cast<float>(height)};
        }
    }
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(Screen::Height()) - static_cast<float>(y) * scale.y};
}

// SDL gives finger positions as shares of the window, 0 to 1 with y down, so no window lookup is
// needed. On a 1600 x 1200 screen, (0.25, 0.25) becomes (400, 900).
glm::vec2 SdlInputSource::TouchPoint(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

// Opposite keys cancel to 0, and two keys for the same direction still count as 1. W with D gives
// (1, 1), which is not shortened to unit length here.
void SdlInputSource::PublishKeyboardAxis() const {
    auto held = [this](uint8_t mask) { return (_keys & mask) != 0 ? 1.0f : 0.0f; };
    Input::SetKeyboardAxis(
        {held(KEY_D | KEY_RIGHT) - held(KEY_A | KEY_LEFT), held(KEY_W | KEY_UP) - held(KEY_S | KEY_DOWN)});
}

} // namespace engine
