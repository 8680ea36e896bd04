/*
 * Clamps the fill amount; not-a-number fails `>=` and becomes 0.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

} // namespace engine
