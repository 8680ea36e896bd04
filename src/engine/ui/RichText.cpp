/*
 * Splits text with colour tags into runs of one colour. FindTags first pairs opening and closing
 * tags; Parse then cuts the text at the paired ones, keeping a stack whose top colours the current
 * piece. Malformed or unpaired tags stay in the output as ordinary characters.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace engine {
namespace {

constexpr std::string_view OPEN_PREFIX = "<color=#";
constexpr std::string_view CLOSE_TAG = "</color>";

struct Tag {
    size_t position;
    size_t length;
    bool opening;
    Color color;
    bool matched;
};

std::optional<Tag> TagAt(std::string_view text, size_t position) {
    const std::string_view rest = text.substr(position);
    if (rest.starts_with(CLOSE_TAG)) {
        return Tag{position, CLOSE_TAG.size(), false, {}, false};
    }
    if (!rest.starts_with(OPEN_PREFIX)) {
        return std::nullopt;
    }
    const size_t end = rest.find('>');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    // The colour starts at the '#' that ends the prefix.
    const size_t hashAt = OPEN_PREFIX.size() - 1;
    // For `<color=#FF0000>`, the '#' is at 7 and the '>' at 14, so "#FF0000" is parsed.
    const std::optional<Color> color = Color::TryFromHex(rest.substr(hashAt, end - hashAt));
    if (!color) {
        return std::nullopt;
    }
    return Tag{position, end + 1, true, *color, false};
}

// Every tag, each marked matched when it has a partner.
std::vector<Tag> FindTags(std::string_view text) {
    std::vector<Tag> tags;
    std::vector<size_t> open;
    for (size_t position = text.find('<'); position != std::string_view::npos;
         position = text.find('<', position + 1)) {
        std::optional<Tag> tag = TagAt(text, position);
        if (!tag) {
            continue;
        }
        if (tag->opening) {
            // Stores the index this tag is about to get; a pointer could dangle when the vector
            // grows.
            open.push_back(tags.size());
        } else if (!open.empty()) {
            // A closing tag pairs with the nearest open one, so with two openings and one closing
            // the outer opening stays as text.
            tags[open.back()].matched = true;
            tag->matched = true;
            open.pop_back();
        }
        tags.push_back(*tag);
        // The loop adds 1 more, so the search resumes just after the tag.
        position += tag->length - 1;
    }
    return tags;
}

bool SameColor(const TextRun& run, const std::vector<Color>& colors) {
    if (run.HasColor != !colors.empty()) {
        return false;
    }
    if (colors.empty()) {
        return true;
    }
    const Color& c = colors.back();
    return run.TagColor.r == c.r && run.TagColor.g == c.g && run.TagColor.b == c.b && run.TagColor.a == c.a;
}

void Append(std::string_view piece, const std::vector<Color>& colors, std::vector<TextRun>& runs) {
    if (piece.empty()) {
        return;
    }
    // Merges neighbours of equal colour: an empty tag pair between "a" and "b" still yields one
    // run "ab".
    if (!runs.empty() && SameColor(runs.back(), colors)) {
        runs.back().Content.append(piece);
        return;
    }
    TextRun run;
    run.Content = piece;
    if (!colors.empty()) {
        run.HasColor = true;
        run.TagColor = colors.back();
    }
    runs.push_back(std::move(run));
}

} // namespace

void RichText::Parse(std::string_view text, std::vector<TextRun>& runs) {
    runs.clear();
    std::vector<Color> colors;
    size_t written = 0;
    for (const Tag& tag : FindTags(text)) {
        if (!tag.matched) {
            continue;
        }
        Append(text.substr(written, tag.position - written), colors, runs);
        if (tag.opening) {
            colors.push_back(tag.color);
        } else {
            // Paired tags nest properly, so the matching colour is on top here.
            colors.pop_back();
        }
        written = tag.position + tag.length;
    }
    // The text after the last paired tag, or the whole text when there is none.
    Append(text.substr(written), colors, runs);
}

} // namespace engine
