/*
 * Clamps a value and pushes it to the fill image whenever either changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace engine {

void Slider::SetValue(float value) {
    // Not-a-number fails the comparison and becomes 0; 1.7 becomes 1.
    _value = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    ShowValue();
}

void Slider::SetFillImage(Image* fill) {
    _fillImage = fill;
    ShowValue();
}

void Slider::RemapReferences(const CloneMap& map) {
    _fillImage = map.Map(_fillImage);
}

void Slider::ShowValue() const {
    if (_fillImage != nullptr) {
        _fillImage->SetFillAmount(_value);
    }
}

} // namespace engine
