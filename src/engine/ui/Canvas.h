#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;

// The root of a widget tree, drawn over the world. Its rectangle is the whole screen in canvas units:
// the canvas is laid out at a reference resolution and scaled to the screen by
//     ScaleFactor = (screenWidth / referenceWidth)^(1 - m) * (screenHeight / referenceHeight)^m,
// m = MatchWidthOrHeight (0 follows the width, 1 the height, 0.5 the geometric mean of both), so a
// screen of another shape keeps sizes between what width-fitting and height-fitting would give.
// With ScreenMatchMode::Expand the factor is instead the smaller of the two ratios, so the whole
// reference rectangle stays on screen whatever the shape (a portrait layout in a landscape window).
// The canvas's own RectTransform values are ignored. A canvas below another canvas is an ordinary
// part of the outer one's tree.
class Canvas : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    static constexpr glm::vec2 DEFAULT_REFERENCE_RESOLUTION{1080.0f, 1920.0f};
    static constexpr float DEFAULT_MATCH = 0.5f;

    const glm::vec2& ReferenceResolution() const { return _referenceResolution; }
    // Both sides must be positive (std::invalid_argument).
    void SetReferenceResolution(const glm::vec2& resolution);
    float MatchWidthOrHeight() const { return _match; }
    // Outside [0, 1] raises std::out_of_range.
    void SetMatchWidthOrHeight(float match);
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    // When set, a screen wider than tall lays the canvas out at the reference resolution turned on its
    // side (1920 x 1080 for 1080 x 1920), so a turned phone or a wide window keeps sizes readable instead
    // of shrinking the upright layout to the screen's height. Layouts that must fit either way read
    // IsLandscape().
    bool TurnsWithScreen() const { return _turnsWithScreen; }
    void SetTurnsWithScreen(bool turns) { _turnsWithScreen = turns; }
    // The reference resolution in use: turned while the canvas turns with a landscape screen.
    glm::vec2 EffectiveReferenceResolution() const;
    // The screen is wider than tall.
    static bool IsLandscape();
    // Canvases draw in ascending order; equal orders follow the scenes' load order and the hierarchy.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle: origin at the bottom left, the screen's size in canvas units.
    UiRect Rect() const;
    // A canvas with no canvas above it.
    bool IsRootCanvas() const;

    // The outermost canvas on or above `object`, or null.
    static Canvas* Of(const GameObject& object);
    // The active root canvases, bottom-most first. The list is rebuilt on each call.
    static const std::vector<Canvas*>& RootCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 _referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    float _match = DEFAULT_MATCH;
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    int _sortingOrder = 0;
    bool _turnsWithScreen = false;
};

} // namespace engine
