#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Slider;
class Text;
} // namespace engine

namespace Models {
class UnitsHealthForShowModel;
}

namespace UI::Core {

// The player's health as a bar and as "health/max", both truncated to integers. At low health the bar
// pulses: it beats in size and its fill takes the low colour, lightening at each beat.
class PlayerHealthUI : public engine::Behaviour {
public:
    void Construct(const Models::UnitsHealthForShowModel& healthsModel) { _healthsModel = &healthsModel; }
    // Set while building the scene; either may be left empty.
    void SetSlider(engine::Slider* slider) { _slider = slider; }
    void SetHealthText(engine::Text* text) { _healthText = text; }
    // What beats at low health (its scale) and the fill that changes colour; either may be null.
    void SetPulse(engine::Transform* pulsed, engine::Image* fill, engine::Color normal, engine::Color low);

    // At or below this fraction of the maximum the bar pulses.
    static constexpr float LOW_HEALTH_FRACTION = 0.3f;
    static constexpr float PULSES_PER_SECOND = 2.0f;
    // How much larger the bar is at the top of a beat.
    static constexpr float PULSE_SCALE = 0.08f;
    // How far towards white the low colour goes at the top of a beat.
    static constexpr float PULSE_LIGHTEN = 0.45f;

    bool IsPulsing() const { return _pulsing; }
    // 0 between beats, 1 at the top of one.
    float PulsePhase() const { return _phase; }

    // Shows the model as it is now; Update calls it every frame.
    void Refresh();
    // Moves the low-health pulse on by `unscaledSeconds`.
    void AdvancePulse(float unscaledSeconds);

protected:
    void Update() override;

private:
    const Models::UnitsHealthForShowModel* _healthsModel = nullptr;
    engine::Slider* _slider = nullptr;
    engine::Text* _healthText = nullptr;
    engine::Transform* _pulsed = nullptr;
    engine::Image* _fill = nullptr;
    engine::Color _normal;
    engine::Color _low;
    bool _pulsing = false;
    float _pulseTime = 0.0f;
    float _phase = 0.0f;
    // What the text shows, so it is rebuilt only when a number changes.
    std::optional<std::pair<int32_t, int32_t>> _shown;
};

} // namespace UI::Core
