/*
 * Feeds arena documents to ArenaLoader and checks the values read from good ones and the messages
 * raised by bad ones. Most tests take a fresh valid document, change one part of it, dump it to
 * text and parse that, so a failure comes from the changed part. ErrorOf turns the thrown
 * ConfigError into a string to compare. The Load tests do the same through real files in a
 * temporary folder, where the path takes the place of the fixed source name at the front of each
 * message.
 */
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "data/ArenaLoader.h"
#include "data/ConfigDocument.h"
#include "data/ConfigError.h"

namespace {

using Data::Arena;
using Data::ArenaLoader;
using Data::ConfigError;
using engine::Color;
using nlohmann::json;
using ::testing::HasSubstr;

// Parse is handed the text itself, so no file of this name is created; the tests expect it back as
// the prefix of messages.
const char* const SOURCE = "arenas/bad.json";

// Each call parses anew, so a test may change its document freely. The first obstacle gives all
// the optional fields and the second leaves out rotation and shape, which lets one document show
// both the read values and the defaults. The ground spans x -18 to 22 and z -33 to 27, so both
// obstacles lie on it.
json ValidDocument() {
    return json::parse(R"({
        "name": "yard",
        "ground": { "center": [2, -3], "size": [40, 60], "color": "#FF8000", "material": "sand" },
        "edge": { "style": "fence", "height": 1.5, "color": "#804020" },
        "obstacles": [
            { "center": [5, 5], "size": [2, 3, 4], "rotation": 30, "color": "#00000080", "shape": "rock" },
            { "center": [-5, 5], "size": [1, 1, 1], "color": "#102030" }
        ],
        "backgroundColor": "#000000",
        "camera": { "position": [0, 20, -15], "rotation": [55, 0, 0], "fieldOfView": 60 }
    })");
}

// Another exception type is not caught here and fails the test through the framework. If the
// action throws nothing, a non-fatal failure is recorded and an empty string returned, so the
// caller's own comparison still runs.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ConfigError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no ConfigError thrown";
    return {};
}

