#include "scenes/ProgressionTemplates.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "core/progression/ProgressionComponents.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {
namespace {

using engine::Color;
using engine::ParticleSettings;
using engine::VisualShape;

// Under units: glows and rings lie on the ground.
constexpr int GROUND_LAYER = -1;
// Above units, like projectiles: a flash must not hide behind the companion it brings.
constexpr int FLASH_LAYER = 2;
// Effects stand this high, so flat rings and discs clear the ground.
constexpr float EFFECT_HEIGHT = 0.05f;

constexpr float ORB_COLLIDER_RADIUS = 0.35f;
constexpr float ORB_HEIGHT = 0.4f;
constexpr float ORB_BOB = 0.08f;
constexpr float ORB_BOB_SECONDS = 1.1f;

Color Hex(const char* hex) {
    return Color::FromHex(hex);
}

float Seconds(bool unscaled) {
    return unscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

// Moves its object up and down about where it was built, on game time. Neighbouring orbs start at
// different points of the swing, so a field of them shimmers instead of marching.
class Bob : public engine::Behaviour {
public:
    Bob(float amplitude, float periodSeconds) : _amplitude(amplitude), _period(periodSeconds) {}

protected:
    void Start() override {
        _baseY = GetTransform().GetLocalPosition().y;
        const glm::vec3 at = GetTransform().GetPosition();
        _age = std::fmod(std::fabs(at.x * 1.7f + at.z * 2.3f), _period);
    }
    void Update() override {
        _age = std::fmod(_age + engine::Time::DeltaTime(), _period);
        glm::vec3 position = GetTransform().GetLocalPosition();
        position.y = _baseY + _amplitude * std::sin(glm::two_pi<float>() * _age / _period);
        GetTransform().SetLocalPosition(position);
    }

private:
    float _amplitude;
    float _period;
    float _baseY = 0.0f;
    float _age = 0.0f;
};

// Shows the child "Flash" whenever the particle effect on its object is played: the child grows from
// scale 1 to `growth` (fast at first) while its visuals fade out, then hides again. The effect itself
// tells nothing of being played, so a play is seen as the effect starting or as a fresh burst.
class FlashOnPlay : public engine::Behaviour {
public:
    FlashOnPlay(float seconds, float growth, bool unscaledTime)
        : _seconds(seconds), _growth(growth), _unscaled(unscaledTime) {}

protected:
    void Awake() override {
        _effect = GetGameObject().GetComponent<engine::ParticleEffect>();
        if (engine::Transform* flash = FindFlash()) {
            _flash = &flash->GetGameObject();
            _flash->GetComponentsInChildren(_visuals, true);
            for (const engine::Visual* visual : _visuals) {
                _alphas.push_back(visual->GetColor().a);
            }
        }
    }
    void Update() override {
        if (_effect == nullptr || _flash == nullptr) {
            return;
        }
        const bool playing = _effect->IsPlaying();
        if ((playing && !_wasPlaying) || (FreshBurst() && _age > MIN_RESTART_SECONDS)) {
            _age = 0.0f;
            _flash->SetActive(true);
        }
        _wasPlaying = playing;
        if (!_flash->ActiveSelf()) {
            return;
        }
        _age += Seconds(_unscaled);
        const float t = std::min(1.0f, _age / _seconds);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        _flash->GetTransform().SetLocalScale(glm::vec3(1.0f + (_growth - 1.0f) * eased));
        for (size_t i = 0; i < _visuals.size(); ++i) {
            Color color = _visuals[i]->GetColor();
            color.a = _alphas[i] * (1.0f - t * t);
            _visuals[i]->SetColor(color);
        }
        if (t >= 1.0f) {
            _flash->SetActive(false);
        }
    }

private:
    // A play seen at once by the start of the effect shows its burst a frame later; not twice.
    static constexpr float MIN_RESTART_SECONDS = 0.1f;

    engine::Transform* FindFlash() const {
        for (engine::Transform* child : GetTransform().Children()) {
            if (child->GetGameObject().Name() == "Flash") {
                return child;
            }
        }
        return nullptr;
    }
    // A burst emitted at the last particle update: its particles have not aged yet.
    bool FreshBurst() const {
        const auto particles = _effect->Particles();
        return std::any_of(
            particles.begin(), particles.end(),
            [](const engine::ParticleEffect::Particle& particle) { return particle.Age == 0.0f; });
    }

    float _seconds;
    float _growth;
    bool _unscaled;
    float _age = 0.0f;
    bool _wasPlaying = false;
    engine::ParticleEffect* _effect = nullptr;
    engine::GameObject* _flash = nullptr;
    std::vector<engine::Visual*> _visuals;
    std::vector<float> _alphas;
};

engine::Visual& AddVisual(engine::GameObject& parent, std::string name, const glm::vec3& localPosition,
                          VisualShape shape, Color color, const glm::vec3& size, int layer) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(localPosition);
    auto& visual = object.AddComponent<engine::Visual>(shape, color, size);
    visual.SetLayer(layer);
    return visual;
}

void BuildOrb(UnitTemplates& templates) {
    engine::GameObject& root = templates.NewTemplate(std::string(EXPERIENCE_ORB_TEMPLATE));
    root.SetTag(std::string(ECS::Components::EXPERIENCE_TAG));
    root.AddComponent<engine::SphereCollider>(ORB_COLLIDER_RADIUS, glm::vec3(0.0f, ORB_COLLIDER_RADIUS, 0.0f))
        .SetIsTrigger(true);
    AddVisual(root, "Glow", {0.0f, 0.02f, 0.0f}, VisualShape::Disc, Hex("#8AFFF04D"), {0.6f, 0.0f, 0.6f},
              GROUND_LAYER);
    engine::GameObject& gem = root.CreateChild("Gem");
    gem.GetTransform().SetLocalPosition({0.0f, ORB_HEIGHT, 0.0f});
    gem.AddComponent<Bob>(ORB_BOB, ORB_BOB_SECONDS);
    // Drawn back to front: the halo a hair lower than the gem, the glint a hair higher.
    AddVisual(gem, "Halo", {0.0f, -0.01f, 0.0f}, VisualShape::Sphere, Hex("#B5FFF780"), glm::vec3(0.46f), 0);
    auto& stone = gem.AddComponent<engine::Visual>(VisualShape::Diamond, Hex("#37E8D2"),
                                                   glm::vec3(0.26f, 0.38f, 0.26f));
    stone.SetColor(engine::Visual::EMISSION_COLOR_PROPERTY, Hex("#1A5048"));
    stone.SetShadow(true, 0.13f);
    AddVisual(gem, "Glint", {-0.03f, 0.06f, 0.0f}, VisualShape::Sphere, Hex("#FFFFFF"), glm::vec3(0.09f), 0);
}

struct FlashLook {
    float Seconds;
    float Growth;
    Color RingColor;
    float RingDiameter;
    float RingBand;
    Color DiscColor;
    // Zero for none.
    float DiscDiameter;
};

ParticleSettings Sparks(int count, float speed, float lifetime, float size, const char* start,
                        const char* end) {
    ParticleSettings settings;
    settings.Count = count;
    settings.Lifetime = lifetime;
    settings.Speed = speed;
    settings.StartSize = size;
    settings.EndSize = size * 0.2f;
    settings.StartColor = Hex(start);
    settings.EndColor = Hex(end);
    settings.Shape = engine::ParticleEmitShape::Hemisphere;
    settings.Duration = 0.1f;
    settings.Layer = FLASH_LAYER;
    return settings;
}

ParticleSettings RisingMotes(int count, const char* start, const char* end) {
    ParticleSettings settings = Sparks(count, 1.2f, 0.9f, 0.2f, start, end);
    settings.Gravity = -3.0f;
    settings.Shape = engine::ParticleEmitShape::Sphere;
    return settings;
}

// A narrow fountain shooting straight up at `speed`; each burst spreads over half its speed.
ParticleSettings Beam(float scale, float speed, const char* start, const char* end) {
    ParticleSettings settings =
        Sparks(static_cast<int>(16.0f * scale), speed, 0.5f, 0.36f * scale, start, end);
    settings.EndSize = 0.12f * scale;
    settings.Shape = engine::ParticleEmitShape::Cone;
    settings.ConeAngle = 4.0f;
    return settings;
}

// A portal's beam of light: fountains at halving speeds, so that together they stand on the ground.
void AddBeam(engine::GameObject& root, float scale, const char* start, const char* end) {
    engine::GameObject& beam = root.CreateChild("Beam");
    beam.GetTransform().SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
    float speed = 14.0f * scale;
    for (int layer = 0; layer < 3; ++layer) {
        beam.CreateChild("Fountain").AddComponent<engine::ParticleEffect>(Beam(scale, speed, start, end));
        speed *= 0.5f;
    }
}

engine::ParticleEffect& AddEffect(engine::GameObject& parent, std::string name,
                                  const glm::vec3& localPosition, ParticleSettings settings,
                                  bool unscaledTime) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(localPosition);
    settings.UnscaledTime = unscaledTime;
    return object.AddComponent<engine::ParticleEffect>(settings);
}

