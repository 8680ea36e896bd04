/*
 * Paints the widget trees into the overlay pass. Draw takes the nodes in traversal order, which is
 * also the painting order, and hands each enabled image or text on them to its own path. Images
 * become a triangle fan, or a ring of quads when their middle is clear; texts are cut into
 * coloured segments, grouped by line and centred in their rectangle. Target carries the drawing
 * context and the current canvas's scale through both paths, and ToPixels is where canvas
 * coordinates turn into screen ones.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Line pitch as a multiple of the font size.
constexpr float LINE_SPACING = 1.2f;

// A piece of one line in one colour. The text is a view into the label's runs, so a segment must
// not outlive them or a change to them.
struct Segment {
    std::string_view text;
    Color color;
    int line;
};

// What the drawing helpers share during one pass. The scale is replaced whenever the walk enters
// another root canvas.
struct Target {
    DrawContext& context;
    float screenHeight;
    float scale;
};

// One list reused for all labels to save allocations. SplitLines clears it first, so the segments
// of one label are gone once the next is split.
std::vector<Segment>& Segments() {
    static std::vector<Segment> segments;
    return segments;
}

// Canvas units, y up, to pixels with the origin at the top left.
SDL_FPoint ToPixels(const Target& target, const glm::mat4& toCanvas, const glm::vec2& local) {
    // On a screen 1000 pixels high at scale 2, canvas y 100 lands at 1000 - 200 = 800 from the
    // top.
    const glm::vec4 canvas = toCanvas * glm::vec4(local, 0.0f, 1.0f);
    return {canvas.x * target.scale, target.screenHeight - canvas.y * target.scale};
}

// A whole rectangular image without its see-through middle: a band of quads between an inscribed
// polygon of the clear ellipse and the rectangle's border.
void AddFrame(const Target& target, const WidgetNode& node, const Image& image, const TextureRegion& sprite,
              SDL_Color color) {
    // A multiple of four, so the rectangle's corners are among the border points.
    constexpr int SIDES = 16;
    const UiRect& rect = node.Rect;
    std::array<SDL_Vertex, 2 * SIDES> vertices{};
    std::array<int, 6 * SIDES> indices{};
    const float inner = image.ClearMiddle();
    for (int i = 0; i < SIDES; ++i) {
        // In the rectangle's own square, [-1, 1] on both axes.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / SIDES;
        const glm::vec2 round{std::cos(angle), std::sin(angle)};
        // Dividing by the larger component pushes the circle point out to the square's edge: at 45
        // degrees (0.707, 0.707) becomes (1, 1), a corner.
        const glm::vec2 border = round / std::max(std::abs(round.x), std::abs(round.y));
        // Inner points take slots 0 to 15 and border points 16 to 31; the indices below rely on
        // that split.
        for (const auto& [at, unit] : {std::pair{i, round * inner}, std::pair{SIDES + i, border}}) {
            const float u = (unit.x + 1.0f) * 0.5f;
            const float v = (unit.y + 1.0f) * 0.5f;
            const glm::vec2 local{rect.X + rect.Width * u, rect.Y + rect.Height * v};
            vertices[static_cast<size_t>(at)] = {ToPixels(target, node.ToCanvas, local), color,
                                                 {sprite.U0 + (sprite.U1 - sprite.U0) * u,
                                                  sprite.V0 + (sprite.V1 - sprite.V0) * (1.0f - v)}};
        }
    }
    // Two triangles per side. The modulo closes the ring: side 15 joins points 15 and 31 to points
    // 0 and 16.
    for (int i = 0; i < SIDES; ++i) {
        const int next = (i + 1) % SIDES;
        const std::array<int, 6> quad{i, SIDES + i, SIDES + next, i, SIDES + next, next};
        std::copy(quad.begin(), quad.end(), indices.begin() + 6 * i);
    }
    target.context.DrawGeometry(vertices, indices, sprite.Texture);
}

void AddImage(const Target& target, const WidgetNode& node, const Image& image) {
    FillGeometry::Points points{};
    const size_t count = FillGeometry::Build(image, node.Rect, points);
    const Color color = image.DrawColor(node.Alpha);
    // Fewer than three points make no triangle. Leaving here also spares hidden images the sprite
    // lookup.
    if (count < 3 || color.a <= 0.0f) {
        return;
    }
    // Rasterised at the canvas's scale, so a picture is drawn at about its own pixel size.
    const TextureRegion sprite =
        image.Sprite().empty() ? TextureRegion{} : target.context.LoadSprite(image.Sprite(), target.scale);
    const SDL_Color vertexColor = color.ToSDL();
    // Only a whole rectangle gets the frame; the points built above then served just for the
    // visibility test. Other shapes and partial fills are drawn in full, clear middle or not.
    if (image.ClearMiddle() > 0.0f && image.GetFillMethod() == Image::FillMethod::None &&
        image.GetShape() == Image::Shape::Rectangle) {
        AddFrame(target, node, image, sprite, vertexColor);
        return;
    }
    const UiRect& rect = node.Rect;
    std::array<SDL_Vertex, FillGeometry::MAX_POINTS> vertices{};
    std::array<int, 3 * (FillGeometry::MAX_POINTS - 2)> indices{};
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2& p = points[i];
        // Texture coordinates come from the place in the full rectangle, so a partial fill shows a
        // cut-off picture, not a squeezed one. A side of zero length would divide by zero and uses
        // 0 instead.
        const float u = rect.Width != 0.0f ? (p.x - rect.X) / rect.Width : 0.0f;
        const float v = rect.Height != 0.0f ? 1.0f - (p.y - rect.Y) / rect.Height : 0.0f;
        const SDL_FPoint uv{sprite.U0 + (sprite.U1 - sprite.U0) * u, sprite.V0 + (sprite.V1 - sprite.V0) * v};
        vertices[i] = {ToPixels(target, node.ToCanvas, p), vertexColor, uv};
    }
    size_t used = 0;
    // A fan around point 0: four points give (0, 1, 2) and (0, 2, 3). The polygon must be convex
    // for this to cover it exactly.
    for (int i = 1; i + 1 < static_cast<int>(count); ++i) {
        indices[used++] = 0;
        indices[used++] = i;
        indices[used++] = i + 1;
    }
    target.context.DrawGeometry(std::span(vertices.data(), count), std::span(indices.data(), used),
                                sprite.Texture);
}

Color RunColor(const TextRun& run, const Color& textColor) {
    if (!run.HasColor) {
        return textColor;
    }
    // The tag replaces the colour but its alpha is multiplied by the text's, which already holds
    // the node's alpha, so tagged words fade along with the rest.
    return {run.TagColor.r, run.TagColor.g, run.TagColor.b, run.TagColor.a * textColor.a};
}

// The runs cut at line breaks.
int SplitLines(const Text& text, const Color& textColor, std::vector<Segment>& segments) {
    segments.clear();
    int line = 0;
    for (const TextRun& run : text.Runs()) {
        const Color color = RunColor(run, textColor);
        std::string_view rest = run.Content;
        for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            if (end > 0) {
                segments.push_back({rest.substr(0, end), color, line});
            }
            ++line;
            rest.remove_prefix(end + 1);
        }
        if (!rest.empty()) {
            segments.push_back({rest, color, line});
        }
    }
    return line + 1;
}

float AnchorX(TextAlign alignment, float left, float right) {
    switch (alignment) {
    case TextAlign::Left:
        return left;
    case TextAlign::Center:
        return (left + right) * 0.5f;
    case TextAlign::Right:
        return right;
    }
    return left;
}

void DrawLine(const Target& target, std::span<const Segment> line, float left, float right, float y,
              float pixelHeight, const Text& text) {
    const TextAlign alignment = text.Alignment();
    const FontWeight weight = text.Weight();
    // A single piece can leave the alignment to DrawText, with no measuring.
    if (line.size() == 1) {
        target.context.DrawText(line[0].text, AnchorX(alignment, left, right), y, pixelHeight, line[0].color,
                                alignment, weight);
        return;
    }
    // Several colours on one line: measure the whole line, then draw the pieces left to right.
    float width = 0.0f;
    for (const Segment& segment : line) {
        width += target.context.MeasureText(segment.text, pixelHeight, weight).x;
    }
    float x = AnchorX(alignment, left, right - width);
    for (const Segment& segment : line) {
        target.context.DrawText(segment.text, x, y, pixelHeight, segment.color, TextAlign::Left, weight);
        x += target.context.MeasureText(segment.text, pixelHeight, weight).x;
    }
}

void DrawLabel(const Target& target, const WidgetNode& node, const Text& text) {
    const Color color = text.DrawColor(node.Alpha);
    // The length of the matrix's second column is its vertical scale, so text grows with a scaled
    // widget.
    const float pixelHeight = text.FontSize() * target.scale * glm::length(glm::vec2(node.ToCanvas[1]));
    if (text.Runs().empty() || color.a <= 0.0f || !(pixelHeight > 0.0f)) {
        return;
    }
    std::vector<Segment>& segments = Segments();
    const int lines = SplitLines(text, color, segments);

    const UiRect& r = node.Rect;
    // All four corners are needed because a rotated widget may have its extremes at any of them;
    // the average of their heights is the centre.
    const SDL_FPoint corners[] = {ToPixels(target, node.ToCanvas, r.Min()),
                                  ToPixels(target, node.ToCanvas, r.Max()),
                                  ToPixels(target, node.ToCanvas, {r.X, r.Y + r.Height}),
                                  ToPixels(target, node.ToCanvas, {r.X + r.Width, r.Y})};
    float left = corners[0].x;
    float right = corners[0].x;
    float middle = 0.0f;
    for (const SDL_FPoint& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        middle += corner.y * 0.25f;
    }
    const float pitch = pixelHeight * LINE_SPACING;
    // Centres the block of lines, then the glyph height within its pitch. With height 10, pitch
    // 12, two lines and middle 100, top is 89: the lines cover 89 to 99 and 101 to 111, evenly
    // about 100.
    const float top = middle - pitch * static_cast<float>(lines) * 0.5f + (pitch - pixelHeight) * 0.5f;

    size_t begin = 0;
    // Segments come in rising line order, so each line is one unbroken stretch.
    while (begin < segments.size()) {
        size_t end = begin;
        while (end < segments.size() && segments[end].line == segments[begin].line) {
            ++end;
        }
        const std::span<const Segment> line(segments.data() + begin, end - begin);
        DrawLine(target, line, left, right, top + pitch * static_cast<float>(line[0].line), pixelHeight,
                 text);
        begin = end;
    }
}

} // namespace

Renderer::OverlayToken CanvasRenderer::Register() {
    return Renderer::AddOverlayPass(OVERLAY_ORDER, &CanvasRenderer::Draw);
}

void CanvasRenderer::Draw(DrawContext& context) {
    Target target{context, static_cast<float>(context.Height()), 1.0f};
    const Canvas* canvas = nullptr;
    CanvasTraversal::Visit([&](const WidgetNode& node) {
        // Nodes of one tree arrive together, so the scale is worked out once per root canvas; the
        // null start forces it for the first.
        if (node.RootCanvas != canvas) {
            canvas = node.RootCanvas;
            target.scale = canvas->ScaleFactor();
        }
        const GameObject& object = *node.Object;
        // Images and texts on the same object are painted in component order, later ones on top.
        for (int i = 0; i < object.ComponentCount(); ++i) {
            const Component& component = object.ComponentAt(i);
            if (const auto* image = dynamic_cast<const Image*>(&component);
                image != nullptr && image->Enabled()) {
                AddImage(target, node, *image);
            } else if (const auto* text = dynamic_cast<const Text*>(&component);
                       text != nullptr && text->Enabled()) {
                DrawLabel(target, node, *text);
            }
        }
    });
}

} // namespace engine
