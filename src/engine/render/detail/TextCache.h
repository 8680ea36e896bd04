#pragma once

#include <SDL_render.h>
#include <SDL_ttf.h>
#include <filesystem>
#include <glm/vec2.hpp>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine::detail {

// Fonts by weight and pixel size, and one white texture per line of text drawn, tinted when drawn.
// Keeps the most recently drawn MAX_TEXTURES lines, so a label that stays the same is rasterised once.
class TextCache {
public:
    static constexpr size_t MAX_TEXTURES = 512;

    struct Line {
        SDL_Texture* Texture = nullptr;
        int Width = 0;
        int Height = 0;
    };

    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Index 0 regular, 1 bold.
    void SetFontFile(int weight, std::filesystem::path file);
    const std::filesystem::path& FontFile(int weight) const { return _files[weight]; }
    // Textures belong to one renderer: changing it drops them.
    void SetRenderer(SDL_Renderer* renderer);

    // The texture of one line (no line breaks); a null texture when nothing can be drawn.
    Line Render(int weight, int pixelSize, std::string_view line);
    // Width and height of one line in pixels; zero when the font cannot be opened.
    glm::ivec2 Measure(int weight, int pixelSize, std::string_view line);
    // Distance between the tops of two lines.
    int LineSkip(int weight, int pixelSize);
    // Logs a clear error for each font file that does not exist (once per file).
    void ReportMissingFonts();

    // Closes fonts and destroys textures; fonts reopen on demand and problems are reported afresh.
    void Clear();

private:
    struct Entry;
    using Lru = std::list<Entry>;
    struct Font {
        TTF_Font* Handle = nullptr;
        // Keys view the text stored in the LRU entry.
        std::unordered_map<std::string_view, Lru::iterator> Lines;
    };
    struct Entry {
        Font* Owner;
        std::string Text;
        Line Value;
    };

    Font* FontFor(int weight, int pixelSize);
    void ReportOnce(const std::filesystem::path& file, std::string_view problem);
    void DropTextures();
    void EvictOldest();

    std::filesystem::path _files[2];
    SDL_Renderer* _renderer = nullptr;
    std::map<std::pair<int, int>, Font> _fonts;
    Lru _lru;
    std::set<std::string> _reported;
    std::string _scratch;
    bool _ownsTtf = false;
};

} // namespace engine::detail
