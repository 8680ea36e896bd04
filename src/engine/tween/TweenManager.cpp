#include "engine/tween/TweenManager.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine {
namespace {

using NodeList = std::vector<std::shared_ptr<detail::TweenNode>>;

// Both lists keep their capacity, so a steady number of tweens costs no allocation per frame.
NodeList g_nodes;
// Finished nodes are destroyed outside the list: their callbacks' captures may make new tweens.
NodeList g_finished;
bool g_updating = false;

struct UpdatingFlag {
    UpdatingFlag() { g_updating = true; }
    ~UpdatingFlag() { g_updating = false; }
    UpdatingFlag(const UpdatingFlag&) = delete;
    UpdatingFlag& operator=(const UpdatingFlag&) = delete;
};

bool IsRunning(const detail::TweenNode& node) {
    return node.IsActive() && !node.InSequence();
}

void Advance(detail::TweenNode& node, long long frame) {
    if (!IsRunning(node) || !node.BeginFrame(frame)) {
        return;
    }
    const float seconds = node.IsUnscaled() ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    try {
        node.AdvanceTo(node.Elapsed() + seconds);
    } catch (const std::exception& error) {
        Log::Error(std::string("Tween callback failed: ") + error.what());
        node.Kill(false);
    } catch (...) {
        Log::Error("Tween callback failed");
        node.Kill(false);
    }
}

void RemoveFinished() {
    size_t kept = 0;
    for (auto& node : g_nodes) {
        if (IsRunning(*node)) {
            g_nodes[kept++] = std::move(node);
        } else {
            g_finished.push_back(std::move(node));
        }
    }
    g_nodes.resize(kept);
    g_finished.clear();
}

} // namespace

void TweenManager::Update() {
    if (g_updating) {
        throw std::logic_error("TweenManager::Update called from a tween callback");
    }
    {
        const UpdatingFlag updating;
        const long long frame = Time::FrameCount();
        // Callbacks may append tweens; indices stay valid where iterators would not, and the nodes
        // themselves do not move.
        const size_t count = g_nodes.size();
        for (size_t i = 0; i < count; ++i) {
            Advance(*g_nodes[i], frame);
        }
    }
    RemoveFinished();
}

void TweenManager::Reset() {
    for (const auto& node : g_nodes) {
        node->Drop();
    }
    if (!g_updating) {
        RemoveFinished();
    }
}

size_t TweenManager::ActiveCount() {
    size_t count = 0;
    for (const auto& node : g_nodes) {
        count += IsRunning(*node) ? 1 : 0;
    }
    return count;
}

void TweenManager::Add(std::shared_ptr<detail::TweenNode> node) {
    g_nodes.push_back(std::move(node));
}

} // namespace engine
