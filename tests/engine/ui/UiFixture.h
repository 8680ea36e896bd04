#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// A live scene with one canvas on a screen of the reference size, so canvas units are pixels, and a
// scripted input source. Frame() runs the input step of a frame.
class UiFixture : public SceneFixture {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        scene = &Load("Ui");
        canvas = &scene->CreateObject("Canvas").AddComponent<Canvas>();
    }

    void Frame() {
        // The order matters: the frame is opened, the source is polled for its events, and only
        // then does the event system act on them.
        Input::BeginFrame();
        input.Poll();
        EventSystem::Process();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // A fixed-size widget whose bottom-left corner is `position` in its parent's rectangle.
    RectTransform& Widget(const std::string& name, Transform& parent, const glm::vec2& position,
                          const glm::vec2& size) {
        GameObject& object = scene->CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors and the pivot at the bottom left, the position is the corner itself
        // and the size delta is the whole size: (100, 100) with size (100, 100) covers 100 to 200.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    RectTransform& Widget(const std::string& name, const glm::vec2& position, const glm::vec2& size) {
        return Widget(name, canvas->GetTransform(), position, size);
    }

    template <class T = Button>
    T& AddButton(const std::string& name, Transform& parent, const glm::vec2& position,
                 const glm::vec2& size) {
        GameObject& object = Widget(name, parent, position, size).GetGameObject();
        // The Image gives the button an area that touches can hit.
        object.AddComponent<Image>();
        return object.AddComponent<T>();
    }

    template <class T = Button>
    T& AddButton(const std::string& name, const glm::vec2& position, const glm::vec2& size) {
        return AddButton<T>(name, canvas->GetTransform(), position, size);
    }

    // Both pointers refer to objects that belong to the loaded scene, so they are set again for
    // each test and never deleted here.
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
    ScriptedInputSource input;
};

} // namespace engine::testing
