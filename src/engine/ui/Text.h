#pragma once

#include <string>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

// A label: one or more lines (split at '\n'), centred vertically in its rectangle and aligned
// horizontally, with <color=#RRGGBB> tags (RichText). No wrapping; text is not rotated with its widget.
// Texts let touches pass by default.
class Text : public Graphic {
public:
    static constexpr float DEFAULT_FONT_SIZE = 40.0f;

    Text() : Graphic(false) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // Line height in canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlign Alignment() const { return _alignment; }
    void SetAlignment(TextAlign alignment) { _alignment = alignment; }
    FontWeight Weight() const { return _weight; }
    void SetWeight(FontWeight weight) { _weight = weight; }
    // The text split by colour, tags removed.
    const std::vector<TextRun>& Runs() const { return _runs; }

private:
    std::string _text;
    std::vector<TextRun> _runs;
    float _fontSize = DEFAULT_FONT_SIZE;
    TextAlign _alignment = TextAlign::Left;
    FontWeight _weight = FontWeight::Regular;
};

} // namespace engine
