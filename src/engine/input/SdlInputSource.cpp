#include "engine/input/SdlInputSource.h"

#include "engine/render/Screen.h"

namespace engine {
namespace {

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

} // namespace

void SdlInputSource::Poll() {
    SDL_Event event{};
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
        if (event.key.repeat == 0) {
            HandleKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        }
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
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        Pause(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        Pause(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreenSize(event.windowID);
        break;
    default:
        break;
    }
}

void SdlInputSource::HandleKey(SDL_Scancode key, bool down) {
    if (key == SDL_SCANCODE_ESCAPE && down) {
        Input::RequestBack();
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
    _keys = down ? static_cast<uint8_t>(_keys | bit) : static_cast<uint8_t>(_keys & ~bit);
    PublishKeyboardAxis();
}

void SdlInputSource::HandleFinger(const SDL_TouchFingerEvent& event) {
    const glm::vec2 point = TouchPoint(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) {
        const int pointer = TakeFreePointer(event.fingerId);
        if (pointer != NO_POINTER) {
            Input::PressPointer(pointer, point);
        }
        return;
    }
    const int pointer = FindFinger(event.fingerId);
    if (pointer == NO_POINTER) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        Input::MovePointer(pointer, point);
        return;
    }
    Input::ReleasePointer(pointer, point);
    _fingerInUse[static_cast<size_t>(pointer)] = false;
}

void SdlInputSource::Pause(bool paused) {
    if (paused) {
        // Releases may never arrive while away; a stuck key or touch would steer on after the return.
        Input::CancelPointers();
        _fingerInUse.fill(false);
        _keys = 0;
        PublishKeyboardAxis();
    }
    Input::SetPaused(paused);
}

int SdlInputSource::FindFinger(SDL_FingerID finger) const {
    for (int id = MOUSE_POINTER + 1; id < Input::MAX_POINTERS; ++id) {
        if (_fingerInUse[static_cast<size_t>(id)] && _fingers[static_cast<size_t>(id)] == finger) {
            return id;
        }
    }
    return NO_POINTER;
}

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
    SDL_Renderer* renderer = window == nullptr ? nullptr : SDL_GetRenderer(window);
    int width = 0;
    int height = 0;
    if (renderer != nullptr && SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 &&
        height > 0) {
        Screen::SetSize(width, height);
    }
}

glm::vec2 SdlInputSource::MousePoint(uint32_t windowId, int x, int y) {
    // Window coordinates are points; on high-density screens the drawable has more pixels.
    glm::vec2 scale{1.0f};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (width > 0 && height > 0) {
            scale = {static_cast<float>(Screen::Width()) / static_cast<float>(width),
                     static_cast<float>(Screen::Height()) / static_cast<float>(height)};
        }
    }
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(Screen::Height()) - static_cast<float>(y) * scale.y};
}

glm::vec2 SdlInputSource::TouchPoint(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

void SdlInputSource::PublishKeyboardAxis() const {
    auto held = [this](uint8_t mask) { return (_keys & mask) != 0 ? 1.0f : 0.0f; };
    Input::SetKeyboardAxis(
        {held(KEY_D | KEY_RIGHT) - held(KEY_A | KEY_LEFT), held(KEY_W | KEY_UP) - held(KEY_S | KEY_DOWN)});
}

} // namespace engine
