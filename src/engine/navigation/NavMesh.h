#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <span>

#include "engine/navigation/NavMeshGeometry.h"

namespace engine {

// The walkable area of the loaded geometry: its ground minus the footprints, kept AGENT_RADIUS away
// from footprints and from the ground's edge. The mesh lies on the plane y = 0.
// One mesh is loaded at a time, like the physics world. Main thread only: queries share one
// search buffer and never allocate once the mesh is built.
class NavMesh {
public:
    // How far the mesh keeps from walls: the body radius of the widest walking unit.
    static constexpr float AGENT_RADIUS = 0.5f;

    // The corners of a path, from its start to its end.
    class Path {
    public:
        // A fixed buffer, so a path object reused for every query never allocates. A path with more
        // corners keeps its first 32, which is all steering ever reads.
        static constexpr int MAX_CORNERS = 32;

        int CornerCount() const { return _cornerCount; }
        // Throws std::out_of_range unless 0 <= index < CornerCount().
        glm::vec3 Corner(int index) const;
        // Copies the first corners into `buffer` and returns how many were copied.
        int GetCorners(std::span<glm::vec3> buffer) const;
        bool IsValid() const { return _cornerCount > 0; }
        void Clear() { _cornerCount = 0; }

    private:
        friend class NavMesh;
        std::array<float, MAX_CORNERS * 3> _corners{};
        int _cornerCount = 0;
    };

    // Bakes the mesh of `geometry`, replacing the previous one. Throws std::runtime_error when the
    // geometry has no walkable area or the bake fails; no mesh is loaded then.
    static void Build(const NavMeshGeometry& geometry);
    static void Clear();
    static bool IsBuilt();

    // The nearest point of the mesh within `maxDistance` of `point`, over all areas. Returns false
    // and sets `result` to `point` when there is none (or no mesh is built).
    static bool SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& result);

    // The path over the mesh from `from` to `to`, over all areas, starting and ending at the points of
    // the mesh nearest to them. An end that cannot be reached gives the path to the reachable point
    // closest to it. Returns false and leaves `path` empty when either end is more than 2 units from
    // the mesh.
    static bool CalculatePath(glm::vec3 from, glm::vec3 to, Path& path);
};

} // namespace engine
