#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/render/Figure.h"

namespace engine::detail {

struct StoredFigure {
    std::string Name;
    FigureModel Model;
};

// Every defined figure; the id is the index plus one.
std::vector<StoredFigure>& StoredFigures();

// A figure that was destroyed where it stood: it falls over and fades instead of vanishing.
struct Corpse {
    FigureId Figure = 0;
    float Yaw = 0.0f; // degrees, of its forward about +y
    glm::vec3 Position{0.0f};
    float Scale = 1.0f;
    double DiedAt = 0.0;
    // +1 falls to the right of the screen, -1 to the left.
    float Side = 1.0f;
};

// The latest corpses, a fixed number: the oldest gives way.
class FigureCorpses {
public:
    static constexpr int CAPACITY = 256;
    static constexpr float SECONDS = 0.5f;

    void Add(const Corpse& corpse);
    void Clear();
    int Count() const { return _count; }
    // 0 is the oldest kept.
    const Corpse& At(int index) const { return _items[static_cast<size_t>((_next - _count + index + CAPACITY) % CAPACITY)]; }

private:
    std::array<Corpse, CAPACITY> _items{};
    int _next = 0;
    int _count = 0;
};

FigureCorpses& Corpses();

} // namespace engine::detail
