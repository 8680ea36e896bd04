#pragma once

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace UI::Core {

// A bar over a unit: its fill is the unit's health fraction, enemy or player coloured.
class HealthBar final : public engine::Behaviour {
public:
    static constexpr glm::vec2 DEFAULT_OFFSET{0.0f, 80.0f}; // canvas units above the unit

    void SetViews(engine::Image& fill, engine::Text* hpText, engine::Color enemyColor,
                  engine::Color playerColor);

    // Canvas units from the target's screen point to the bar's centre; tall units want more than the default.
    void SetOffset(glm::vec2 offset) { _offset = offset; }
    const glm::vec2& Offset() const { return _offset; }

    // `target` must outlive every later UpdateHealth call; `cam` may be null (nothing to anchor to yet).
    void Init(engine::Transform& target, const engine::RectTransform& canvas, const engine::Camera* cam,
              bool isEnemy);
    void UpdateHealth(float health, float maxHealth);

    const engine::Image* Fill() const { return _fill; }
    const engine::Transform* Target() const { return _target; }

    // health / maxHealth in [0, 1]; a maximum of 0 or less (or not a number) gives an empty bar.
    static float HealthFraction(float health, float maxHealth);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Image* _fill = nullptr;
    engine::Color _enemyColor;
    engine::Color _playerColor;
    engine::Text* _hpText = nullptr;
    engine::RectTransform* _rect = nullptr;
    glm::vec2 _offset = DEFAULT_OFFSET;
    engine::Transform* _target = nullptr;
    const engine::RectTransform* _canvasRect = nullptr;
    const engine::Camera* _cam = nullptr;
};

} // namespace UI::Core
