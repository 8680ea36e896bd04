/*
 * Parses the colour runs again only when the text differs.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    RichText::Parse(_text, _runs);
}

} // namespace engine
