/*
 * Turns arena JSON into an Arena and rejects it with an AssetError at the first problem. Load
 * reads the file's text and passes it to Parse, which builds the JSON tree and lets an ArenaReader
 * walk it. Each value travels with its field path, such as obstacles[2].size, so that a message
 * can name the exact place. The ground is read before the obstacles because their footprints are
 * checked against it. Only the obstacle list and an obstacle's rotation may be left out.
 */
#include "engine/arena/Arena.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <glm/vector_relational.hpp>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/arena/AssetError.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr float MAX_FIELD_OF_VIEW = 180.0f;
// Footprints that touch the ground's edge stay accepted despite rounding in the rotation.
constexpr float EDGE_TOLERANCE = 1e-3f;

// The top level has an empty path and adds no dot: "name" stays "name", while "size" under
// "ground" becomes "ground.size".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Scalars are quoted as written; containers by their kind, which is all an author needs to see.
std::string Describe(const Json& value) {
    if (value.is_array() || value.is_object()) {
        return value.type_name();
    }
    return value.dump();
}

// Stream formatting drops trailing zeros, so 2.5 reads "2.5" where std::to_string would give
// "2.500000".
std::string FormatNumber(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string FormatPoint(glm::vec2 point) {
    return "(" + FormatNumber(point.x) + ", " + FormatNumber(point.y) + ")";
}

// The parser's own message without its "[json.exception...]" prefix; it already carries the position.
std::string ParserMessage(const Json::exception& error) {
    const std::string_view text = error.what();
    // Without the bracket the whole message is kept; otherwise the 2 skips the bracket and the
    // space after it.
    const size_t end = text.find("] ");
    return std::string(end == std::string_view::npos ? text : text.substr(end + 2));
}

bool ReadHexByte(std::string_view digits, float& channel) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Parsing must consume both digits: "1g" stops after the 1 and is refused, leaving the channel
    // untouched. "FF" gives 1.0 and "80" gives 128/255, about 0.502.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return false;
    }
    channel = static_cast<float>(value) / 255.0f;
    return true;
}

// Parses "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, glm::vec4& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Alpha starts at 1, so a six-digit colour is opaque.
    glm::vec4 parsed{0.0f, 0.0f, 0.0f, 1.0f};
    // Channel n starts at character 1 + 2n. Seven characters give three rounds, at 1, 3 and 5;
    // nine give a fourth at 7 for alpha.
    for (size_t channel = 0; 1 + channel * 2 < text.size(); ++channel) {
        if (!ReadHexByte(text.substr(1 + channel * 2, 2), parsed[static_cast<int>(channel)])) {
            return false;
        }
    }
    // Assigned only once all channels have parsed, so a failure leaves the caller's colour
    // unchanged.
    color = parsed;
    return true;
}

std::string ReadText(const std::filesystem::path& file) {
    std::error_code error;
    // The overloads taking an error code return false instead of throwing, so a failed lookup also
    // ends as an AssetError.
    if (!std::filesystem::exists(file, error)) {
        throw AssetError(file, "file not found");
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        throw AssetError(file, "expected a regular file");
    }
    // Binary mode keeps line endings as stored, so positions in parser messages refer to the
    // file's real bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AssetError(file, "cannot be opened for reading");
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is not a read error: it yields empty text, which Parse then rejects as invalid
    // JSON.
    if (in.bad()) {
        throw AssetError(file, "reading failed");
    }
    return text.str();
}

// Walks the document and turns each field into its record, failing at the first bad field.
class ArenaReader {
public:
    explicit ArenaReader(const std::filesystem::path& source) : _source(source) {}

