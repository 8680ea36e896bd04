#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
} // namespace engine

namespace UI::Core {

// One floating damage number over the spot that was hit. It stands still, then rises and fades for FADE
// seconds, and raises Hided when it is done; it freezes while game time is stopped. Hits on the same
// spot within MERGE_SECONDS of its first add to it: it shows the sum, pops a little larger and holds
// again.
class DamageUIView final : public engine::Behaviour {
public:
    static constexpr float LIFETIME = 1.5f;
    static constexpr float FADE = 1.0f;
    static constexpr float RISE_PER_SECOND = 50.0f; // canvas units
    static constexpr glm::vec2 START_OFFSET{0.0f, 50.0f};
    // Game seconds from a number's first hit during which more hits add to it.
    static constexpr float MERGE_SECONDS = 0.4f;
    // A merged hit makes it this much larger, shrinking back over POP_SECONDS.
    static constexpr float POP_SCALE = 0.3f;
    static constexpr float POP_SECONDS = 0.15f;

    DamageUIView() = default;
    // A copy shows nothing and has no listeners until its first SetData.
    DamageUIView(const DamageUIView& other);
    DamageUIView& operator=(const DamageUIView&) = delete;

    // `text` carries the number; `outline` (may be null) is a dark copy drawn behind it.
    void SetViews(engine::Text& text, engine::Text* outline);

    // A number with a critical hit in it is larger and gold; others are white.
    static constexpr float CRITICAL_SCALE = 1.4f;
    static constexpr engine::Color NORMAL_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color CRITICAL_COLOR{1.0f, 0.863f, 0.188f, 1.0f};

    // Shows `value` truncated to an integer over `position` and starts the animation.
    void SetData(float value, const glm::vec3& position, bool critical = false);
    // Whether a hit now may still add to this number.
    bool TakesMore() const { return _showing && _age < MERGE_SECONDS; }
    // Adds a hit: shows the new sum and holds again.
    void Add(float value, bool critical = false);
    const glm::vec3& WorldPosition() const { return _position; }
    float Value() const { return _value; }
    float Scale() const;
    bool IsCritical() const { return _critical; }
    // One frame of the animation; the frame loop calls it with the scaled frame time.
    void Advance(float deltaTime);

    bool IsShowing() const { return _showing; }
    const glm::vec2& Offset() const { return _offset; }
    float Alpha() const { return _alpha; }
    const std::string& ShownText() const;

    engine::Event<DamageUIView&> Hided;

    // The text of a damage value: truncated toward zero, saturating.
    static std::string TextOf(float value);

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ApplyAlpha();
    void ShowValue();
    void Anchor();

    engine::Text* _damageText = nullptr;
    engine::Text* _outlineText = nullptr;
    engine::RectTransform* _rect = nullptr;
    const engine::RectTransform* _canvas = nullptr;
    const engine::Camera* _cam = nullptr;
    glm::vec3 _position{0.0f};
    glm::vec2 _offset = START_OFFSET;
    float _time = 0.0f;
    float _age = 0.0f;
    float _pop = 0.0f;
    float _value = 0.0f;
    bool _critical = false;
    float _alpha = 1.0f;
    bool _showing = false;
};

} // namespace UI::Core
