#pragma once

namespace engine {

// A rectangle in screen pixels, origin at the bottom left like screen points.
struct ScreenRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    bool operator==(const ScreenRect&) const = default;
};

// The size of the drawing surface in pixels. The renderer keeps it up to date; headless it stays at
// the size it was given (540 x 960 unless set).
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    static int Width() { return _width; }
    static int Height() { return _height; }
    // The part of the screen not covered by notches or rounded corners: the whole screen on desktop.
    static ScreenRect SafeArea() { return _safeArea; }

    // Both sizes must be positive (std::out_of_range otherwise); the safe area becomes the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(const ScreenRect& area);
    static void Reset();

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
    static inline ScreenRect _safeArea{0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH),
                                       static_cast<float>(DEFAULT_HEIGHT)};
};

} // namespace engine
