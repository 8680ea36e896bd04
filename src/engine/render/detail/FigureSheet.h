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

    int Width() const { return CellWidth * COLUMNS; }
    int Height() const { return CellHeight * Figures::FACINGS; }

    static FigureSheet Draw(const FigureModel& model);
};

// The pose of a walk `phase` in [0, 1): eight steps a stride.
FigurePose WalkPose(float phase);

} // namespace engine::detail
