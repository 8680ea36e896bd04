/*
 * Keeps the process-wide list of named figure models and a fixed-size ring of corpses. Define
 * appends to the list and hands out one-based positions as ids, which Find turns back into models;
 * both reach the list through StoredFigures.
 */
#include "engine/render/Figure.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/detail/FigureStore.h"

namespace engine {

FigureId Figures::Define(const std::string& name, const FigureModel& model) {
    std::vector<detail::StoredFigure>& figures = detail::StoredFigures();
    // A known name returns before the model is checked, so a second definition is ignored even if
    // it differs or is invalid.
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].Name == name) {
            return static_cast<FigureId>(i + 1);
        }
    }
    if (model.Parts.empty()) {
        throw std::invalid_argument("figure '" + name + "' has no parts");
    }
    for (const FigurePart& part : model.Parts) {
        if (!(part.HalfSize.x > 0.0f && part.HalfSize.y > 0.0f && part.HalfSize.z > 0.0f)) {
            throw std::invalid_argument("figure '" + name + "' has a part whose size is not above 0");
        }
    }
    figures.push_back({name, model});
    return static_cast<FigureId>(figures.size());
}

// The pointer leads into the vector's storage, so it may dangle once Define adds another figure;
// keep the id instead.
const FigureModel* Figures::Find(FigureId id) {
    const std::vector<detail::StoredFigure>& figures = detail::StoredFigures();
    return id >= 1 && id <= figures.size() ? &figures[id - 1].Model : nullptr;
}

int Figures::Count() {
    return static_cast<int>(detail::StoredFigures().size());
}

namespace detail {

std::vector<StoredFigure>& StoredFigures() {
    static std::vector<StoredFigure> figures;
    return figures;
}

FigureCorpses& Corpses() {
    static FigureCorpses corpses;
    return corpses;
}

void FigureCorpses::Add(const Corpse& corpse) {
    _items[_next] = corpse;
    // Once the ring is full the write position has wrapped, so the newest corpse overwrites the
    // oldest while _count stays at CAPACITY.
    _next = (_next + 1) % CAPACITY;
    _count = std::min(_count + 1, CAPACITY);
}

void FigureCorpses::Clear() {
    _count = 0;
    _next = 0;
}

} // namespace detail

} // namespace engine
