#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/detail/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Visual;

// Boolean parameters and named states on layers, shown as procedural reactions of the visuals on the
// object and its children: while the moving parameter is true they bob; playing any state gives a
// short punch (a lunge along the object's forward and a scale pulse, figures in their attack pose).
// A walking figure's stride follows the ground the object covers, so its legs keep pace at any speed.
class Animator : public Component {
public:
    static constexpr std::string_view BASE_LAYER = "Base Layer";

    // The first layer is layer 0; an animator has at least one.
    explicit Animator(std::vector<std::string> layerNames = {std::string(BASE_LAYER)});

    // A stable hash of a parameter or state name.
    static int StringToHash(std::string_view name);

    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    // False for a parameter never set.
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    // Layer -1 plays on the base layer; any other index outside the layers raises std::out_of_range.
    // `normalizedTime` in [0, 1] is where in the state to start.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // The index of a declared layer, or -1.
    int GetLayerIndex(std::string_view layerName) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // The hash of the state last played on the layer, 0 before any.
    int CurrentState(int layer) const;

    // The boolean parameter that makes the visuals bob.
    const std::string& MovingParameter() const { return _movingParameter; }
    void SetMovingParameter(std::string name);

    // Advances the reactions of every enabled animator by the scaled frame time.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer {
        std::string Name;
        int State = 0;
    };

    int CheckedLayer(int layer) const;
    void Advance(float seconds);
    void ApplyPose();

    std::vector<Layer> _layers;
    std::vector<std::pair<int, bool>> _bools;
    // Empty: the visual never bobs.
    std::string _movingParameter;
    int _movingHash = 0;
    float _bobPhase = 0.0f;
    float _bobLift = 0.0f;
    float _punchTime = 0.0f;
    bool _punching = false;
    bool _poseApplied = false;
    glm::vec3 _lastPosition{0.0f};
    bool _placed = false;
    detail::RegistrySlot _slot;
    // The visuals on the object and its active children, gathered again when the hierarchy below
    // changes (a copy's object has another stamp, so a copied list is never used).
    std::vector<Visual*> _visuals;
    uint64_t _visualsStamp = 0;
};

} // namespace engine
