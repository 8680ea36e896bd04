/*
 * Checks how figure models are drawn into sheets of small pictures and how the renderer puts those
 * on screen. A sheet has a row for each facing and a column for each pose, plus one for the flash.
 * The plain tests draw a sheet and read its pixels through At, while the FigureDrawing fixture
 * renders whole frames offscreen and counts triangles and geometry calls. The ground is drawn too,
 * so those tests often compare a frame with an earlier one, and the order of their renders
 * matters.
 */
#include <cmath>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Figure.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visual.h"
#include "engine/render/detail/FigureSheet.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFixture.h"

namespace engine::testing {
namespace {

using detail::FigurePose;
using detail::FigureSheet;

constexpr Color GREY{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
// Facing rows: 0 turns the figure's front away from the camera, half-way round turns it towards it.
constexpr int AWAY = 0;
constexpr int TOWARDS = Figures::FACINGS / 2;

FigurePart Ball(glm::vec3 center, float radius, Color tint) {
    FigurePart part;
    part.Center = center;
    part.HalfSize = glm::vec3(radius);
    part.Tint = tint;
    return part;
}

// A grey ball with a red nose on its front.
FigureModel Head() {
    FigureModel model;
    // The nose reaches from z 0.30 to 0.60 and so stands 0.1 out of the head's radius of 0.5. It
    // lies on the +z side, which makes +z the front.
    model.Parts.push_back(Ball({0.0f, 1.0f, 0.0f}, 0.5f, GREY));
    model.Parts.push_back(Ball({0.0f, 1.0f, 0.45f}, 0.15f, RED));
    return model;
}

struct Pixel {
    float R, G, B, A;
};

// Reads one pixel of one cell. Cells lie side by side in a single image, so the index is the image
// line times the full width, plus the offset along the line. With cells of 4 by 4 and a sheet 8
// wide, column 1, row 1, x 2, y 3 gives (4 + 3) * 8 + 4 + 2 = 62. x and y must lie within the
// cell, or a neighbouring cell's pixel is read.
Pixel At(const FigureSheet& sheet, int column, int row, int x, int y) {
    const uint32_t value = sheet.Pixels[static_cast<size_t>((row * sheet.CellHeight + y) * sheet.Width() +
                                                           column * sheet.CellWidth + x)];
    // Red is in the lowest byte and alpha in the highest: 0xFF0000FF reads as R 1, G 0, B 0, A 1.
    return {static_cast<float>(value & 0xFFu) / 255.0f, static_cast<float>((value >> 8) & 0xFFu) / 255.0f,
            static_cast<float>((value >> 16) & 0xFFu) / 255.0f, static_cast<float>(value >> 24) / 255.0f};
}

// Opaque pixels of a cell that are clearly red.
int RedPixels(const FigureSheet& sheet, int column, int row) {
    int count = 0;
    for (int y = 0; y < sheet.CellHeight; ++y) {
        for (int x = 0; x < sheet.CellWidth; ++x) {
            const Pixel p = At(sheet, column, row, x, y);
            // Grey has as much green as red, so a grey pixel bright enough to pass the red limit
            // fails the green one.
            count += p.A > 0.9f && p.R > 0.5f && p.G < 0.2f ? 1 : 0;
        }
    }
    return count;
}

TEST(Figures, ANameIsDefinedOnceAndBadModelsAreRefused) {
    const FigureId first = Figures::Define("test/head", Head());
    EXPECT_NE(first, 0u);
    // The empty model would be refused under a new name, as the test shows further down. Here the
    // known name has to win before the model is checked.
    EXPECT_EQ(Figures::Define("test/head", FigureModel{}), first) << "the first definition holds";
    ASSERT_NE(Figures::Find(first), nullptr);
    EXPECT_EQ(Figures::Find(first)->Parts.size(), 2u);
    EXPECT_EQ(Figures::Find(0), nullptr);
    EXPECT_THROW(Figures::Define("test/empty", FigureModel{}), std::invalid_argument);
    FigureModel flat = Head();
    // Only this one size is broken, so the refusal can't come from anything else in the model.
    flat.Parts[0].HalfSize.y = 0.0f;
    EXPECT_THROW(Figures::Define("test/flat", flat), std::invalid_argument);
}

TEST(FigureSheets, AFigureIsLitFromTheLeftOutlinedAndStandsOnItsShadow) {
    const FigureSheet sheet = FigureSheet::Draw(Head());
    const int stand = static_cast<int>(FigurePose::Stand);
    // Across the ball's middle row: the left side brighter than the right, a dark rim outside both.
    const int y = static_cast<int>(sheet.AnchorY - 1.0f * std::cos(glm::radians(FigureSheet::VIEW_PITCH)) *
                                                       FigureSheet::PIXELS_PER_UNIT);
    const int middle = static_cast<int>(sheet.AnchorX);
    // 0.3 units is well inside the ball's radius of 0.5, so both samples land on its surface and
    // not on the outline.
    const int reach = static_cast<int>(0.3f * FigureSheet::PIXELS_PER_UNIT);
    const Pixel left = At(sheet, stand, AWAY, middle - reach, y);
    const Pixel right = At(sheet, stand, AWAY, middle + reach, y);
    EXPECT_GT(left.R, right.R + 0.1f) << "lit side against shaded side";
    int x = middle;
    // Walks right from the middle until the picture turns dark, which is where the rim should be.
    // The width limit keeps the walk from running on into the next cell.
    while (x < sheet.CellWidth - 1 && At(sheet, stand, AWAY, x, y).R > 0.3f) {
        ++x;
    }
    const Pixel rim = At(sheet, stand, AWAY, x, y);
    // A clear pixel could end the walk as well, so the rim has to be opaque as well as dark.
    EXPECT_GT(rim.A, 0.5f) << "the outline hugs the silhouette";
    EXPECT_LT(rim.R, 0.3f);
    // Beside the feet, beyond the ball's reach: the soft shadow, dark and translucent.
    FigureModel grounded = Head();
    grounded.ShadowRadius = 0.8f;
    const FigureSheet shadowed = FigureSheet::Draw(grounded);
    // 0.6 units to the left is past the ball's radius of 0.5 but within the shadow's 0.8, so only
    // the shadow can colour this pixel.
    const Pixel shadow = At(shadowed, stand, AWAY, static_cast<int>(shadowed.AnchorX - 0.6f * FigureSheet::PIXELS_PER_UNIT),
                            static_cast<int>(shadowed.AnchorY));
    EXPECT_GT(shadow.A, 0.05f);
    EXPECT_LT(shadow.A, 0.5f);
    EXPECT_LT(shadow.R, 0.1f);
}

// The red count facing the camera must beat five times the count facing away plus 20. Even if no
// red shows from behind, at least 21 red pixels are needed from the front.
TEST(FigureSheets, TheFrontShowsOnlyWhenTheFigureFacesTheCamera) {
    const FigureSheet sheet = FigureSheet::Draw(Head());
    const int stand = static_cast<int>(FigurePose::Stand);
    // Turned away, at most a sliver peeks over the top of the head.
    EXPECT_GT(RedPixels(sheet, stand, TOWARDS), 5 * RedPixels(sheet, stand, AWAY) + 20);
}

TEST(FigureSheets, LegsSwingThroughTheWalkAndTheFlashIsAWhiteSilhouette) {
    FigureModel model;
    model.Parts.push_back(Ball({0.0f, 1.2f, 0.0f}, 0.4f, GREY));
    FigurePart leg = Ball({0.2f, 0.4f, 0.0f}, 0.12f, RED);
    // Stretches the ball into a leg that spans heights 0 to 0.8. The pivot sits at its top, so the
    // foot is the part that swings furthest.
    leg.HalfSize.y = 0.4f;
    leg.Limb = FigureLimb::RightLeg;
    leg.Pivot = {0.2f, 0.8f, 0.0f};
    model.Parts.push_back(leg);
    const FigureSheet sheet = FigureSheet::Draw(model);
    // Seen from the side (a quarter turn), the leg's foot moves forward and back through the stride.
    const int side = Figures::FACINGS / 4;
    // Finds the column of the foot. y grows downwards, so the largest y with a clearly red pixel
    // is the lowest point, and `>=` lets later pixels of that line win, which yields the rightmost
    // one. Without any red pixel it returns 0.
    const auto footX = [&](FigurePose pose) {
        int lowest = -1;
        float x = 0.0f;
        for (int y = 0; y < sheet.CellHeight; ++y) {
            for (int px = 0; px < sheet.CellWidth; ++px) {
                const Pixel p = At(sheet, static_cast<int>(pose), side, px, y);
                if (p.A > 0.9f && p.R > 0.5f && p.G < 0.2f && y >= lowest) {
                    lowest = y;
                    x = static_cast<float>(px);
                }
            }
        }
        return x;
    };
    EXPECT_GT(std::abs(footX(FigurePose::StepLeft) - footX(FigurePose::StepRight)), 6.0f);
    // One stride is a phase of 1, so only the fraction picks the pose: 1.25 gives the same step as
    // 0.25.
    EXPECT_EQ(detail::WalkPose(0.0f), FigurePose::Stand);
    EXPECT_EQ(detail::WalkPose(0.25f), FigurePose::StepLeft);
    EXPECT_EQ(detail::WalkPose(0.75f), FigurePose::StepRight);
    EXPECT_EQ(detail::WalkPose(1.25f), FigurePose::StepLeft) << "the cycle repeats";
    int white = 0;
    for (int y = 0; y < sheet.CellHeight; ++y) {
        for (int x = 0; x < sheet.CellWidth; ++x) {
            const Pixel p = At(sheet, FigureSheet::FLASH_COLUMN, AWAY, x, y);
            // A flash pixel is either clear or pure white, so none of the figure's own grey or red
            // may show. The count afterwards rules out a cell that passes only because it is
            // empty.
            EXPECT_TRUE(p.A < 0.01f || (p.R > 0.99f && p.G > 0.99f && p.B > 0.99f));
            white += p.A > 0.9f ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100);
}

TEST(FigureSheets, EachCellIsDrawnOnlyOverItsUsedPartWhichHoldsEveryVisiblePixel) {
    const FigureSheet sheet = FigureSheet::Draw(Head());
    long usedArea = 0;
    for (int row = 0; row < Figures::FACINGS; ++row) {
        for (int column = 0; column < FigureSheet::COLUMNS; ++column) {
            const FigureSheet::Rect& used = sheet.UsedPart(row, column);
            ASSERT_FALSE(used.Empty());
            // X1 and Y1 lie one past the last used pixel: X0 = 2 and X1 = 5 cover columns 2, 3 and
            // 4, a width of 3.
            usedArea += static_cast<long>(used.X1 - used.X0) * (used.Y1 - used.Y0);
            for (int y = 0; y < sheet.CellHeight; ++y) {
                for (int x = 0; x < sheet.CellWidth; ++x) {
                    const bool inside = x >= used.X0 && x < used.X1 && y >= used.Y0 && y < used.Y1;
                    // Checked one way only: a clear pixel inside the used part is fine, but a
                    // visible one outside would be cut off when drawn.
                    ASSERT_TRUE(inside || At(sheet, column, row, x, y).A == 0.0f)
                        << "a visible pixel at " << x << ", " << y << " of cell " << column << ", " << row;
                }
            }
        }
    }
    const long cellArea = static_cast<long>(sheet.CellWidth) * sheet.CellHeight * Figures::FACINGS * FigureSheet::COLUMNS;
    // Multiplies before dividing, since 4 / 5 alone would be 0 in whole numbers.
    EXPECT_LT(usedArea, cellArea * 4 / 5) << "the cells' clear margins are left out";
}

class FigureDrawing : public SceneFixture {
protected:
    void SetUp() override {
        Time::Reset();
        // If the renderer fails to start, the assertion ends SetUp and gtest skips the test's
        // body, but TearDown still runs.
        ASSERT_TRUE(Renderer::Init({RendererBackend::Offscreen, 180, 320, "test"}));
        GameObject& eye = scene->CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPositionAndRotation({0.0f, 12.0f, -8.0f}, Euler(59.0f, 0.0f, 0.0f));
        eye.AddComponent<Camera>(60.0f);
        Renderer::SetGround({0.0f, 0.0f, 0.0f}, {40.0f, 40.0f}, GREY);
    }
    void TearDown() override {
        // The base class cleans up while the renderer still exists. Renderer and clock are static,
        // so both are reset to keep their state from reaching the next test.
        SceneFixture::TearDown();
        Renderer::Reset();
        Time::Reset();
    }

    Visual& AddFigure(const glm::vec3& position) {
        GameObject& unit = scene->CreateObject("unit");
        unit.GetTransform().SetPosition(position);
        Visual& visual = unit.AddComponent<Visual>(VisualShape::Figure, GREY, glm::vec3(1.0f, 2.0f, 1.0f));
        // Defining the same name again returns the first id, so figures added here share one
        // definition.
        visual.SetFigure(Figures::Define("test/head", Head()));
        return visual;
    }

    Scene* scene = &Load("Figures");
};

TEST_F(FigureDrawing, ACrowdOfFiguresIsTwoTrianglesEachInOneCall) {
    for (int i = 0; i < 400; ++i) {
        // Fills a grid of 20 by 20, half a unit apart: x runs from -5 to 4.5 and z from 0 to 9.5.
        AddFigure({static_cast<float>(i % 20) * 0.5f - 5.0f, 0.0f, static_cast<float>(i / 20) * 0.5f});
    }
    Renderer::RenderFrame();
    const int crowd = Renderer::TriangleCount();
    EXPECT_LE(Renderer::GeometryCallCount(), 2) << "the ground, then every figure";
    // One more figure isolates the cost of a single one, whatever the ground adds to the total.
    AddFigure({0.0f, 0.0f, 2.0f});
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::TriangleCount() - crowd, 2);
}

TEST_F(FigureDrawing, ATrailIsOneStreakAndACrowdedSkyIsThinnedToTheBudget) {
    ParticleSettings trail;
    trail.Count = 1;
    trail.Lifetime = 0.2f;
    trail.Looping = true;
    // The cycle is shorter than a frame of 1/60 s, about 0.0167 s, so new particles keep coming
    // frame after frame. Each lives 0.2 s, or 12 frames, which outlasts the 10 frames stepped
    // below.
    trail.Duration = 0.016f;
    trail.Streak = true;
    GameObject& shot = scene->CreateObject("shot");
    ParticleEffect& streak = shot.AddComponent<ParticleEffect>(trail);
    streak.Play();
    Renderer::RenderFrame();
    // Taken before the first particle update; both later counts subtract it.
    const int empty = Renderer::TriangleCount();
    for (int frame = 0; frame < 10; ++frame) {
        // The shot moves before the update, so the new particle leaves from the new place and the
        // trail is strung out 0.3 units a frame.
        shot.GetTransform().SetPosition({0.3f * static_cast<float>(frame), 0.5f, 2.0f});
        Time::Advance(1.0f / 60.0f);
        ParticleEffect::UpdateAll();
    }
    ASSERT_GE(streak.Particles().size(), 5u);
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::TriangleCount() - empty, 2) << streak.Particles().size() << " particles, one streak";

    ParticleSettings sparks;
    sparks.Count = 500;
    sparks.Lifetime = 1.0f;
    sparks.Speed = 0.5f;
    sparks.StartSize = sparks.EndSize = 0.3f;
    for (int i = 0; i < 10; ++i) {
        GameObject& burst = scene->CreateObject("burst");
        burst.GetTransform().SetPosition({static_cast<float>(i) - 5.0f, 0.5f, 3.0f});
        burst.AddComponent<ParticleEffect>(sparks).Play();
    }
    Time::Advance(1.0f / 60.0f);
    ParticleEffect::UpdateAll();
    Renderer::RenderFrame();
    // Ten bursts of 500 are 5,000 sparks, which at two triangles each would be 10,000. The budget
    // of 1,500 quads caps them at 3,000.
    const int sky = Renderer::TriangleCount() - empty;
    EXPECT_GT(sky, 1500) << "5,000 sparks still fill the sky";
    EXPECT_LE(sky, 2 * 1500) << "but no more than the budget's quads are drawn";
}

TEST_F(FigureDrawing, DiscsAndRingsOfEverySizeStayInsideTheirPicturesSoTheWorldIsDrawn) {
    // One vertex outside the texture makes SDL refuse the whole call: the world would vanish.
    for (int i = 0; i < 120; ++i) {
        GameObject& round = scene->CreateObject("round");
        round.GetTransform().SetPosition({static_cast<float>(i % 12) - 6.0f, 0.05f, static_cast<float>(i / 12)});
        // Diameters grow from 0.05 to 0.05 + 0.09 * 119 = 10.76 units, and discs alternate with
        // rings, so small and large sizes of both are drawn in the same frame.
        const float diameter = 0.05f + 0.09f * static_cast<float>(i);
        Visual& visual = round.AddComponent<Visual>(i % 2 == 0 ? VisualShape::Disc : VisualShape::Ring, RED,
                                                    glm::vec3(diameter, 0.0f, diameter));
        visual.SetRingThickness(diameter * 0.1f);
    }
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::GeometryCallCount(), 2) << "the ground, then every round";
    // 240 is two triangles for each of the 120 shapes.
    EXPECT_GT(Renderer::TriangleCount(), 240);
}

TEST_F(FigureDrawing, AHitFigureFlashesOverItsPicture) {
    Visual& figure = AddFigure({0.0f, 0.0f, 2.0f});
    Renderer::RenderFrame();
    const int plain = Renderer::TriangleCount();
    // A white emission colour starts the flash. The clock doesn't move before the next render, so
    // the flash is counted at its very start.
    figure.SetColor(Visual::EMISSION_COLOR_PROPERTY, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(figure.FlashStartedAt(), Time::TimeSinceStart());
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::TriangleCount() - plain, 2) << "the white silhouette over the picture";
}

TEST_F(FigureDrawing, AFigureSeenThroughShowsItsSilhouetteOnlyWhenAnotherStandsInFront) {
    Visual& squad = AddFigure({0.0f, 0.0f, 3.0f});
    squad.SetSeenThrough(true);
    Renderer::RenderFrame();
    const int alone = Renderer::TriangleCount();
    // The camera stands at z -8, so 2.5 is in front of the squad's 3. At three times the size it
    // covers the squad, and the difference of 4 is two triangles for the big figure and two for
    // the silhouette.
    Visual& big = AddFigure({0.0f, 0.0f, 2.5f});
    big.GetTransform().SetLocalScale(glm::vec3(3.0f));
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::TriangleCount() - alone, 4) << "the big figure, and the silhouette over it";
    big.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::TriangleCount() - alone, 2) << "standing behind, it hides nothing";
}

TEST_F(FigureDrawing, ADestroyedFigureFallsForHalfASecondWhereItStood) {
    Visual& figure = AddFigure({0.0f, 0.0f, 2.0f});
    figure.SetLeavesCorpse(true);
    Visual& kept = AddFigure({1.0f, 0.0f, 2.0f});
    kept.SetLeavesCorpse(true);
    Renderer::RenderFrame();
    const int standing = Renderer::TriangleCount();
    // `figure` refers to a destroyed object from here on and must not be used; what is still drawn
    // for it is the renderer's own corpse.
    DestroyImmediate(figure.GetGameObject());
    Renderer::RenderFrame();
    EXPECT_GE(Renderer::TriangleCount(), standing) << "the corpse takes the figure's place";
    // 40 frames are about 0.67 s, past the half second of the fall. Afterwards only the destroyed
    // figure's two triangles are missing, so the kept one still stands.
    for (int frame = 0; frame < 40; ++frame) {
        Time::Advance(1.0f / 60.0f);
    }
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::TriangleCount(), standing - 2) << "and is gone";
}

} // namespace
} // namespace engine::testing
