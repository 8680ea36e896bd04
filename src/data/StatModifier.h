/*
 * Pairs an operand with its operation; the default adds 0.
 */
#pragma once

#include "data/ModifyType.h"

namespace Data {

struct StatModifier {
    Data::ModifyType ModifyType = Data::ModifyType::Plus;
    float Value = 0.0f;
};

} // namespace Data
