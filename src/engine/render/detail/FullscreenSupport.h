#pragma once

struct SDL_Window;

namespace engine::detail {

// Whether `window` can be shown fullscreen. Under X11 that takes a window manager, which SDL asks to
// resize the window; without one the window keeps its size while SDL reports the screen's, and a
// layout made for that size would be cropped. Other window systems always can.
bool CanGoFullscreen(SDL_Window* window);

} // namespace engine::detail