// A root with its burst, a second burst of slower motes rising, and the hidden "Flash" that FlashOnPlay
// rolls out.
engine::GameObject& BuildFlashEffect(UnitTemplates& templates, std::string_view name, const FlashLook& look,
                                     ParticleSettings burst, const ParticleSettings& motes,
                                     bool unscaledTime) {
    engine::GameObject& root = templates.NewTemplate(std::string(name));
    root.GetTransform().SetPosition({0.0f, EFFECT_HEIGHT, 0.0f});
    burst.UnscaledTime = unscaledTime;
    root.AddComponent<engine::ParticleEffect>(burst);
    AddEffect(root, "Motes", {0.0f, 0.3f, 0.0f}, motes, unscaledTime);

    engine::GameObject& flash = root.CreateChild("Flash");
    if (look.DiscDiameter > 0.0f) {
        AddVisual(flash, "Disc", glm::vec3(0.0f), VisualShape::Disc, look.DiscColor,
                  {look.DiscDiameter, 0.0f, look.DiscDiameter}, GROUND_LAYER);
    }
    AddVisual(flash, "Ring", {0.0f, 0.01f, 0.0f}, VisualShape::Ring, look.RingColor,
              {look.RingDiameter, 0.0f, look.RingDiameter}, GROUND_LAYER)
        .SetRingThickness(look.RingBand);
    flash.SetActive(false);
    root.AddComponent<FlashOnPlay>(look.Seconds, look.Growth, unscaledTime);
    return root;
}