TEST(ArenaParse, ReadsEveryField) {
    const Arena arena = ArenaLoader::Parse(ValidDocument().dump(), SOURCE);

    EXPECT_EQ(arena.Name, "yard");
    EXPECT_EQ(arena.Ground.Center, glm::vec2(2.0f, -3.0f));
    EXPECT_EQ(arena.Ground.Size, glm::vec2(40.0f, 60.0f));
    // Each pair of hex digits is divided by 255: FF gives 1, 80 gives 128 / 255. With no fourth
    // pair the colour is opaque, alpha 1.
    EXPECT_EQ(arena.Ground.Color, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // A fatal check, because the lines below index the first two obstacles and must not run on a
    // shorter vector.
    ASSERT_EQ(arena.Obstacles.size(), 2u);
    EXPECT_EQ(arena.Obstacles[0].Center, glm::vec2(5.0f, 5.0f));
    EXPECT_EQ(arena.Obstacles[0].Size, glm::vec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(arena.Obstacles[0].RotationY, 30.0f);
    // A fourth pair of digits is the alpha: 80 gives 128 / 255 over black.
    EXPECT_EQ(arena.Obstacles[0].Color, (Color{0.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    // The second obstacle has no rotation field, so this is the default.
    EXPECT_EQ(arena.Obstacles[1].RotationY, 0.0f);
    EXPECT_EQ(arena.Ground.Material, Data::GroundMaterial::Sand);
    EXPECT_EQ(arena.Edge.Style, Data::EdgeStyle::Fence);
    EXPECT_EQ(arena.Edge.Height, 1.5f);
    EXPECT_EQ(arena.Edge.Color, (Color{128.0f / 255.0f, 64.0f / 255.0f, 32.0f / 255.0f, 1.0f}));
    EXPECT_EQ(arena.Obstacles[0].Shape, Data::ObstacleShape::Rock);
    EXPECT_EQ(arena.Obstacles[1].Shape, Data::ObstacleShape::Block) << "a block unless named";
    EXPECT_EQ(arena.BackgroundColor, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(arena.Camera.Position, glm::vec3(0.0f, 20.0f, -15.0f));
    EXPECT_EQ(arena.Camera.Rotation, glm::vec3(55.0f, 0.0f, 0.0f));
    EXPECT_EQ(arena.Camera.FieldOfView, 60.0f);
}

TEST(ArenaParse, ObstaclesMayBeLeftOutOrNull) {
    // An absent list and a null one both mean no obstacles. That leniency is not general: a null
    // ground is an error in the case table below.
    json leftOut = ValidDocument();
    leftOut.erase("obstacles");
    json null = ValidDocument();
    null["obstacles"] = nullptr;

    EXPECT_TRUE(ArenaLoader::Parse(leftOut.dump(), SOURCE).Obstacles.empty());
    EXPECT_TRUE(ArenaLoader::Parse(null.dump(), SOURCE).Obstacles.empty());
}

TEST(ArenaParse, MaterialAndEdgeMayBeLeftOut) {
    // Leaving out the whole edge gives style None, but an edge that is present must carry a
    // height, as the case table below shows.
    json document = ValidDocument();
    document["ground"].erase("material");
    document.erase("edge");
    const Arena arena = ArenaLoader::Parse(document.dump(), SOURCE);
    EXPECT_EQ(arena.Ground.Material, Data::GroundMaterial::Plain);
    EXPECT_EQ(arena.Edge.Style, Data::EdgeStyle::None);
}

TEST(ArenaParse, FootprintTouchingTheGroundsEdgeIsOnTheGround) {
    json document = ValidDocument();
    // The ground spans x -18 to 22; a 2 wide box at x 21 reaches exactly to its edge, give or take the
    // rounding of a quarter turn.
    document["obstacles"][1]["center"] = {21, 0};
    // Width and depth are equal, so the quarter turn lays the footprint back onto itself, x 20 to
    // 22. What differs from the unrotated box is the rounding, which the bounds check has to
    // tolerate.
    document["obstacles"][1]["size"] = {2, 1, 2};
    document["obstacles"][1]["rotation"] = 90;

    EXPECT_EQ(ArenaLoader::Parse(document.dump(), SOURCE).Obstacles[1].Center, glm::vec2(21.0f, 0.0f));
}

// One way to spoil the valid document. Break edits the document in place, Field is the full path
// the message must give, and Expected is a fragment of the text after it, not the whole text.
struct BadField {
    const char* Case;
    std::function<void(json&)> Break;
    const char* Field;
    const char* Expected;
};

// Messages have the form file, field path, expectation, as in "arenas/bad.json: name: missing
// required field". Array elements appear by index, counted from 0. Unknown fields are refused
// rather than skipped, so a misspelt optional field such as "colour" cannot quietly fall back to
// its default.
TEST(ArenaParse, BadFieldNamesFileFieldAndExpectation) {
    const BadField cases[] = {
        {"missing name", [](json& d) { d.erase("name"); }, "name", "missing required field"},
        {"name not a string", [](json& d) { d["name"] = 5; }, "name", "expected a string, got 5"},
        {"empty name", [](json& d) { d["name"] = ""; }, "name", "expected a non-empty string"},
        {"missing ground", [](json& d) { d.erase("ground"); }, "ground", "missing required field"},
        {"null ground", [](json& d) { d["ground"] = nullptr; }, "ground", "must not be null"},
        {"ground not an object", [](json& d) { d["ground"] = "big"; }, "ground", "expected an object"},
        {"negative ground size",
         [](json& d) {
             d["ground"]["size"] = {-1, 10};
         },
         "ground.size[0]", "expected a size above 0 and at most 500, got -1"},
        {"zero ground depth",
         [](json& d) {
             // Index 1 of a ground size is the depth along z. Zero is refused like a negative
             // size, since the lower bound is exclusive.
             d["ground"]["size"] = {40, 0};
         },
         "ground.size[1]", "above 0"},
        {"ground size beyond float",
         [](json& d) {
             // The largest 32-bit float is about 3.4e38. This value also breaks the limit of 500,
             // but the float range message is the one expected, so that test has to come first.
             d["ground"]["size"] = {1e39, 10};
         },
         "ground.size[0]", "within the range of a 32-bit float"},
        {"ground size too short", [](json& d) { d["ground"]["size"] = {40}; }, "ground.size",
         "expected an array of 2 numbers [x, z], got an array of 1"},
        {"ground size of strings",
         [](json& d) {
             // A string that spells a number is not converted, and the message quotes it to show
             // the difference from a plain 40.
             d["ground"]["size"] = {"40", 60};
         },
         "ground.size[0]", "expected a number, got \"40\""},
        {"ground center not an array", [](json& d) { d["ground"]["center"] = "origin"; }, "ground.center",
         "expected an array"},
        {"short hex colour", [](json& d) { d["ground"]["color"] = "#12345"; }, "ground.color", "#RRGGBB"},
        {"non-hex colour", [](json& d) { d["ground"]["color"] = "#GG0000"; }, "ground.color", "#RRGGBB"},
        {"colour as array",
         [](json& d) {
             // Colours are accepted as hex strings, so a list of components gets the same format
             // hint as a malformed string.
             d["ground"]["color"] = {1, 0, 0};
         },
         "ground.color", "#RRGGBB"},
        {"obstacles not an array", [](json& d) { d["obstacles"] = json::object(); }, "obstacles",
         "expected an array, got an object"},
        {"obstacle not an object", [](json& d) { d["obstacles"][0] = 3; }, "obstacles[0]",
         "expected an object, got 3"},
        {"obstacle without size", [](json& d) { d["obstacles"][1].erase("size"); }, "obstacles[1].size",
         "missing required field"},
        {"flat obstacle",
         [](json& d) {
             // An obstacle's size has three numbers with the height in the middle, so index 1 is y
             // here, while in the ground's size it is z.
             d["obstacles"][0]["size"] = {2, 0, 4};
         },
         "obstacles[0].size[1]", "above 0"},
        // A ground that size once took all the machine's memory to bake its navigation mesh.
        {"huge ground",
         [](json& d) {
             // Both sides are too large; the message is expected to name the first.
             d["ground"]["size"] = {1e9, 1e9};
         },
         "ground.size[0]", "expected a size above 0 and at most 500, got 1e+09"},
        {"towering obstacle",
         [](json& d) {
             d["obstacles"][0]["size"] = {2, 501, 4};
         },
         "obstacles[0].size[1]", "at most 500, got 501"},
        {"ground far away",
         [](json& d) {
             // The value is expected back written out as -20000, whereas the 1e7 of the next case
             // comes back as 1e+07.
             d["ground"]["center"] = {0, -2e4};
         },
         "ground.center[1]", "expected a coordinate from -10000 to 10000, got -20000"},
        {"camera far away",
         [](json& d) {
             d["camera"]["position"] = {1e7, 20, 0};
         },
         "camera.position[0]", "expected a coordinate from -10000 to 10000, got 1e+07"},
        {"thousands of obstacles",
         [](json& d) {
             d["obstacles"] = json::array();
             // One more than the limit, so a check that was off by one would let the list through.
             for (int i = 0; i < 257; ++i) {
                 // Each inner pair starts with a string, so nlohmann builds an object from this
                 // list. The obstacle is valid and lies on the ground, which leaves the count as
                 // the thing to complain about.
                 d["obstacles"].push_back({{"center", {0, 0}}, {"size", {1, 1, 1}}, {"color", "#102030"}});
             }
         },
         "obstacles", "expected at most 256 obstacles, got 257"},
        {"rotation not a number", [](json& d) { d["obstacles"][0]["rotation"] = "30"; },
         "obstacles[0].rotation", "expected a number"},
        {"obstacle off the ground",
         [](json& d) {
             // The ground ends at x = 22. The error names the obstacle as a whole and not its
             // center, because the footprint comes from center, size and rotation together.
             d["obstacles"][1]["center"] = {100, 0};
         },
         "obstacles[1]", "expected the footprint to lie on the ground"},
        // Fits unrotated against the edge at x = 22, sticks out once turned.
        {"rotated obstacle over the edge",
         [](json& d) {
             // Half the diagonal of a 2 by 2 box is about 1.41, so at 45 degrees a corner reaches
             // x 22.41, past the edge at 22.
             d["obstacles"][1]["center"] = {21, 0};
             d["obstacles"][1]["size"] = {2, 1, 2};
             d["obstacles"][1]["rotation"] = 45;
         },
         "obstacles[1]", "is outside"},
        {"misspelt obstacle field", [](json& d) { d["obstacles"][0]["colour"] = "#FFFFFF"; },
         "obstacles[0].colour", "unknown field"},
        {"misspelt top-level field", [](json& d) { d["backgroundColour"] = "#FFFFFF"; }, "backgroundColour",
         "unknown field"},
        {"missing background", [](json& d) { d.erase("backgroundColor"); }, "backgroundColor",
         "missing required field"},
        {"camera position too short",
         [](json& d) {
             d["camera"]["position"] = {0, 1};
         },
         "camera.position", "expected an array of 3 numbers [x, y, z]"},
        {"zero field of view", [](json& d) { d["camera"]["fieldOfView"] = 0; }, "camera.fieldOfView",
         "expected degrees above 0 and below 180, got 0"},
        {"straight field of view", [](json& d) { d["camera"]["fieldOfView"] = 180; }, "camera.fieldOfView",
         "expected degrees above 0 and below 180, got 180"},
        {"misspelt camera field", [](json& d) { d["camera"]["fov"] = 60; }, "camera.fov", "unknown field"},
        {"unknown material", [](json& d) { d["ground"]["material"] = "lava"; }, "ground.material",
         "expected one of plain, grass, sand, stone, dirt, snow, metal, got \"lava\""},
        {"unknown edge", [](json& d) { d["edge"]["style"] = "moat"; }, "edge.style", "expected one of none"},
        {"edge without height", [](json& d) { d["edge"].erase("height"); }, "edge.height", "missing required field"},
        {"flat edge", [](json& d) { d["edge"]["height"] = 0; }, "edge.height", "expected a height above 0"},
        {"unknown shape", [](json& d) { d["obstacles"][1]["shape"] = "tree"; }, "obstacles[1].shape",
         "expected one of block, crate, rock, pillar"},
    };
    for (const BadField& bad : cases) {
        SCOPED_TRACE(bad.Case);
        // Built inside the loop so that one case's damage does not carry over into the next.
        json document = ValidDocument();
        bad.Break(document);

        const std::string message = ErrorOf([&] { ArenaLoader::Parse(document.dump(), SOURCE); });

        // The colon after the path pins its end: a case that expects "ground.size" does not accept
        // a message about "ground.size[0]".
        EXPECT_THAT(message, ::testing::StartsWith(std::string(SOURCE) + ": " + bad.Field + ": "));
        EXPECT_THAT(message, HasSubstr(bad.Expected));
        // Parser and field errors alike must fit on one line.
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

TEST(ArenaParse, TopLevelMustBeAnObject) {
    // The fault is the document itself, so no field path stands between the file name and the
    // expectation.
    EXPECT_EQ(ErrorOf([] { ArenaLoader::Parse("[1, 2]", SOURCE); }),
              "arenas/bad.json: expected an object, got an array");
}

TEST(ArenaParse, InvalidJsonReportsParserPosition) {
    // The comma after the last member makes the parser expect another key, and it meets the
    // closing brace instead, at the start of the third line.
    const std::string message = ErrorOf([] { ArenaLoader::Parse("{\n  \"name\": \"yard\",\n}", SOURCE); });

    EXPECT_THAT(message, ::testing::StartsWith("arenas/bad.json: not valid JSON at byte "));
    EXPECT_THAT(message, HasSubstr("line 3, column 1"));
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

// Gives each test a folder of its own on disk, made before the test body and removed with its
// contents afterwards, even when an assertion failed.
class ArenaLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        _directory = std::filesystem::temp_directory_path() /
                     ("arena_load_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_directory);
    }

    void TearDown() override { std::filesystem::remove_all(_directory); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = _directory / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test loads it.
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path _directory;
};

TEST_F(ArenaLoad, ReadsTheFile) {
    const std::filesystem::path file = Write("yard.json", ValidDocument().dump());

    EXPECT_EQ(ArenaLoader::Load(file).Name, "yard");
}

TEST_F(ArenaLoad, ErrorsNameTheFileLoaded) {
    json document = ValidDocument();
    // Index 1 is the bad side; the valid 40 before it shows that the index in the message follows
    // the element at fault.
    document["ground"]["size"] = {40, -60};
    const std::filesystem::path file = Write("yard.json", document.dump());

    EXPECT_THAT(ErrorOf([&] { ArenaLoader::Load(file); }),
                ::testing::StartsWith(file.string() + ": ground.size[1]: "));
}

TEST_F(ArenaLoad, FileProblemsNameTheFile) {
    // Written nowhere, so opening it must fail.
    const std::filesystem::path missing = _directory / "missing.json";
    EXPECT_EQ(ErrorOf([&] { ArenaLoader::Load(missing); }), missing.string() + ": cannot be opened");
    EXPECT_EQ(ErrorOf([&] { ArenaLoader::Load(_directory); }),
              _directory.string() + ": expected a file, found a folder");
    // An empty file gets no special message; it reaches the parser and is reported as invalid
    // JSON.
    const std::filesystem::path empty = Write("empty.json", "");
    EXPECT_THAT(ErrorOf([&] { ArenaLoader::Load(empty); }),
                ::testing::StartsWith(empty.string() + ": not valid JSON at byte "));
    // One byte over the limit is the smallest file that must be refused. Spaces alone are not
    // valid JSON either, so getting the size message shows that the size is tested before the text
    // is parsed. The expected message spells the numbers out, so changing MAX_BYTES means changing
    // it too.
    const std::filesystem::path huge =
        Write("huge.json", std::string(Data::ConfigDocument::MAX_BYTES + 1, ' '));
    EXPECT_EQ(ErrorOf([&] { ArenaLoader::Load(huge); }),
              huge.string() + ": 4194305 bytes is more than a configuration file may hold (4194304)");
}

TEST(ArenaObstacle, FootprintTurnsWithRotation) {
    Data::ArenaObstacle obstacle;
    obstacle.Center = {10.0f, 20.0f};
    // Before turning, the box reaches 2 from its center along x and 1 along z; the middle number
    // is the height and has no part in the footprint.
    obstacle.Size = {4.0f, 1.0f, 2.0f};
    obstacle.RotationY = 90.0f;

    // A quarter turn lays the long side along z.
    for (const glm::vec2 corner : obstacle.Footprint()) {
        // The footprint's y holds the world's z. Corners are expected at x 9 or 11 and z 18 or 22,
        // and the absolute distance makes the check independent of their order and of the
        // direction of the turn.
        EXPECT_NEAR(std::abs(corner.x - 10.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(std::abs(corner.y - 20.0f), 2.0f, 1e-5f);
    }
}

} // namespace
