/*
 * Multiplies channel by channel without clamping, so values above 1 pass through.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Color Graphic::DrawColor(float groupAlpha) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * groupAlpha};
}

} // namespace engine
