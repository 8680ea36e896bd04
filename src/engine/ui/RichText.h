#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A piece of text in one colour. Without a tag colour it uses the text's own colour.
struct TextRun {
    std::string Content;
    bool HasColor = false;
    Color TagColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// Splits text at <color=#RRGGBB> ... </color> tags (also #RRGGBBAA; hex digits in either case; tags
// nest). The tags are not shown. An opening tag that is malformed or never closed, and a closing tag
// with nothing open, are shown literally.
class RichText {
public:
    // Replaces the contents of `runs`; empty runs are left out.
    static void Parse(std::string_view text, std::vector<TextRun>& runs);
};

} // namespace engine