void BuildAppearEffects(UnitTemplates& templates) {
    struct Appear {
        std::string_view Name;
        float Scale;
        const char* Ring;
        const char* Disc;
        const char* SparkStart;
        const char* SparkEnd;
    };
    // Cyan, teal and violet: the squad's colours, larger and longer with the grade.
    const Appear appears[] = {
        {GRADE1_APPEAR_FX_TEMPLATE, 1.3f, "#7FF6FF", "#7FF6FF70", "#F0FFFF", "#00B8D400"},
        {GRADE2_APPEAR_FX_TEMPLATE, 1.6f, "#6CFFC8", "#6CFFC870", "#F0FFF8", "#00BFA500"},
        {GRADE3_APPEAR_FX_TEMPLATE, 1.9f, "#B99CFF", "#B99CFF70", "#F8F4FF", "#651FFF00"},
    };
    for (const Appear& appear : appears) {
        const float s = appear.Scale;
        const FlashLook look{0.5f * s,         3.2f,    Hex(appear.Ring), 0.7f * s, 0.08f * s,
                             Hex(appear.Disc), 0.6f * s};
        engine::GameObject& root = BuildFlashEffect(
            templates, appear.Name, look,
            Sparks(static_cast<int>(22.0f * s), 4.0f * s, 0.55f, 0.26f, appear.SparkStart, appear.SparkEnd),
            RisingMotes(static_cast<int>(12.0f * s), appear.SparkStart, appear.SparkEnd), false);
        AddBeam(root, s, appear.SparkStart, appear.SparkEnd);
    }
}

// Never played by the game today; built so that the settings name real effects: a swirl of violet light.
void BuildMergePortals(UnitTemplates& templates) {
    const std::pair<std::string_view, float> portals[] = {{GRADE1_MERGE_PORTAL_TEMPLATE, 1.0f},
                                                          {GRADE2_MERGE_PORTAL_TEMPLATE, 1.3f}};
    for (const auto& [name, s] : portals) {
        const FlashLook look{0.7f * s, 1.8f, Hex("#C5A8FF"), 1.1f * s, 0.12f * s, Hex("#B69CFF60"), 0.8f * s};
        BuildFlashEffect(templates, name, look, Sparks(18, 2.0f * s, 0.7f, 0.22f, "#EDE4FF", "#6A3DE800"),
                         RisingMotes(10, "#E2D4FF", "#8E5CF700"), false);
    }
}

void BuildLevelUpRing(UnitTemplates& templates) {
    const FlashLook look{0.7f, 4.5f, Hex("#FFE066"), 1.0f, 0.07f, Color{}, 0.0f};
    BuildFlashEffect(templates, PLAYER_LEVEL_UP_RING_TEMPLATE, look,
                     Sparks(28, 4.5f, 0.6f, 0.24f, "#FFF6C0", "#FFB30000"),
                     RisingMotes(18, "#FFE98A", "#FFD23F00"), true);
}

} // namespace

void BuildProgressionTemplates(UnitTemplates& templates) {
    BuildOrb(templates);
    BuildAppearEffects(templates);
    BuildMergePortals(templates);
    BuildLevelUpRing(templates);
}

} // namespace Scenes
