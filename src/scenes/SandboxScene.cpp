/*
 * Builds a playable test scene: a capsule steered by a joystick, a camera that follows it, a crowd
 * walking towards it and particle bursts on a timer or a button. RegisterSandboxScene loads the
 * arena and registers a builder, and BuildSandbox then creates the pieces in the order in which
 * they need each other. The behaviours hold plain pointers to other objects of the same scene and
 * read them every frame, so those objects must live as long as the behaviours do.
 */
#include "scenes/SandboxScene.h"

#include <string>

#include "engine/arena/Arena.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "scenes/ArenaScene.h"
#include "scenes/UiBuilder.h"

namespace Scenes {
namespace {

constexpr int CROWD_SIZE = 200;
constexpr float CAPSULE_SPEED = 6.0f;
constexpr float CROWD_SPEED = 2.5f;
constexpr float CROWD_RADIUS = 0.45f;
// How far from the wanted position a point on the navigation mesh may lie and still be used.
constexpr float NAVMESH_SNAP_DISTANCE = 2.0f;
constexpr float BURST_PERIOD = 1.5f;

class JoystickSteering : public engine::Behaviour {
public:
    explicit JoystickSteering(engine::Joystick& joystick) : _joystick(&joystick) {}

protected:
    void Update() override {
        const glm::vec2 direction = _joystick->Direction();
        engine::Transform& transform = GetTransform();
        // The joystick's y becomes world z. The step scales with the length of the direction, so a
        // length of 0.5 moves the capsule at 3 units per second.
        const glm::vec3 step = glm::vec3(direction.x, 0.0f, direction.y) * CAPSULE_SPEED * engine::Time::DeltaTime();
        glm::vec3 target = transform.GetPosition() + step;
        glm::vec3 onMesh{0.0f};
        // Pulls the target onto the walkable area but keeps the capsule's own height. If the mesh
        // has no point within reach, the unsnapped target is used.
        if (engine::NavMesh::SamplePosition(target, NAVMESH_SNAP_DISTANCE, onMesh)) {
            target = {onMesh.x, transform.GetPosition().y, onMesh.z};
        }
        transform.SetPosition(target);
        // A zero direction has no heading to look along, so the capsule keeps its last facing when
        // the joystick is released.
        if (glm::length(direction) > 0.0f) {
            transform.SetRotation(engine::LookRotation({direction.x, 0.0f, direction.y}));
        }
    }

private:
    engine::Joystick* _joystick;
};

class FollowAtOffset : public engine::Behaviour {
public:
    explicit FollowAtOffset(engine::Transform& target) : _target(&target) {}

protected:
    // The distance between the two objects at this moment is kept from then on, so both must be in
    // their intended places before Start. The target's rotation is ignored.
    void Start() override { _offset = GetTransform().GetPosition() - _target->GetPosition(); }
    void Update() override { GetTransform().SetPosition(_target->GetPosition() + _offset); }

private:
    engine::Transform* _target;
    glm::vec3 _offset{0.0f};
};

class WalkTowards : public engine::Behaviour {
public:
    explicit WalkTowards(engine::Transform& target) : _target(&target) {}

protected:
    void Update() override {
        engine::Transform& transform = GetTransform();
        glm::vec3 toTarget = _target->GetPosition() - transform.GetPosition();
        // Dropping the height keeps walkers at their own level, and normalizing afterwards gives
        // them the same speed at any distance.
        toTarget.y = 0.0f;
        transform.SetPosition(transform.GetPosition() +
                              engine::Normalized(toTarget) * CROWD_SPEED * engine::Time::DeltaTime());
    }

private:
    engine::Transform* _target;
};

class PeriodicBursts : public engine::Behaviour {
public:
    // The arena is copied, while the effect is referenced and has to outlive this behaviour.
    PeriodicBursts(engine::ParticleEffect& effect, const engine::Arena& arena) : _effect(&effect), _arena(arena) {}

