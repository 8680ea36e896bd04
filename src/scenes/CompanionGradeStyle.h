#pragma once

#include <array>

#include "core/progression/PlayerCompanionPickModel.h"
#include "core/world/UnitViews.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Transform;
class Visual;
} // namespace engine

namespace Scenes {

// A companion's grade on its template: the model grows a few percent per grade, the trim ring under it
// takes the grade's colour and widens, and the top grade glows (a pulsing golden halo, a brighter body).
// ShowGrade may be called again on a live companion, which an upgrade in place does.
class CompanionGradeStyle : public ECS::Components::CompanionGradeLook {
public:
    // Grey, green, blue, purple, orange, gold: grade 1 first.
    static const std::array<engine::Color, Models::MAX_COMPANION_GRADE>& GradeColors();
    // The model's scale at a grade, 1 at grade 1.
    static float ScaleOf(int grade);

    // `model` is scaled, `body` tinted at the top grade, `trim` recoloured and `glow` shown only at the top
    // grade; all belong to the companion's own hierarchy.
    CompanionGradeStyle(engine::Transform& model, engine::Visual& body, engine::Visual& trim,
                        engine::GameObject& glow);

    // Grades outside 1 .. 6 show the nearest one.
    void ShowGrade(int grade) override;
    int ShownGrade() const { return _grade; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Transform* _model;
    engine::Visual* _body;
    engine::Visual* _trim;
    engine::GameObject* _glow;
    float _trimDiameter;
    int _grade = 1;
};

} // namespace Scenes
