#pragma once

#include "data/StatType.h"
#include "engine/tasks/Task.h"

namespace Services::Meta {

// The roll animation of a purchase.
class IRollTalentsView {
public:
    virtual ~IRollTalentsView() = default;
    // Ends when the roll has stopped on the talent of `stat`.
    virtual engine::Task<> Show(Data::StatType stat) = 0;
};

} // namespace Services::Meta
