#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Figure.h"

namespace engine::detail {

// The poses a figure is drawn in: standing, four steps of the walk and the attack.
enum class FigurePose : uint8_t { Stand, StepLeftHalf, StepLeft, StepRightHalf, StepRight, Attack, Count };

// A figure's pictures: one row per facing, one column per pose and a last column of its white
// silhouette standing (the hit flash). Straight-alpha RGBA, rows from the top.
struct FigureSheet {
    // Pixels of a cell from its top left, ends excluded: the part holding anything, with a clear
    // texel round it so filtering fades its edge. Only this part is drawn, which halves the fill.
    struct Rect {
        int X0 = 0;
        int Y0 = 0;
        int X1 = 0;
        int Y1 = 0;
        bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
    };

    static constexpr int POSES = static_cast<int>(FigurePose::Count);
    static constexpr int COLUMNS = POSES + 1;
    static constexpr int FLASH_COLUMN = POSES;
    // Picture pixels per world unit.
    static constexpr float PIXELS_PER_UNIT = 34.0f;
    // The camera's tilt the pictures are drawn for, degrees below the horizon.
    static constexpr float VIEW_PITCH = 59.0f;

    int CellWidth = 0;
    int CellHeight = 0;
    // Where the figure's feet lie in a cell, pixels from its top left.
    float AnchorX = 0.0f;
    float AnchorY = 0.0f;
    std::vector<uint32_t> Pixels; // CellWidth * COLUMNS by CellHeight * Figures::FACINGS
    std::vector<Rect> Used;       // by facing * COLUMNS + column

    const Rect& UsedPart(int facing, int column) const {
        return Used[static_cast<size_t>(facing * COLUMNS + column)];
    }

    int Width() const { return CellWidth * COLUMNS; }
    int Height() const { return CellHeight * Figures::FACINGS; }

    static FigureSheet Draw(const FigureModel& model);
};

// The pose of a walk `phase` in [0, 1): eight steps a stride.
FigurePose WalkPose(float phase);

} // namespace engine::detail
