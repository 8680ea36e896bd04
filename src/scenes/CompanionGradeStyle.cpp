/*
 * Turns a companion's grade into model scale, trim colour and width, and the top grade's glow, on
 * parts that are built elsewhere. The constructor keeps pointers to those parts and the trim's
 * diameter as built. ShowGrade works out its sizes from these fixed values, not from what is on
 * screen, so repeated calls do not add up. After cloning, RemapReferences points the copy at its
 * own parts.
 */
#include "scenes/CompanionGradeStyle.h"

#include <algorithm>

#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Scenes {
namespace {

// A grade-6 companion stands 25 % taller than a new one and still below the player.
constexpr float SCALE_PER_GRADE = 0.05f;
constexpr float TRIM_BAND = 0.07f;
constexpr float TRIM_BAND_PER_GRADE = 0.02f;
// Added to the body's colour at the top grade: a sheen that brightens every hue without turning it.
constexpr engine::Color TOP_GRADE_EMISSION{0.14f, 0.14f, 0.12f, 1.0f};
constexpr engine::Color NO_EMISSION{0.0f, 0.0f, 0.0f, 1.0f};

int Clamped(int grade) {
    return std::clamp(grade, 1, Models::MAX_COMPANION_GRADE);
}

} // namespace

const std::array<engine::Color, Models::MAX_COMPANION_GRADE>& CompanionGradeStyle::GradeColors() {
    static const std::array<engine::Color, Models::MAX_COMPANION_GRADE> colors = {
        engine::Color::FromHex("#A7B0BA"), engine::Color::FromHex("#4CD964"),
        engine::Color::FromHex("#3FA9FF"), engine::Color::FromHex("#B46BFF"),
        engine::Color::FromHex("#FF9F1C"), engine::Color::FromHex("#FFD23F"),
    };
    return colors;
}

// Grade 1 gives 1 and grade 6 gives 1 + 0.05 * 5 = 1.25. CompanionTemplates.cpp holds that last
// value as TOP_GRADE_SCALE, so the two must change together.
float CompanionGradeStyle::ScaleOf(int grade) {
    return 1.0f + SCALE_PER_GRADE * static_cast<float>(Clamped(grade) - 1);
}

CompanionGradeStyle::CompanionGradeStyle(engine::Transform& model, engine::Visual& body, engine::Visual& trim,
                                         engine::GameObject& glow)
    : _model(&model), _body(&body), _trim(&trim), _glow(&glow), _trimDiameter(trim.Size().x) {}

void CompanionGradeStyle::ShowGrade(int grade) {
    _grade = Clamped(grade);
    const float scale = ScaleOf(_grade);
    _model->SetLocalScale(glm::vec3(scale));
    // The clamped grade keeps the index within 0 .. 5.
    _trim->SetColor(GradeColors()[static_cast<size_t>(_grade - 1)]);
    // The ring is sized here because it lies outside the scaled model: a diameter of 1.12 at grade
    // 1 becomes 1.4 at grade 6.
    _trim->SetSize({_trimDiameter * scale, 0.0f, _trimDiameter * scale});
    _trim->SetRingThickness((TRIM_BAND + TRIM_BAND_PER_GRADE * static_cast<float>(_grade - 1)) * scale);
    const bool top = _grade == Models::MAX_COMPANION_GRADE;
    _glow->SetActive(top);
    _body->SetColor(engine::Visual::EMISSION_COLOR_PROPERTY, top ? TOP_GRADE_EMISSION : NO_EMISSION);
}

void CompanionGradeStyle::RemapReferences(const engine::CloneMap& map) {
    _model = map.Map(_model);
    _body = map.Map(_body);
    _trim = map.Map(_trim);
    _glow = map.Map(_glow);
}

} // namespace Scenes