    Arena Read(const Json& root) const {
        if (!root.is_object()) {
            throw AssetError(_source, "expected a JSON object at the top level, got " + Describe(root));
        }
        // Unknown keys are looked for before required ones, so a misspelled field is reported
        // under the name the author wrote rather than as a missing one.
        CheckKeys(root, "", {"name", "ground", "obstacles", "backgroundColor", "camera"});
        Arena arena;
        arena.Name = ReadName(Require(root, "", "name"), "name");
        arena.Ground = ReadGround(Require(root, "", "ground"), "ground");
        // Absent obstacles leave the list empty, but an explicit null counts as present and fails
        // the array check.
        if (root.contains("obstacles")) {
            arena.Obstacles = ReadObstacles(root.at("obstacles"), "obstacles", arena.Ground);
        }
        arena.BackgroundColor = ReadColor(Require(root, "", "backgroundColor"), "backgroundColor");
        arena.Camera = ReadCamera(Require(root, "", "camera"), "camera");
        return arena;
    }

private:
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw AssetError(_source, field, problem);
    }

    // The reference points into the parsed document and is valid only while that lives. A null
    // value counts as found; the type check of the calling reader rejects it.
    const Json& Require(const Json& object, const std::string& path, std::string_view key) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            Fail(Join(path, key), "missing field");
        }
        return *found;
    }

    void CheckKeys(const Json& object, const std::string& path,
                   std::initializer_list<std::string_view> keys) const {
        for (const auto& item : object.items()) {
            if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
                Fail(Join(path, item.key()), "unknown field");
            }
        }
    }

    void CheckObject(const Json& value, const std::string& field,
                     std::initializer_list<std::string_view> keys) const {
        if (!value.is_object()) {
            Fail(field, "expected an object, got " + Describe(value));
        }
        CheckKeys(value, field, keys);
    }

    std::string ReadName(const Json& value, const std::string& field) const {
        // The type test has to come first: get_ref on another type throws the JSON library's own
        // exception, which would escape without a file or field.
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            Fail(field, "expected a non-empty string, got " + Describe(value));
        }
        return value.get<std::string>();
    }

    float ReadNumber(const Json& value, const std::string& field) const {
        if (!value.is_number()) {
            Fail(field, "expected a number, got " + Describe(value));
        }
        const double number = value.get<double>();
        // Compared as a double, before narrowing: 1e39 is a valid double but lies beyond the float
        // range.
        if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            Fail(field, "expected a number within float range, got " + Describe(value));
        }
        return static_cast<float>(number);
    }

    float ReadPositive(const Json& value, const std::string& field) const {
        const float number = ReadNumber(value, field);
        // Tested after the conversion to float, so a positive value too small for a float, such as
        // 1e-50, becomes 0 and is refused as well.
        if (number <= 0.0f) {
            Fail(field, "expected a number > 0, got " + Describe(value));
        }
        return number;
    }

    // `shape` names the components for the message, e.g. "[x, z]".
    template <int N>
    glm::vec<N, float> ReadVector(const Json& value, const std::string& field, std::string_view shape,
                                  bool positive) const {
        if (!value.is_array() || value.size() != N) {
            // For arrays the message adds the length found: three numbers given for "[x, z]" end
            // in "got array of 3".
            Fail(field, "expected an array of " + std::to_string(N) + " numbers " + std::string(shape) +
                            ", got " + Describe(value) +
                            (value.is_array() ? " of " + std::to_string(value.size()) : ""));
        }
        glm::vec<N, float> vector{};
        for (int i = 0; i < N; ++i) {
            const Json& component = value[static_cast<size_t>(i)];
            // Components get their own path, so a bad second number in the ground's size is
            // reported as "ground.size[1]".
            const std::string name = Element(field, static_cast<size_t>(i));
            vector[i] = positive ? ReadPositive(component, name) : ReadNumber(component, name);
        }
        return vector;
    }

    glm::vec4 ReadColor(const Json& value, const std::string& field) const {
        glm::vec4 color{};
        if (!value.is_string() || !ParseHexColor(value.get_ref<const std::string&>(), color)) {
            Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(value));
        }
        return color;
    }

    ArenaGround ReadGround(const Json& value, const std::string& field) const {
        CheckObject(value, field, {"center", "size", "color"});
        ArenaGround ground;
        ground.Center =
            ReadVector<2>(Require(value, field, "center"), Join(field, "center"), "[x, z]", false);
        // The final argument demands positive components: sizes need them, while centres may take
        // any sign.
        ground.Size = ReadVector<2>(Require(value, field, "size"), Join(field, "size"), "[x, z]", true);
        ground.Color = ReadColor(Require(value, field, "color"), Join(field, "color"));
        return ground;
    }

    std::vector<ArenaObstacle> ReadObstacles(const Json& value, const std::string& field,
                                             const ArenaGround& ground) const {
        if (!value.is_array()) {
            Fail(field, "expected an array of obstacles, got " + Describe(value));
        }
        std::vector<ArenaObstacle> obstacles;
        obstacles.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            obstacles.push_back(ReadObstacle(value[i], Element(field, i), ground));
        }
        return obstacles;
    }

    ArenaObstacle ReadObstacle(const Json& value, const std::string& field, const ArenaGround& ground) const {
        CheckObject(value, field, {"center", "size", "rotation", "color"});
        ArenaObstacle obstacle;
        obstacle.Center =
            ReadVector<2>(Require(value, field, "center"), Join(field, "center"), "[x, z]", false);
        // The size has three components although the centre has two: the height is stored but
        // plays no part in the footprint.
        obstacle.Size = ReadVector<3>(Require(value, field, "size"), Join(field, "size"), "[x, y, z]", true);
        if (value.contains("rotation")) {
            obstacle.RotationY = ReadNumber(value.at("rotation"), Join(field, "rotation"));
        }
        obstacle.Color = ReadColor(Require(value, field, "color"), Join(field, "color"));
        // Comes after centre, size and rotation are filled in, because the footprint is computed
        // from all three.
        CheckOnGround(obstacle, field, ground);
        return obstacle;
    }

    void CheckOnGround(const ArenaObstacle& obstacle, const std::string& field,
                       const ArenaGround& ground) const {
        // The y of these 2D vectors holds world z. A ground centred at (0, 5) with size (20, 10)
        // spans x from -10 to 10 and z from 0 to 10.
        const glm::vec2 low = ground.Center - ground.Size * 0.5f;
        const glm::vec2 high = ground.Center + ground.Size * 0.5f;
        // Testing the corners is enough, since a rectangle whose corners lie inside an
        // axis-aligned rectangle lies inside it entirely. On a ground ending at x = 10, an
        // unrotated obstacle centred at x = 9 and 4 wide reaches 11 and fails.
        for (const glm::vec2 corner : obstacle.Footprint()) {
            if (glm::any(glm::lessThan(corner, low - EDGE_TOLERANCE)) ||
                glm::any(glm::greaterThan(corner, high + EDGE_TOLERANCE))) {
                Fail(field, "expected the footprint to lie on the ground (x " + FormatNumber(low.x) + " to " +
                                FormatNumber(high.x) + ", z " + FormatNumber(low.y) + " to " +
                                FormatNumber(high.y) + "), but its corner " + FormatPoint(corner) +
                                " is outside");
            }
        }
    }

    ArenaCamera ReadCamera(const Json& value, const std::string& field) const {
        CheckObject(value, field, {"position", "rotation", "fieldOfView"});
        ArenaCamera camera;
        camera.Position =
            ReadVector<3>(Require(value, field, "position"), Join(field, "position"), "[x, y, z]", false);
        camera.Rotation =
            ReadVector<3>(Require(value, field, "rotation"), Join(field, "rotation"), "[x, y, z]", false);
        const std::string fovField = Join(field, "fieldOfView");
        camera.FieldOfView = ReadPositive(Require(value, field, "fieldOfView"), fovField);
        // The limit itself is excluded; together with ReadPositive this keeps the angle strictly
        // between 0 and 180.
        if (camera.FieldOfView >= MAX_FIELD_OF_VIEW) {
            Fail(fovField, "expected degrees below 180, got " + Describe(value.at("fieldOfView")));
        }
        return camera;
    }

    // Borrowed, not copied: the path must outlive the reader.
    const std::filesystem::path& _source;
};

} // namespace

