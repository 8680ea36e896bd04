#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Figure.h"
#include "engine/render/detail/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

// How a visual is drawn. Flat shapes lie on the ground plane at the object's height; billboards face
// the camera. Sizes are in world units before the object's scale.
enum class VisualShape {
    Disc,             // flat circle, diameter Size.x
    Ring,             // flat circle outline, outer diameter Size.x, band RingThickness wide
    Sphere,           // billboard disc centred on the object, diameter Size.x
    CapsuleBillboard, // upright capsule standing on the object's position, Size.x wide and Size.y tall
    Diamond,          // billboard rhombus centred on the object, Size.x wide and Size.y tall
    Quad,             // flat rectangle Size.x by Size.z, turned with the object
    Box,              // box standing on the object's position, Size.x by Size.y by Size.z, turned with it
    // A modelled figure standing on the object's position, facing the object's forward, in the colours
    // of its own pictures; Size only bounds it for culling.
    Figure,
};

// A shape drawn for a scene object in the world pass. Colours are set through named properties:
// "_Color" is the base colour and "_EmissionColor" a glow added to it (each channel clamped to 1).
class Visual : public Component {
public:
    static constexpr std::string_view COLOR_PROPERTY = "_Color";
    static constexpr std::string_view EMISSION_COLOR_PROPERTY = "_EmissionColor";

    Visual() = default;
    Visual(VisualShape shape, Color color, const glm::vec3& size);

    VisualShape Shape() const { return _shape; }
    void SetShape(VisualShape shape) { _shape = shape; }
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }
    float RingThickness() const { return _ringThickness; }
    void SetRingThickness(float thickness) { _ringThickness = thickness; }
    // Lower layers are drawn first; within a layer, far before near.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Raises (or lowers) the shape above the object's position.
    float VerticalOffset() const { return _verticalOffset; }
    void SetVerticalOffset(float offset) { _verticalOffset = offset; }
    // A dark ellipse on the ground plane below the object; radius 0 means half the shape's width.
    bool CastsShadow() const { return _castsShadow; }
    void SetShadow(bool casts, float radius = 0.0f);
    float ShadowRadius() const;

    // Unknown property names raise std::invalid_argument.
    void SetColor(std::string_view property, Color color);
    void SetColor(Color color) { _color = color; }
    Color GetColor(std::string_view property = COLOR_PROPERTY) const;
    // The base colour plus the emission, as drawn.
    Color DrawColor() const;

    // The animator's pose: a world offset and a uniform scale factor on top of the object's own.
    void SetAnimationPose(const glm::vec3& offset, float scale);
    const glm::vec3& AnimationOffset() const { return _animationOffset; }
    float AnimationScale() const { return _animationScale; }

    // The figure a Figure shape shows. Its "_Color" is kept for whoever reads the unit's colour; its
    // alpha fades the figure and its "_EmissionColor" whitens it, squashing it briefly as a flash starts.
    FigureId Figure() const { return _figure; }
    void SetFigure(FigureId figure) { _figure = figure; }
    // Where in its stride a walking figure is, [0, 1); and whether it strikes.
    float WalkPhase() const { return _walkPhase; }
    bool Attacking() const { return _attacking; }
    void SetFigurePose(float walkPhase, bool attacking);
    // Game time the emission last turned bright; negative before.
    double FlashStartedAt() const { return _flashStartedAt; }
    // Drawn as a silhouette through figures that stand in front of it.
    bool SeenThrough() const { return _seenThrough; }
    void SetSeenThrough(bool seen) { _seenThrough = seen; }
    // Destroyed, it falls over and fades where it stood.
    bool LeavesCorpse() const { return _leavesCorpse; }
    void SetLeavesCorpse(bool leaves) { _leavesCorpse = leaves; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Color Visual::*PropertyMember(std::string_view property);

    VisualShape _shape = VisualShape::Sphere;
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    Color _emission{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec3 _size{1.0f};
    float _ringThickness = 0.15f;
    int _layer = 0;
    float _verticalOffset = 0.0f;
    bool _castsShadow = false;
    float _shadowRadius = 0.0f;
    glm::vec3 _animationOffset{0.0f};
    float _animationScale = 1.0f;
    FigureId _figure = 0;
    float _walkPhase = 0.0f;
    bool _attacking = false;
    bool _seenThrough = false;
    bool _leavesCorpse = false;
    double _flashStartedAt = -1.0;
    detail::RegistrySlot _slot;
};

} // namespace engine
