#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Image;

// A bar showing a value in [0, 1] through the fill amount of its fill image (give that image a fill
// method). It is a display: it does not take drags.
class Slider : public Component {
public:
    float Value() const { return _value; }
    // Clamped to [0, 1]; not-a-number counts as 0.
    void SetValue(float value);
    Image* FillImage() const { return _fillImage; }
    void SetFillImage(Image* fill);

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    void ShowValue() const;

    float _value = 1.0f;
    Image* _fillImage = nullptr;
};

} // namespace engine
