/*
 * Animates visuals in code: a bob driven by the distance walked and a short punch started by Play.
 * UpdateAll advances the enabled animators by the frame time; each one measures its ground move,
 * updates the bob and punch timers, then pushes the resulting offset, scale and figure pose to the
 * visuals below its object. Layer states are only stored and reported, so whichever state is
 * played, the motion is the same punch.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/render/Visual.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float BOB_HEIGHT = 0.1f; // world units at the top of a step
// World units walked per stride (two steps), at scale 1: the legs keep pace with the ground.
constexpr float STRIDE_LENGTH = 1.5f;
// A jump farther than this in a frame is a placement, not a step.
constexpr float MAX_STEP = 2.0f;
// The share of the punch shown in the attack pose.
constexpr float ATTACK_POSE_SHARE = 0.6f;
constexpr float BOB_SETTLE_SPEED = 1.0f; // world units per second back to the ground
constexpr float PUNCH_SECONDS = 0.25f;
constexpr float PUNCH_DISTANCE = 0.15f; // world units along the forward at the peak
constexpr float PUNCH_SCALE = 0.2f;     // extra scale at the peak

detail::ComponentRegistry<Animator>& Animators() {
    static detail::ComponentRegistry<Animator> registry;
    return registry;
}

} // namespace

Animator::Animator(std::vector<std::string> layerNames) {
    if (layerNames.empty()) {
        throw std::invalid_argument("an animator needs at least one layer");
    }
    for (std::string& name : layerNames) {
        _layers.push_back({std::move(name), 0});
    }
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, 32 bits.
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast, a byte above 127 would sign-extend where char is signed and change the
        // hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetBool(int hash, bool value) {
    for (auto& [key, stored] : _bools) {
        if (key == hash) {
            stored = value;
            return;
        }
    }
    _bools.emplace_back(hash, value);
}

// A parameter that was never set reads as false.
bool Animator::GetBool(int hash) const {
    for (const auto& [key, stored] : _bools) {
        if (key == hash) {
            return stored;
        }
    }
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    // The layer is checked first, so a bad index throws before the punch restarts.
    _layers[static_cast<size_t>(CheckedLayer(layer))].State = stateHash;
    _punching = true;
    _punchTime = std::clamp(normalizedTime, 0.0f, 1.0f) * PUNCH_SECONDS;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (_layers[i].Name == layerName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::CurrentState(int layer) const {
    return _layers[static_cast<size_t>(CheckedLayer(layer))].State;
}

void Animator::SetMovingParameter(std::string name) {
    // Hash before the move, which may leave `name` empty.
    _movingHash = StringToHash(name);
    _movingParameter = std::move(name);
}

void Animator::UpdateAll() {
    const float seconds = Time::DeltaTime();
    for (Animator* animator : Animators().Items()) {
        animator->Advance(seconds);
    }
}

void Animator::OnEnable() {
    Animators().Add(*this, _slot);
    // Makes the next Advance count no distance, so a move made while disabled is not walked.
    _placed = false;
}

void Animator::OnDisable() {
    Animators().Remove(_slot);
}

int Animator::CheckedLayer(int layer) const {
    // -1 selects the first layer, which exists because the constructor rejects an empty list.
    if (layer == -1) {
        return 0;
    }
    if (layer < 0 || layer >= LayerCount()) {
        throw std::out_of_range("layer " + std::to_string(layer) +
                                " is not a layer of this animator (it has " + std::to_string(LayerCount()) +
                                ")");
    }
    return layer;
}

void Animator::Advance(float seconds) {
    const glm::vec3 position = GetTransform().GetPosition();
    const glm::vec2 moved{position.x - _lastPosition.x, position.z - _lastPosition.z};
    const float distance = _placed ? glm::length(moved) : 0.0f;
    _lastPosition = position;
    _placed = true;
    if (!_movingParameter.empty() && GetBool(_movingHash)) {
        // Larger objects take longer strides: scale 2 gives 3 units. The floor of 0.1 keeps the
        // division below from reaching zero.
        const float stride = STRIDE_LENGTH * std::max(0.1f, std::abs(GetTransform().GetLossyScale().y));
        if (distance < MAX_STEP) {
            _bobPhase = std::fmod(_bobPhase + distance / stride, 1.0f);
        }
        // The absolute sine peaks twice per phase cycle, once per step: at scale 1, 0.375 units
        // walked from rest give phase 0.25 and the full lift of 0.1.
        _bobLift = BOB_HEIGHT * std::abs(std::sin(glm::two_pi<float>() * _bobPhase));
    } else {
        _bobPhase = 0.0f;
        _bobLift = std::max(0.0f, _bobLift - BOB_SETTLE_SPEED * seconds);
    }
    if (_punching) {
        _punchTime += seconds;
        _punching = _punchTime < PUNCH_SECONDS;
    }
    // `_poseApplied` allows one more call after motion ends, which writes the neutral pose; after
    // that an idle animator touches no visuals.
    if (_bobLift > 0.0f || _bobPhase > 0.0f || _punching || _poseApplied) {
        ApplyPose();
    }
}

void Animator::ApplyPose() {
    // Half a sine wave: 0 at the start, 1 at 0.125 seconds and back to 0 at the end, so the punch
    // leaves no jump.
    const float pulse = _punching ? std::sin(glm::pi<float>() * _punchTime / PUNCH_SECONDS) : 0.0f;
    const Transform& transform = GetTransform();
    const glm::vec3 offset = VECTOR_UP * _bobLift + transform.Forward() * (PUNCH_DISTANCE * pulse);
    const float scale = 1.0f + PUNCH_SCALE * pulse;
    const GameObject& object = GetGameObject();
    // The visuals are collected again only when the hierarchy stamp differs from the one they were
    // gathered under.
    if (_visualsStamp != object.HierarchyStamp()) {
        _visuals.clear();
        object.GetComponentsInChildren(_visuals);
        _visualsStamp = object.HierarchyStamp();
    }
    // The attack pose covers the first 0.15 of the punch's 0.25 seconds.
    const bool attacking = _punching && _punchTime < PUNCH_SECONDS * ATTACK_POSE_SHARE;
    for (Visual* visual : _visuals) {
        visual->SetAnimationPose(offset, scale);
        visual->SetFigurePose(_bobPhase, attacking);
    }
    _poseApplied = _bobLift > 0.0f || _bobPhase > 0.0f || _punching;
}

} // namespace engine
