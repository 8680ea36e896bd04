#pragma once

#include <SDL_render.h>

namespace engine {

// A rectangle of a texture: a sprite or a glyph packed into an atlas page, or a whole texture.
// `U0..V1` are normalised texture coordinates; `Width` and `Height` the pixels it holds.
struct TextureRegion {
    SDL_Texture* Texture = nullptr;
    float U0 = 0.0f;
    float V0 = 0.0f;
    float U1 = 1.0f;
    float V1 = 1.0f;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Texture == nullptr; }
};

} // namespace engine