    // Picks a random spot in the middle 80 percent of the ground: with a width of 50, x lies
    // within 20 of the centre. Ground.Center is two-dimensional, and its y is the world's z. A
    // call from the button does not reset the timer, so the next periodic burst comes at its usual
    // time.
    void BurstNow() {
        const glm::vec2 half = _arena.Ground.Size * 0.4f;
        _effect->GetTransform().SetPosition({_arena.Ground.Center.x + engine::Random::Range(-half.x, half.x), 0.5f,
                                             _arena.Ground.Center.y + engine::Random::Range(-half.y, half.y)});
        _effect->Play();
    }

protected:
    void Update() override {
        _elapsed += engine::Time::DeltaTime();
        if (_elapsed >= BURST_PERIOD) {
            // Reset to zero instead of subtracting the period, so one long frame gives a single
            // burst and the surplus time is dropped.
            _elapsed = 0.0f;
            BurstNow();
        }
    }

private:
    engine::ParticleEffect* _effect;
    engine::Arena _arena;
    float _elapsed = 0.0f;
};

engine::GameObject& BuildCapsule(engine::Scene& scene, engine::Joystick& joystick) {
    engine::GameObject& capsule = scene.CreateObject("Capsule");
    capsule.AddComponent<engine::Visual>(engine::VisualShape::CapsuleBillboard, engine::Color::FromHex("#3FA7F5"),
                                         glm::vec3{0.9f, 1.8f, 0.9f})
        .SetShadow(true);
    // Kinematic, because JoystickSteering sets the position directly.
    capsule.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    capsule.AddComponent<engine::CapsuleCollider>(0.5f, 1.8f);
    capsule.AddComponent<JoystickSteering>(joystick);
    return capsule;
}

void BuildCrowd(engine::Scene& scene, engine::Transform& target, const engine::Arena& arena) {
    // Spreads the crowd over 96 percent of the ground in both directions, leaving a narrow margin
    // at the edge. Overlaps are not checked, so walkers can start inside one another.
    const glm::vec2 half = arena.Ground.Size * 0.48f;
    for (int i = 0; i < CROWD_SIZE; ++i) {
        engine::GameObject& walker = scene.CreateObject("Walker" + std::to_string(i));
        const float x = arena.Ground.Center.x + engine::Random::Range(-half.x, half.x);
        const float z = arena.Ground.Center.y + engine::Random::Range(-half.y, half.y);
        walker.GetTransform().SetPosition({x, 0.0f, z});
        // The disc's diameter is twice the collider's radius, so the drawn size and the physical
        // size agree at 0.9.
        walker.AddComponent<engine::Visual>(engine::VisualShape::Disc, engine::Color::FromHex("#E0533D"),
                                            glm::vec3{CROWD_RADIUS * 2.0f});
        walker.AddComponent<engine::Rigidbody>();
        walker.AddComponent<engine::SphereCollider>(CROWD_RADIUS);
        walker.AddComponent<WalkTowards>(target);
    }
}

void BuildInterface(UiBuilder& ui, engine::Canvas& canvas, PeriodicBursts& bursts) {
    engine::Transform& root = canvas.GetTransform();
    ui.Label("Title", root, {0.5f, 1.0f}, {0.0f, -120.0f}, {900.0f, 100.0f}, "<color=#FFD34D>Sandbox</color> arena",
             64.0f, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    engine::Button& burst = ui.Button("BurstButton", root, {1.0f, 1.0f}, {-200.0f, -260.0f}, {300.0f, 120.0f},
                                      "Burst", engine::Color::FromHex("#2E7D32"));
    // The handler keeps a reference to the bursts component, which is part of the same scene as
    // the button.
    burst.OnClick.Add([&bursts] { bursts.BurstNow(); });
}

void BuildSandbox(engine::Scene& scene, const engine::Arena& arena) {
    // Comes first because the main camera is looked up by name further down and must be in the
    // scene by then.
    BuildArenaScene(scene, arena);
    UiBuilder ui(scene);
    engine::Canvas& canvas = ui.Canvas("Canvas");
    engine::Joystick& joystick = ui.Joystick(canvas.GetTransform(), {0.0f, 0.0f}, {1.0f, 0.6f});

    engine::GameObject& capsule = BuildCapsule(scene, joystick);
    // The camera keeps its arena position relative to the capsule, which is still where it was
    // created.
    scene.FindObject(MAIN_CAMERA_NAME)->AddComponent<FollowAtOffset>(capsule.GetTransform());
    BuildCrowd(scene, capsule.GetTransform(), arena);

    engine::GameObject& effects = scene.CreateObject("Bursts");
    engine::ParticleSettings settings;
    settings.Count = 40;
    settings.Lifetime = 0.9f;
    settings.Speed = 5.0f;
    settings.StartSize = 0.4f;
    settings.StartColor = engine::Color::FromHex("#FFD34D");
    settings.EndColor = engine::Color{1.0f, 0.4f, 0.1f, 0.0f};
    settings.Shape = engine::ParticleEmitShape::Hemisphere;
    settings.Gravity = 6.0f;
    // The effect is created before the behaviour that takes a reference to it. Both share one
    // object, so moving the effect's transform moves that object.
    auto& effect = effects.AddComponent<engine::ParticleEffect>(settings);
    auto& bursts = effects.AddComponent<PeriodicBursts>(effect, arena);
    BuildInterface(ui, canvas, bursts);
}

} // namespace

void RegisterSandboxScene(const std::filesystem::path& assetsDir) {
    // Read at registration, so a broken file fails here and not when the scene loads. The builder
    // keeps its own copy, and later loads do not read the file again.
    const engine::Arena arena = engine::Arena::Load(assetsDir / "arenas" / "sandbox.json");
    engine::SceneManager::RegisterBuilder(SANDBOX_SCENE, [arena](engine::Scene& scene) { BuildSandbox(scene, arena); });
}

} // namespace Scenes
