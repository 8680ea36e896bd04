/*
 * Renders one frame, saves it as a temporary PNG and decodes that file, so a test can check pixels
 * after the whole save and load path. The constructor does all the work and leaves the surface
 * null if saving or loading fails, so check Loaded() before calling At(). Rgb() packs an expected
 * colour the way At() returns one, so the two compare directly.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine::testing {

// One frame of the offscreen renderer, drawn and read back through a PNG as the game writes them.
class OffscreenPicture {
public:
    OffscreenPicture() {
        // The process id keeps test processes running side by side from overwriting each other's
        // picture.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("ui-picture-" + std::to_string(::getpid()) + ".png");
        Renderer::RenderFrame();
        if (Renderer::SaveScreenshot(file)) {
            if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
                _picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
                SDL_FreeSurface(loaded);
            }
        }
        std::filesystem::remove(file);
    }
    ~OffscreenPicture() {
        if (_picture != nullptr) {
            SDL_FreeSurface(_picture);
        }
    }
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    bool Loaded() const { return _picture != nullptr; }

    // 0xRRGGBB of a pixel counted from the bottom left, like screen points.
    uint32_t At(int x, int y) const {
        // Surface rows run top down, so y is flipped: with h = 100, y = 0 reads row 99. Rows are
        // stepped by pitch, which may exceed width * 4.
        const auto* row =
            static_cast<const uint8_t*>(_picture->pixels) + (_picture->h - 1 - y) * _picture->pitch;
        uint32_t pixel = 0;
        std::memcpy(&pixel, row + x * 4, sizeof(pixel));
        return pixel & 0xFFFFFFu;
    }

    static uint32_t Rgb(const Color& color) {
        const SDL_Color c = color.ToSDL();
        return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
    }

private:
    SDL_Surface* _picture = nullptr;
};

} // namespace engine::testing
