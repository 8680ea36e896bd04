#!/usr/bin/env bash
# scripts/check-layers over small trees: each upward include must fail the check and be named, a tree
# that keeps the order must pass.
set -uo pipefail
CHECK=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# name, file, include line, expected status
expect() {
    local name=$1 file=$2 line=$3 status=$4
    local tree="$root/$name"
    mkdir -p "$tree/$(dirname "$file")" "$tree/core"
    echo '#include "utils/Helper.h"' > "$tree/core/Base.cpp"
    printf '%s\n' "$line" > "$tree/$file"
    local output
    output=$("$CHECK" "$tree" 2>&1)
    local actual=$?
    if [ "$actual" -ne "$status" ]; then
        echo "FAIL $name: status $actual, expected $status; output: $output"
        failures=$((failures + 1))
    elif [ "$status" -ne 0 ] && ! grep -qF "$file" <<<"$output"; then
        echo "FAIL $name: the offending file is not named; output: $output"
        failures=$((failures + 1))
    fi
}

expect core_includes_ui core/waves/Waves.cpp '#include "ui/level/PopupsService.h"' 1
expect core_includes_services core/stats/Talents.h '#include "services/analytics/AnalyticsService.h"' 1
expect core_includes_meta core/stats/Talents.h '  #  include "meta/TalentsModel.h"' 1
expect core_includes_scenes core/world/World.cpp '#include "scenes/GameContent.h"' 1
expect core_includes_composition core/world/World.cpp '#include "composition/CoreInstaller.h"' 1
expect composition_includes_scenes composition/Installer.h '#include "scenes/LevelHud.h"' 1
expect engine_includes_game engine/scene/Scene.cpp '#include "core/world/EcsRuntimeModel.h"' 1
expect ui_includes_core ui/level/Popup.cpp '#include "core/world/ILevelPopups.h"' 0
expect composition_includes_ui composition/Installer.cpp '#include "ui/level/LevelHud.h"' 0
expect system_header core/world/World.cpp '#include <vector>' 0

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "check-layers: every planted upward include caught"
