#pragma once

#include <filesystem>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite, or a solid rectangle when it has none, optionally shown only in part (fill amount).
// Horizontal fills grow from the left edge, or from the right with FillOrigin::Right. Radial360 fills
// sweep around the centre starting at the FillOrigin side, clockwise unless told otherwise. An ellipse
// is the largest one inside the rectangle; it takes radial fills, and horizontal fills ignore it.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Radial360 };
    enum class FillOrigin { Left, Right, Bottom, Top };
    enum class Shape { Rectangle, Ellipse };

    Image() : Graphic(true) {}

    // The texture file; empty draws a solid rectangle of the colour.
    const std::filesystem::path& Sprite() const { return _sprite; }
    void SetSprite(std::filesystem::path file) { _sprite = std::move(file); }
    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]; not-a-number counts as 0.
    void SetFillAmount(float amount);
    Shape GetShape() const { return _shape; }
    void SetShape(Shape shape) { _shape = shape; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // For a sprite that is see-through inside the ellipse of this share of the rectangle's half sizes
    // (a vignette): that middle is left out of the drawing, which spares blending it. 0 draws it all;
    // only whole rectangular images use it.
    float ClearMiddle() const { return _clearMiddle; }
    void SetClearMiddle(float share) { _clearMiddle = share > 0.0f && share < 1.0f ? share : 0.0f; }

private:
    std::filesystem::path _sprite;
    float _fillAmount = 1.0f;
    Shape _shape = Shape::Rectangle;
    FillMethod _fillMethod = FillMethod::None;
    FillOrigin _fillOrigin = FillOrigin::Left;
    bool _fillClockwise = true;
    float _clearMiddle = 0.0f;
};

} // namespace engine