// Computes the corners around the origin, turns them about the vertical axis and then moves them
// to the centre, so the obstacle rotates in place. With a size of 4 by 2 on x and z, a quarter
// turn makes it reach 1 to either side along x and 2 along z.
std::array<glm::vec2, 4> ArenaObstacle::Footprint() const {
    const glm::quat turn = AngleAxis(RotationY, VECTOR_UP);
    const glm::vec2 half = glm::vec2(Size.x, Size.z) * 0.5f;
    // Listed around the outline, so neighbouring entries share an edge.
    const std::array<glm::vec2, 4> local{
        {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}}};
    std::array<glm::vec2, 4> corners{};
    for (size_t i = 0; i < local.size(); ++i) {
        const glm::vec3 turned = turn * glm::vec3(local[i].x, 0.0f, local[i].y);
        corners[i] = Center + glm::vec2(turned.x, turned.z);
    }
    return corners;
}

Arena Arena::Load(const std::filesystem::path& file) {
    return Parse(ReadText(file), file);
}

// The source only names the origin in error messages; no file is opened here.
Arena Arena::Parse(std::string_view json, const std::filesystem::path& source) {
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::exception& error) {
        throw AssetError(source, "invalid JSON: " + ParserMessage(error));
    }
    // Kept outside the try block, which translates only the parser's exceptions; the reader's
    // errors already carry their field.
    return ArenaReader(source).Read(root);
}

} // namespace engine
