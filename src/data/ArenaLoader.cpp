/*
 * Turns an arena's JSON into an Arena, checking values as they are read and failing at the node
 * that holds the bad one, so the error can name it. Load and Parse differ only in where the text
 * comes from; both pass the document's root to ReadArena, which hands each section to its own
 * reader. The ground is read before the obstacles, because every footprint is checked against its
 * rectangle. The readers of objects begin by listing the fields they accept, so a new field must
 * be added there as well as read.
 */
#include "data/ArenaLoader.h"

#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/ConfigDocument.h"

namespace Data {

namespace {

// Exclusive, unlike the bounds below: 180 itself is refused. ReadCamera's message spells the
// number out, so change both together.
constexpr float MAX_FIELD_OF_VIEW = 180.0f; // degrees
// Bounds far beyond the shipped arenas (grounds up to 100 units a side, 8 obstacles), within which the
// navigation mesh still bakes in a second or less (a ground of 1e9 a side took all the memory there was).
constexpr float MAX_SIZE = 500.0f;
// Applies to the centres of the ground and the obstacles and to the camera's position.
constexpr float MAX_COORDINATE = 10000.0f;
constexpr size_t MAX_OBSTACLES = 256;
// Footprints that touch the ground's edge stay accepted despite rounding in the rotation.
constexpr float EDGE_TOLERANCE = 1e-3f;
// Without a trim colour the edge band is the ground darkened by this share.
constexpr float TRIM_DARKENING = 0.3f;

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000", which keeps the error
// messages short.
std::string FormatNumber(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string FormatPoint(glm::vec2 point) {
    return "(" + FormatNumber(point.x) + ", " + FormatNumber(point.y) + ")";
}

// Every component within MAX_COORDINATE of 0; `shape` as for ConfigNode::Floats.
std::vector<float> ReadCoordinates(const ConfigNode& node, size_t count, std::string_view shape) {
    std::vector<float> numbers = node.Floats(count, shape);
    // The elements are fetched as nodes too, so that a failure points at the one bad number
    // instead of the whole array.
    const std::vector<ConfigNode> elements = node.Elements();
    for (size_t i = 0; i < count; ++i) {
        // Written as a negated test so that NaN, for which every comparison is false, is refused
        // as well.
        if (!(std::fabs(numbers[i]) <= MAX_COORDINATE)) {
            elements[i].Fail("expected a coordinate from -" + FormatNumber(MAX_COORDINATE) + " to " +
                             FormatNumber(MAX_COORDINATE) + ", got " + FormatNumber(numbers[i]));
        }
    }
    return numbers;
}

glm::vec2 ReadPoint(const ConfigNode& node) {
    const std::vector<float> numbers = ReadCoordinates(node, 2, "[x, z]");
    return {numbers[0], numbers[1]};
}

// Has no coordinate limit, since it reads the camera's angles and not a position.
glm::vec3 ReadVector(const ConfigNode& node) {
    const std::vector<float> numbers = node.Floats(3, "[x, y, z]");
    return {numbers[0], numbers[1], numbers[2]};
}

// Every component > 0 and at most MAX_SIZE; `shape` as for ConfigNode::Floats.
std::vector<float> ReadSizes(const ConfigNode& node, size_t count, std::string_view shape) {
    std::vector<float> sizes = node.Floats(count, shape);
    const std::vector<ConfigNode> elements = node.Elements();
    for (size_t i = 0; i < count; ++i) {
        // Negated for NaN, as in ReadCoordinates. 0 and 500.5 fail, 500 passes.
        if (!(sizes[i] > 0.0f && sizes[i] <= MAX_SIZE)) {
            elements[i].Fail("expected a size above 0 and at most " + FormatNumber(MAX_SIZE) + ", got " +
                             FormatNumber(sizes[i]));
        }
    }
    return sizes;
}

std::string ReadName(const ConfigNode& node) {
    std::string name = node.String();
    if (name.empty()) {
        node.Fail("expected a non-empty string");
    }
    return name;
}

// One of `names` (in the order of the enum's values); a clear error listing them otherwise.
template <class Enum, size_t N>
Enum ReadChoice(const ConfigNode& node, const std::array<std::string_view, N>& names) {
    const std::string text = node.String();
    std::string known;
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            // The position in the table becomes the enumerator's value: "sand" is at index 2,
            // which is GroundMaterial::Sand.
            return static_cast<Enum>(i);
        }
        // Collects the names passed over so far; when nothing matches, the loop has run to its end
        // and the list in the error is complete.
        known += (i == 0 ? "" : ", ") + std::string(names[i]);
    }
    node.Fail("expected one of " + known + ", got \"" + text + "\"");
    // Gives the function a value on every path; an unknown name already ends in Fail above.
    return static_cast<Enum>(0);
}

// These tables must keep the order of their enums in Arena.h. Two swapped names would still load,
// but with the wrong look.
constexpr std::array<std::string_view, 7> MATERIALS = {"plain", "grass", "sand", "stone", "dirt", "snow", "metal"};
constexpr std::array<std::string_view, 4> EDGES = {"none", "wall", "fence", "cliff"};
constexpr std::array<std::string_view, 4> SHAPES = {"block", "crate", "rock", "pillar"};
// ReadEdge's message spells this limit out as 10, so change both together.
constexpr float MAX_EDGE_HEIGHT = 10.0f;

ArenaGround ReadGround(const ConfigNode& node) {
    node.AllowOnlyFields({"center", "size", "color", "trim", "material"});
    ArenaGround ground;
    ground.Center = ReadPoint(node.Field("center"));
    const std::vector<float> size = ReadSizes(node.Field("size"), 2, "[x, z]");
    ground.Size = {size[0], size[1]};
    ground.Color = node.Field("color").HexColor();
    const std::optional<ConfigNode> trim = node.OptionalField("trim");
    // The mix goes towards opaque black, so a colour channel of 0.5 becomes 0.35 while an opaque
    // ground keeps an opaque trim.
    ground.TrimColor =
        trim ? trim->HexColor() : engine::Color::Lerp(ground.Color, {0.0f, 0.0f, 0.0f, 1.0f}, TRIM_DARKENING);
    if (const std::optional<ConfigNode> material = node.OptionalField("material")) {
        ground.Material = ReadChoice<GroundMaterial>(*material, MATERIALS);
    }
    return ground;
}

// Once an edge is given, its height and colour are required and checked even for the style "none".
ArenaEdge ReadEdge(const ConfigNode& node) {
    node.AllowOnlyFields({"style", "height", "color"});
    ArenaEdge edge;
    edge.Style = ReadChoice<EdgeStyle>(node.Field("style"), EDGES);
    const ConfigNode height = node.Field("height");
    edge.Height = height.Float();
    if (!(edge.Height > 0.0f && edge.Height <= MAX_EDGE_HEIGHT)) {
        height.Fail("expected a height above 0 and at most 10, got " + FormatNumber(edge.Height));
    }
    edge.Color = node.Field("color").HexColor();
    return edge;
}

// The ground is never rotated and both shapes are convex, so testing the four corners covers the
// whole footprint. The y of these 2D vectors is the world's z. A ground centred on (0, 0) with
// size (40, 60) spans x from -20 to 20 and z from -30 to 30.
void CheckOnGround(const ArenaObstacle& obstacle, const ConfigNode& node, const ArenaGround& ground) {
    const glm::vec2 low = ground.Center - ground.Size * 0.5f;
    const glm::vec2 high = ground.Center + ground.Size * 0.5f;
    for (const glm::vec2 corner : obstacle.Footprint()) {
        // With a high x of 20, a corner at 20.0005 still passes and one at 20.01 fails.
        if (corner.x < low.x - EDGE_TOLERANCE || corner.y < low.y - EDGE_TOLERANCE ||
            corner.x > high.x + EDGE_TOLERANCE || corner.y > high.y + EDGE_TOLERANCE) {
            node.Fail("expected the footprint to lie on the ground (x " + FormatNumber(low.x) + " to " +
                      FormatNumber(high.x) + ", z " + FormatNumber(low.y) + " to " + FormatNumber(high.y) +
                      "), but its corner " + FormatPoint(corner) + " is outside");
        }
    }
}

ArenaObstacle ReadObstacle(const ConfigNode& node, const ArenaGround& ground) {
    node.AllowOnlyFields({"center", "size", "rotation", "color", "shape"});
    ArenaObstacle obstacle;
    obstacle.Center = ReadPoint(node.Field("center"));
    const std::vector<float> size = ReadSizes(node.Field("size"), 3, "[x, y, z]");
    obstacle.Size = {size[0], size[1], size[2]};
    // Left out, the rotation keeps the struct's default of 0, as the shape below keeps Block.
    if (const std::optional<ConfigNode> rotation = node.OptionalField("rotation")) {
        obstacle.RotationY = rotation->Float();
    }
    obstacle.Color = node.Field("color").HexColor();
    if (const std::optional<ConfigNode> shape = node.OptionalField("shape")) {
        obstacle.Shape = ReadChoice<ObstacleShape>(*shape, SHAPES);
    }
    // Has to come after the centre, size and rotation are set, since the footprint is worked out
    // from them.
    CheckOnGround(obstacle, node, ground);
    return obstacle;
}

ArenaCamera ReadCamera(const ConfigNode& node) {
    node.AllowOnlyFields({"position", "rotation", "fieldOfView"});
    ArenaCamera camera;
    const std::vector<float> position = ReadCoordinates(node.Field("position"), 3, "[x, y, z]");
    camera.Position = {position[0], position[1], position[2]};
    camera.Rotation = ReadVector(node.Field("rotation"));
    const ConfigNode fieldOfView = node.Field("fieldOfView");
    camera.FieldOfView = fieldOfView.Float();
    if (!(camera.FieldOfView > 0.0f && camera.FieldOfView < MAX_FIELD_OF_VIEW)) {
        fieldOfView.Fail("expected degrees above 0 and below 180, got " + FormatNumber(camera.FieldOfView));
    }
    return camera;
}

Arena ReadArena(const ConfigNode& root) {
    root.AllowOnlyFields({"name", "ground", "edge", "obstacles", "backgroundColor", "camera"});
    Arena arena;
    arena.Name = ReadName(root.Field("name"));
    arena.Ground = ReadGround(root.Field("ground"));
    // Without an edge the default ArenaEdge stays, whose style is None.
    if (const std::optional<ConfigNode> edge = root.OptionalField("edge")) {
        arena.Edge = ReadEdge(*edge);
    }
    if (const std::optional<ConfigNode> obstacles = root.OptionalField("obstacles")) {
        const std::vector<ConfigNode> elements = obstacles->Elements();
        // Counted before any obstacle is read, so an overlong list is reported as such and not by
        // a bad entry inside it.
        if (elements.size() > MAX_OBSTACLES) {
            obstacles->Fail("expected at most " + std::to_string(MAX_OBSTACLES) + " obstacles, got " +
                            std::to_string(elements.size()));
        }
        for (const ConfigNode& obstacle : elements) {
            arena.Obstacles.push_back(ReadObstacle(obstacle, arena.Ground));
        }
    }
    arena.BackgroundColor = root.Field("backgroundColor").HexColor();
    arena.Camera = ReadCamera(root.Field("camera"));
    return arena;
}

} // namespace

// The Arena holds its own strings, numbers and vectors, so it outlives the document, which is
// destroyed on return.
Arena ArenaLoader::Load(const std::filesystem::path& file) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadArena(document.Root());
}

Arena ArenaLoader::Parse(std::string_view text, std::string source) {
    const ConfigDocument document(text, std::move(source));
    return ReadArena(document.Root());
}

} // namespace Data
