#pragma once

#include <filesystem>

#include "ui/meta/MenuTalentsPage.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Scenes {

class UiBuilder;

// The talent page under `page` (laid out for a page of the full canvas width and at least 1550 units
// tall: header, the cards by rarity, the upgrade button at the bottom) and the hidden roll view over the
// whole of `overlay`, which must draw above the page and the menu's tabs. Pictures are the SVG files of
// `uiDir`/talents and the talent table's picture names under `uiDir`.
UI::Meta::MenuTalentsPage BuildMenuTalentsPage(UiBuilder& ui, engine::RectTransform& page,
                                               engine::Transform& overlay,
                                               const std::filesystem::path& uiDir);

} // namespace Scenes
