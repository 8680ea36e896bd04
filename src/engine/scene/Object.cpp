/*
 * Copies object hierarchies and destroys them, immediately or through a queue. A copy is built
 * inside one container with that container's hooks suspended, then its references are remapped,
 * its pose is set, and only then are hooks allowed to run. Destruction either runs the destroy
 * hooks and sweeps at once, or records an instance id that the container's FlushDestroys resolves
 * later. Both halves work directly on the container's counters and queue, so each suspension must
 * be matched by a release.
 */
#include "engine/scene/Object.h"

#include <stdexcept>

#include "engine/scene/ObjectContainer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// A parent decides the container, even when that is a prefab and not a scene; the active scene
// matters only for a copy without a parent.
ObjectContainer& TargetContainer(Transform* parent) {
    if (parent != nullptr) {
        return parent->GetGameObject().Container();
    }
    Scene* active = SceneManager::GetActiveScene();
    if (active == nullptr) {
        throw std::logic_error("Instantiate: there is no active scene to place the copy in");
    }
    return *active;
}

} // namespace

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    ObjectContainer& target = TargetContainer(parent);
    // A counter and not a flag, so a copy made while another is in progress in the same container
    // does not turn hooks back on too early.
    ++target._suspendHooks;
    CloneMap map;
    std::vector<std::pair<const GameObject*, GameObject*>> copies;

    // Depth-first copy of the hierarchy without hooks; references are fixed once everything exists.
    struct Copier {
        ObjectContainer& target;
        CloneMap& map;
        std::vector<std::pair<const GameObject*, GameObject*>>& copies;
        GameObject& Copy(const GameObject& source, Transform* copyParent) {
            GameObject& copy = target.CreateObject(source.Name(), copyParent);
            copy._tag = source._tag;
            copy._activeSelf = source._activeSelf;
            copy._transform.SetLocalPosition(source._transform.GetLocalPosition());
            copy._transform.SetLocalRotation(source._transform.GetLocalRotation());
            copy._transform.SetLocalScale(source._transform.GetLocalScale());
            for (const auto& slot : source._components) {
                if (slot.cloner == nullptr) {
                    throw std::logic_error(std::string("Instantiate: component ") + slot.typeName + " on '" +
                                           source.Name() + "' cannot be copied");
                }
                // The cloner travels with the new component, so the copy can itself serve as an
                // original later.
                copy.Attach(slot.cloner(*slot.component), slot.cloner, slot.typeName);
            }
            map.Add(source, copy);
            // Recorded before the children are visited, which puts the copied root at the front of
            // the list; the failure path relies on that.
            copies.emplace_back(&source, &copy);
            for (const Transform* child : source._transform.Children()) {
                Copy(child->GetGameObject(), &copy._transform);
            }
            return copy;
        }
    };

    GameObject* root = nullptr;
    try {
        root = &Copier{target, map, copies}.Copy(original, parent);
    } catch (...) {
        --target._suspendHooks;
        if (!copies.empty()) {
            // Each new object is linked to its parent on creation, so removing the root's tree
            // also takes a descendant whose own copying stopped halfway.
            target.RemoveObjectTree(*copies.front().second);
        }
        throw;
    }
    // A second pass is needed because a component on the root may refer to a grandchild that did
    // not exist when the component was cloned.
    for (auto& [source, copy] : copies) {
        for (auto& slot : copy->_components) {
            slot.component->RemapReferences(map);
        }
    }
    // The world pose is set while hooks are still held back, so the first hooks already see the
    // object in place.
    root->_transform.SetPosition(position);
    root->_transform.SetRotation(rotation);
    root->RecomputeActiveInHierarchy();
    --target._suspendHooks;
    root->RefreshHooks();
    return *root;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = Instantiate(original, original.GetTransform().GetLocalPosition(),
                                   original.GetTransform().GetLocalRotation(), parent);
    if (parent != nullptr) {
        // The call above treats the pose as world space. Under a parent at (10,0,0), an original
        // with local position (1,0,0) would land at local (-9,0,0), so the local values are
        // written again. Without a parent the two spaces coincide.
        copy.GetTransform().SetLocalPosition(original.GetTransform().GetLocalPosition());
        copy.GetTransform().SetLocalRotation(original.GetTransform().GetLocalRotation());
    }
    return copy;
}

void Destroy(GameObject& object) {
    if (object._destroyPending) {
        return;
    }
    ObjectContainer& container = object.Container();
    if (!container.IsLive()) {
        DestroyImmediate(object);
        return;
    }
    object.MarkDestroyPending();
    // The id is queued, not a pointer, so an object freed before the flush is simply not found.
    container._destroyQueue.push_back(object.GetInstanceID());
}

void DestroyImmediate(GameObject& object) {
    ObjectContainer& container = object.Container();
    // Sweeping now would shift the object list that the running update pass is indexing, so the
    // request joins the queue unless it is already there.
    if (container._iterating > 0) {
        if (!object._destroyPending) {
            object.MarkDestroyPending();
            container._destroyQueue.push_back(object.GetInstanceID());
        }
        return;
    }
    object.RunDestroyHooksTree();
    container.SweepDead();
}

} // namespace engine
