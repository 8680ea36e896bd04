#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "container/Scope.h"
#include "data/ApplicationConfig.h"
#include "engine/app/Application.h"
#include "engine/storage/Storage.h"
#include "meta/Currencies.h"
#include "persistence/SaveFileNames.h"
#include "persistence/SaveFormat.h"
#include "scenes/GameSession.h"
#include "services/audio/AudioService.h"
#include "services/vibration/VibratorService.h"
#include "support/LevelFixture.h"

// The golden save: a scripted stretch of level 1 (ten seconds of the fight, music and vibration switched
// off, a reward and a spend on the wallet), then the game goes to the background. The files it writes
// must decode to the committed documents, entry order and "$type" texts included, with the wall-clock
// stamps masked. A change of what the game saves shows up here and is accepted on purpose: copy the
// documents the failure prints into golden/saves.json.
namespace {

using Tests::Support::LevelFixture;

constexpr int SCRIPTED_FRAMES = 600;
constexpr const char* MASKED = "<wall clock>";

std::filesystem::path GoldenFile() {
    return std::filesystem::path(__FILE__).parent_path() / "saves.json";
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The stamps of the write and of the launch change with every run.
nlohmann::ordered_json Masked(nlohmann::ordered_json document) {
    document["Time"] = MASKED;
    auto& data = document.at("Data");
    if (data.contains("Services.Analytics.AnalyticsService")) {
        data["Services.Analytics.AnalyticsService"]["RegistrationTime"] = MASKED;
    }
    return document;
}

nlohmann::ordered_json DecodedSave(std::string_view name, const std::string& password) {
    const std::string text = ReadText(engine::Storage::PersistentDataPath() / name);
    return Masked(nlohmann::ordered_json::parse(Persistence::SaveFormat::Decode(text, password)));
}

TEST(GoldenSave, TheFilesOfAScriptedRunDecodeToTheCommittedDocuments) {
    LevelFixture level;
    level.StepFrames(SCRIPTED_FRAMES);
    level.ApplicationScope().Resolve<Services::AudioService>().SetMusicActive(false);
    level.LevelScope().Resolve<Services::Core::VibratorService>().SetVibratorActive(false);
    auto& wallet = level.ApplicationScope().Resolve<Data::Currencies>();
    wallet.Add(Data::CurrencyType::Soft, 250);
    ASSERT_TRUE(wallet.TryToSpend(Data::CurrencyType::Energy, 10));

    level.Session().App().SetPaused(true);

    const auto& passwords = level.Session().Application().SavePasswords;
    const nlohmann::ordered_json actual = {
        {"project", DecodedSave(Persistence::PROJECT_SAVE_NAME, passwords.Project)},
        {"core", DecodedSave(Persistence::CORE_SAVE_NAME, passwords.Core)}};
    const nlohmann::ordered_json golden = nlohmann::ordered_json::parse(ReadText(GoldenFile()));
    EXPECT_EQ(actual, golden) << "the files decode to\n" << actual.dump(2);
}

} // namespace
