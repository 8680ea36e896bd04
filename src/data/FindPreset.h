#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Data {

// The first preset in list order whose Id equals `id`; logs and returns null when there is none.
template <class Preset> const Preset* FindPreset(const std::vector<Preset>& presets, std::string_view id) {
    for (const Preset& preset : presets) {
        if (preset.Id == id) {
            return &preset;
        }
    }
    engine::Log::Error("Preset is not set. Id: [" + std::string(id) + "]");
    return nullptr;
}

} // namespace Data
