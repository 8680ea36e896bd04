/*
 * Renders the squad off screen at phone size, saves the picture and reads its pixels back to prove
 * that nothing important is hidden. The fixture sets up the renderer, the first arena's scenery
 * and its camera; the test then places the units, runs some frames and takes the screenshot. The
 * file is reduced to a set of distinct colours, which answers whether a colour shows anywhere, not
 * where or how often. Body colours are matched loosely because of the lighting, grade trims
 * exactly.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

#include "core/world/UnitViews.h"
#include "data/ArenaLoader.h"
#include "engine/app/EngineState.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visual.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "scenes/ArenaScene.h"
#include "scenes/CompanionGradeStyle.h"
#include "scenes/ProgressionTemplates.h"
#include "scenes/UnitTemplates.h"
#include "support/LevelFixture.h"

namespace {

using Scenes::UnitTemplates;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* TYPES[] = {"Knife", "MachineGun", "Rpg", "Famas", "LaserStrike", "Sniper"};

// Packs a colour as 0xRRGGBB, the same layout the pixels have once masked, so the two can be
// compared as numbers. Red 255, green 128, blue 0 gives 0xFF8000.
uint32_t Rgb(engine::Color color) {
    const SDL_Color c = color.ToSDL();
    return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

// Returns an empty set if the picture cannot be loaded, which makes the colour checks fail instead
// of crashing.
std::set<uint32_t> ColorsOf(const std::filesystem::path& file) {
    std::set<uint32_t> colors;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        return colors;
    }
    // A PNG may load in various pixel formats. Converting to one known 32-bit layout lets the loop
    // read each pixel as a single integer.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may include padding at the end of a row, so the row's address
        // is worked out on a byte pointer before it is cast to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // The top byte is unused in this format and may hold anything, so it is masked off to
            // keep equal colours equal.
            colors.insert(row[x] & 0xFFFFFFu);
        }
    }
    SDL_FreeSurface(surface);
    return colors;
}

// Whether the picture holds the colour lit and shaded: some pixel of the same hue between 60 % and
// 110 % of its brightness. Bodies are drawn lit from one side, so their own colour may not show as is.
bool ShowsShadesOf(const std::set<uint32_t>& colors, engine::Color body) {
    const glm::vec3 want{body.r, body.g, body.b};
    for (const uint32_t rgb : colors) {
        const glm::vec3 seen{static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
                             static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f, static_cast<float>(rgb & 0xFFu) / 255.0f};
        // The length of the colour vector stands for brightness and its direction for hue. For a
        // body of (0.5, 0, 0) a pixel of (0.4, 0, 0) has a share of 0.8 and the same direction, so
        // it matches.
        const float share = glm::length(seen) / glm::length(want);
        // The order matters: a black pixel has a share of 0 and drops out before it is normalized,
        // which would divide by zero. A dot product above 0.999 allows an angle of about 2.6
        // degrees.
        if (share > 0.6f && share < 1.1f && glm::dot(glm::normalize(seen), glm::normalize(want)) > 0.999f) {
            return true;
        }
    }
    return false;
}

// The squad as a phone shows it in the first arena: every companion type in a row, grades 1 to 6 from
// left to right, the player, experience orbs and a companion's appear effect at the bottom. Set
// GAME_PICTURE_DIR to keep the picture.
class SquadPicture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Picture", [](engine::Scene&) {});
        _scene = &engine::SceneManager::LoadScene("Picture");
        // The renderer must be running before the scenery is handed to it. A fatal failure here
        // ends SetUp and the test body is skipped.
        ASSERT_TRUE(engine::Renderer::Init({engine::RendererBackend::Offscreen, WIDTH, HEIGHT, "squad"}));
        const Data::Arena arena =
            Data::ArenaLoader::Load(Tests::Support::LevelFixture::AssetsDir() / "arenas" / "Level1.json");
        engine::Scenery scenery = Scenes::SceneryOf(arena);
        // Keeps the ground but drops the scenery's boxes, so none of them can cover a unit in the
        // picture.
        scenery.Boxes.clear();
        engine::Renderer::SetScenery(scenery);
        engine::GameObject& camera = _scene->CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPositionAndRotation(
            arena.Camera.Position,
            engine::Euler(arena.Camera.Rotation.x, arena.Camera.Rotation.y, arena.Camera.Rotation.z));
        camera.AddComponent<engine::Camera>(arena.Camera.FieldOfView);
    }
    // Removes the temporary folder only. A picture kept through the environment variable lies
    // elsewhere and survives, and removing a folder that was never created does no harm.
    void TearDown() override {
        engine::Renderer::Reset();
        std::filesystem::remove_all(_folder);
    }

    engine::GameObject& Place(std::string_view name, const glm::vec3& position) {
        const engine::GameObject* original = _templates.Find(name);
        EXPECT_NE(original, nullptr) << name;
        // Turned towards the camera and to the right, so the weapons show side on.
        return engine::Instantiate(*original, position, engine::LookRotation({0.8f, 0.0f, -0.6f}));
    }

    // Time first, then behaviours, then particles, so both see the current frame's time. Nothing
    // is drawn here; the test renders once at the end.
    static void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Time::Advance(FRAME);
            engine::SceneManager::UpdateBehaviours();
            engine::ParticleEffect::UpdateAll();
        }
    }

    std::filesystem::path PictureFile() const {
        const char* kept = std::getenv("GAME_PICTURE_DIR");
        // A variable that is set but empty counts as unset; otherwise the path would be relative
        // to the working directory.
        const std::filesystem::path folder = kept != nullptr && *kept != '\0' ? kept : _folder;
        std::filesystem::create_directories(folder);
        return folder / "companions.png";
    }

    UnitTemplates _templates;
    engine::Scene* _scene = nullptr;
    // The process id keeps test runs going on at the same time from deleting each other's picture.
    std::filesystem::path _folder =
        std::filesystem::temp_directory_path() / ("squad-picture-" + std::to_string(::getpid()));
};

TEST_F(SquadPicture, EveryTypeAndEveryGradeTrimShowsAtPhoneSize) {
    constexpr float COLUMN = 2.1f;
    constexpr float ROW = 2.0f;
    std::vector<engine::Color> bodies;
    // Grades run from x = -5.25 to 5.25 and types from z = 6 down to z = -4, which leaves the
    // strip around z = -7 for the player, orbs and effect.
    for (size_t type = 0; type < std::size(TYPES); ++type) {
        for (int grade = 1; grade <= 6; ++grade) {
            engine::GameObject& unit = Place(
                std::string(UnitTemplates::COMPANION_UNIT_PREFIX) + TYPES[type],
                {COLUMN * (static_cast<float>(grade) - 3.5f), 0.0f, 6.0f - ROW * static_cast<float>(type)});
            unit.RequireComponent<ECS::Components::CompanionView>().GradeLook->ShowGrade(grade);
            // One body colour per type is enough. Types are visited in order, so the index in this
            // list matches the index in TYPES, which the failure message relies on.
            if (grade == 1) {
                bodies.push_back(unit.GetComponentInChildren<engine::Visual>()->GetColor());
            }
        }
    }
    Place(UnitTemplates::PLAYER_UNIT, {-3.5f, 0.0f, -7.0f});
    for (const float x : {-0.8f, 0.0f, 0.7f}) {
        Place(Scenes::EXPERIENCE_ORB_TEMPLATE, {x, 0.0f, -7.5f + x * 0.4f});
    }
    engine::GameObject& appear = Place(Scenes::GRADE1_APPEAR_FX_TEMPLATE, {3.5f, 0.05f, -7.0f});
    Place(std::string(UnitTemplates::COMPANION_UNIT_PREFIX) + "Knife", {3.5f, 0.0f, -7.0f});
    // The effect is played after these frames, not before, so that it is still young when the
    // picture is taken.
    StepFrames(20);
    appear.RequireComponent<engine::ParticleEffect>().Play(true);
    // Nine frames are 0.15 s, which catches the appear effect in the middle of its burst.
    StepFrames(9);

    engine::Renderer::RenderFrame();
    const std::filesystem::path file = PictureFile();
    // Fatal, because without a file the colour checks would report every body and trim as hidden
    // and bury the real cause.
    ASSERT_TRUE(engine::Renderer::SaveScreenshot(file));

    const std::set<uint32_t> colors = ColorsOf(file);
    for (size_t type = 0; type < bodies.size(); ++type) {
        EXPECT_TRUE(ShowsShadesOf(colors, bodies[type])) << TYPES[type] << " is hidden";
    }
    // Trims have to appear in their exact colour, so a trim drawn with shading would fail here
    // even when visible.
    for (const engine::Color& trim : Scenes::CompanionGradeStyle::GradeColors()) {
        EXPECT_TRUE(colors.contains(Rgb(trim))) << "a grade's trim is hidden";
    }
}

} // namespace
