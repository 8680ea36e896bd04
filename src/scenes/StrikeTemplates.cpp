/*
 * Builds the laser strike effect and animates it. BuildStrikeTemplates assembles the template and
 * stores pointers to its parts in a StrikeFlash; a copy of it has those pointers remapped to its
 * own parts. Enabling the object restarts the age at zero, Update advances it to LIFETIME, and
 * both pass the progress to ShowAt, which sets the sizes and colours. The sparks run on their own
 * from the same activation.
 */
#include "scenes/StrikeTemplates.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {

namespace {

// Tall enough to leave the top of a phone screen from anywhere near the player.
constexpr float BEAM_HEIGHT = 14.0f;
// Full widths, reached only at the peak of the animation; ShowAt scales them down before and after
// it.
constexpr float BEAM_WIDTH = 0.9f;
constexpr float BEAM_CORE_WIDTH = 0.35f;
constexpr float GROUND_FLASH_START_DIAMETER = 0.8f;
constexpr float GROUND_FLASH_END_DIAMETER = 2.6f;
constexpr float GROUND_FLASH_BAND = 0.25f;
constexpr float GROUND_FLASH_LIFT = 0.03f;
// Share of the lifetime in which the beam widens to full size; it then narrows to nothing.
constexpr float BEAM_GROW_SHARE = 0.15f;
// Drawn above the units standing at the spot.
constexpr int STRIKE_LAYER = 1;

const engine::Color BEAM_COLOR = engine::Color::FromHex("#C77DFFB0");
const engine::Color BEAM_CORE_COLOR = engine::Color::FromHex("#F6E8FF");
const engine::Color GROUND_FLASH_COLOR = engine::Color::FromHex("#E0B0FF");

engine::ParticleSettings StrikeSparks() {
    engine::ParticleSettings settings;
    // A single burst: each spark lives 0.35 seconds, shorter than the 0.45 seconds of the flash.
    settings.Count = 18;
    settings.Lifetime = 0.35f;
    settings.Speed = 5.0f;
    settings.StartSize = 0.22f;
    settings.EndSize = 0.04f;
    settings.StartColor = engine::Color::FromHex("#FFFFFF");
    settings.EndColor = engine::Color::FromHex("#B15CFF00");
    settings.Gravity = 4.0f;
    settings.Shape = engine::ParticleEmitShape::Hemisphere;
    // The emission cycle spans the whole flash, so Stopped comes when the flash is over.
    settings.Duration = StrikeFlash::LIFETIME;
    settings.PlayOnEnable = true;
    settings.Layer = STRIKE_LAYER;
    return settings;
}

// Scales only the alpha. Callers pass the original constant each frame, so the fading does not
// build up from frame to frame.
engine::Color Faded(engine::Color color, float share) {
    color.a *= share;
    return color;
}

engine::Visual& AddBeam(engine::GameObject& root, std::string name, float width, engine::Color color) {
    engine::GameObject& child = root.CreateChild(std::move(name));
    auto& beam = child.AddComponent<engine::Visual>(engine::VisualShape::CapsuleBillboard, color,
                                                    glm::vec3(width, BEAM_HEIGHT, width));
    beam.SetLayer(STRIKE_LAYER);
    return beam;
}

} // namespace

void StrikeFlash::OnEnable() {
    // A reused copy still has the age and the invisible look of its last run, so both are reset
    // before it is seen again.
    _age = 0.0f;
    ShowAt(0.0f);
}

void StrikeFlash::Update() {
    if (_age >= LIFETIME) {
        return;
    }
    // The clamp makes a long frame land exactly on LIFETIME. Progress then ends at exactly 1, the
    // parts are left fully faded, and later updates return early.
    _age = std::min(_age + engine::Time::DeltaTime(), LIFETIME);
    ShowAt(_age / LIFETIME);
}

void StrikeFlash::RemapReferences(const engine::CloneMap& map) {
    // Without this a copy would go on animating the template's parts instead of its own. A new
    // pointer to a part needs a line here too.
    Beam = map.Map(Beam);
    BeamCore = map.Map(BeamCore);
    GroundFlash = map.Map(GroundFlash);
    Sparks = map.Map(Sparks);
}

// progress runs from 0 (the spawn) to 1 (the end of the effect).
void StrikeFlash::ShowAt(float progress) {
    // The width starts at half, is full at progress 0.15 (about 0.07 seconds in) and shrinks
    // evenly to zero: at 0.575 it is back to half. Both branches give 1 at the boundary, so there
    // is no jump.
    const float widthShare = progress < BEAM_GROW_SHARE
                                 ? 0.5f + 0.5f * progress / BEAM_GROW_SHARE
                                 : 1.0f - (progress - BEAM_GROW_SHARE) / (1.0f - BEAM_GROW_SHARE);
    // The fade is slow at first and quick at the end: 0.75 is left at half time, 0 at the end.
    const float fade = std::max(1.0f - progress * progress, 0.0f);
    if (Beam != nullptr) {
        Beam->SetSize(glm::vec3(BEAM_WIDTH * widthShare, BEAM_HEIGHT, BEAM_WIDTH * widthShare));
        Beam->SetColor(Faded(BEAM_COLOR, fade));
    }
    if (BeamCore != nullptr) {
        BeamCore->SetSize(glm::vec3(BEAM_CORE_WIDTH * widthShare, BEAM_HEIGHT, BEAM_CORE_WIDTH * widthShare));
        BeamCore->SetColor(Faded(BEAM_CORE_COLOR, fade));
    }
    if (GroundFlash != nullptr) {
        // The ring grows evenly all the way, for example 0.8 + 1.8 * 0.5 = 1.7 at half time.
        const float diameter = GROUND_FLASH_START_DIAMETER +
                               (GROUND_FLASH_END_DIAMETER - GROUND_FLASH_START_DIAMETER) * progress;
        GroundFlash->SetSize(glm::vec3(diameter, 0.0f, diameter));
        GroundFlash->SetColor(Faded(GROUND_FLASH_COLOR, fade));
    }
}

void BuildStrikeTemplates(UnitTemplates& templates) {
    engine::GameObject& root = templates.NewTemplate(std::string(LASER_STRIKE_EFFECT));
    auto& flash = root.AddComponent<StrikeFlash>();
    flash.Beam = &AddBeam(root, "Beam", BEAM_WIDTH, BEAM_COLOR);
    flash.BeamCore = &AddBeam(root, "BeamCore", BEAM_CORE_WIDTH, BEAM_CORE_COLOR);

    engine::GameObject& ground = root.CreateChild("GroundFlash");
    // Lifted slightly so the flat ring does not lie in the same plane as the ground.
    ground.GetTransform().SetLocalPosition(glm::vec3(0.0f, GROUND_FLASH_LIFT, 0.0f));
    auto& ring = ground.AddComponent<engine::Visual>(
        engine::VisualShape::Ring, GROUND_FLASH_COLOR,
        glm::vec3(GROUND_FLASH_START_DIAMETER, 0.0f, GROUND_FLASH_START_DIAMETER));
    ring.SetRingThickness(GROUND_FLASH_BAND);
    ring.SetLayer(STRIKE_LAYER);
    flash.GroundFlash = &ring;

    flash.Sparks = &root.AddComponent<engine::ParticleEffect>(StrikeSparks());
}

} // namespace Scenes
