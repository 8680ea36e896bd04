/*
 * Sends one fuzz input to one of nine configuration parsers. The first byte selects the parser and
 * the rest is its text, with log lines captured meanwhile. A ConfigError ends the input normally,
 * while other exceptions pass through to the caller.
 */
#include <string>
#include <string_view>

#include "FuzzEntries.h"
#include "data/ArenaLoader.h"
#include "data/ConfigError.h"
#include "data/ConfigLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectContainer.h"

namespace Fuzz {
namespace {

// Any name but "Missing" is a template, so inputs get past template fields to the rest of the record.
const engine::GameObject* ResolveTemplate(std::string_view name) {
    // Both statics are made on the first call and live until the process ends, so returned
    // pointers stay valid and repeated inputs add no objects.
    static engine::ObjectContainer templates("fuzz templates");
    static engine::GameObject& any = templates.CreateObject("Any");
    return name == "Missing" ? nullptr : &any;
}

void Load(uint8_t kind, std::string_view text) {
    using Data::ConfigLoader;
    // The remainder maps any byte to a parser: 10 gives 1, the levels, and 17 gives 8, the arena
    // in the default branch.
    switch (kind % 9) {
    case 0:
        ConfigLoader::ParseApplicationConfig(text, "application.json");
        break;
    case 1:
        ConfigLoader::ParseLevels(text, "levels.json", ResolveTemplate);
        break;
    case 2:
        ConfigLoader::ParseUnitPresets(text, "units.json", ResolveTemplate);
        break;
    case 3:
        ConfigLoader::ParseWeaponPresets(text, "weapons.json", ResolveTemplate);
        break;
    case 4:
        ConfigLoader::ParseAuraPresets(text, "auras.json", ResolveTemplate);
        break;
    case 5:
        ConfigLoader::ParseExperience(text, "experience.json");
        break;
    case 6:
        ConfigLoader::ParseGradeIcons(text, "grade_icons.json");
        break;
    case 7:
        ConfigLoader::ParseMergeVisuals(text, "merge_visuals.json", ResolveTemplate);
        break;
    default:
        Data::ArenaLoader::Parse(text, "arena.json");
        break;
    }
}

} // namespace

void LoadConfigInput(const uint8_t* data, size_t size) {
    // Without a first byte there is no kind to read, and size - 1 below would wrap around.
    if (size == 0) {
        return;
    }
    engine::LogCapture quiet;
    try {
        Load(data[0], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    } catch (const Data::ConfigError&) {
    }
}

} // namespace Fuzz
