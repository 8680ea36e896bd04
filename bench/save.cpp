/*
 * Measures what it costs the three save services to write a save file and to read it back.
 * SaveBench makes a temporary folder, builds the services over one set of fake records and points
 * the storage at that folder; Pick then selects the service under test by its type. Both
 * benchmarks save once before the timed loop, so each timed step finds a file on disk. The storage
 * is started and stopped through static calls, so two SaveBench objects must not be alive
 * together.
 */
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "data/StatType.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "persistence/CoreSaveService.h"
#include "persistence/FakeSavable.h"
#include "persistence/MetaSaveService.h"
#include "persistence/ProjectSaveService.h"

namespace {

using Json = nlohmann::ordered_json;
template <class Marker> using Fake = Persistence::testing::FakeSavable<Marker>;

// The game's records at their fullest: every talent bought, the largest amounts, real-sized time stamps.
struct FullRecords {
    Fake<Persistence::IProjectSavable> audio{"Services.AudioService",
                                             Json{{"SoundActive", true}, {"MusicActive", false}}};
    Fake<Persistence::IProjectSavable> analytics{"Services.Analytics.AnalyticsService",
                                                 Json{{"RegistrationTime", 638400000000000000}}};
    Fake<Persistence::IProjectSavable> firstStart{"Services.Meta.SceneLoadService",
                                                  Json{{"IsFirstStart", false}}};
    // Soft and Hard hold the largest unsigned 64-bit number, which takes 20 digits in the text.
    // The `u` suffix makes the literals unsigned, since the value does not fit a signed 64-bit
    // type.
    Fake<Persistence::IProjectSavable> currencies{
        "Data.Currencies",
        Json{{"Currencies",
              Json{{"Soft", 18446744073709551615u}, {"Hard", 18446744073709551615u}, {"Energy", 50u}}}}};
    Fake<Persistence::IMetaSavable> levels{"Services.Meta.LevelsService",
                                           Json{{"FinishedLevelsCount", 2147483647}}};
    Fake<Persistence::IMetaSavable> energy{"Services.Meta.EnergyService",
                                           Json{{"LastEnergyAddTime", 638400000000000000}}};
    Fake<Persistence::IMetaSavable> talents{"Services.Meta.TalentsService",
                                            Json{{"TalentUpgrades", TalentUpgrades()}}};
    Fake<Persistence::IMetaSavable> tutorial{"Tutorial.Meta.MetaTutorialService",
                                             Json{{"TalentsTutorialFinished", true}}};
    Fake<Persistence::ICoreSavable> vibrator{"Services.Core.VibratorService", Json{{"VibratorActive", true}}};

    // Static because it runs from a member initializer, while the record set is still being built,
    // and needs none of its fields.
    static Json TalentUpgrades() {
        Json upgrades = Json::object();
        // Counts on the stat types being numbered from 0 without gaps. Each name becomes a key, so
        // two types with the same name would share one entry.
        for (int32_t type = 0; type < Data::STAT_TYPES_COUNT; ++type) {
            // The JSON library stores a float as a double, so 0.123456789f is written with more
            // digits than the literal shows.
            upgrades[Data::ToString(static_cast<Data::StatType>(type))] = Json{{"Level", 1000000},
                                                                               {"BaseValue", 0.123456789f},
                                                                               {"ValuePerLevel", 1.5e-3f},
                                                                               {"ModifyType", 2}};
        }
        return upgrades;
    }
};

// A folder of its own for the files, the storage set up on it, and the records.
class SaveBench {
public:
    // The process id keeps the folders of two runs at the same time apart. The services are
    // constructed before the body calls Storage::Init, so their constructors must not need the
    // storage.
    SaveBench()
        : _folder(std::filesystem::temp_directory_path() / ("bench-save-" + std::to_string(::getpid()))),
          project({&records.audio, &records.analytics, &records.firstStart, &records.currencies},
                  "bristle.nomvady"),
          meta({&records.levels, &records.energy, &records.talents, &records.tutorial}, "lupa.wintrom"),
          core({&records.vibrator}, "mild.pantoux") {
        engine::Storage::Init("", "", _folder);
    }
    // The storage is stopped while its folder still exists. The services and records are destroyed
    // after this body, when the storage is already down.
    ~SaveBench() {
        engine::Storage::Shutdown();
        std::filesystem::remove_all(_folder);
    }

    // Throws if the file does not exist, so the service must have saved first.
    size_t FileSize(const std::string& name) const { return std::filesystem::file_size(_folder / name); }

private:
    std::filesystem::path _folder;

public:
    // The services are built from pointers into these records, so the records must stay declared
    // above them: members are made in this order and destroyed in reverse.
    FullRecords records;
    Persistence::ProjectSaveService project;
    Persistence::MetaSaveService meta;
    Persistence::CoreSaveService core;
};

// The branches have different types, so `if constexpr` is needed: the ones not taken are discarded
// and never have to convert to Service.
template <class Service> Service& Pick(SaveBench& bench) {
    if constexpr (std::is_same_v<Service, Persistence::ProjectSaveService>) {
        return bench.project;
    } else if constexpr (std::is_same_v<Service, Persistence::MetaSaveService>) {
        return bench.meta;
    } else {
        return bench.core;
    }
}

// SaveGame: the document, the cipher, the backup of the previous file, the atomic replace with its fsyncs
// and the preference store's flush.
template <class Service> void BM_SaveGame(benchmark::State& state) {
    SaveBench bench;
    Service& service = Pick<Service>(bench);
    // Without this save the first timed one would have no previous file to back up and replace.
    service.SaveGame();
    for (auto _ : state) {
        service.SaveGame();
    }
    state.counters["file_bytes"] = static_cast<double>(bench.FileSize(service.SaveName()));
}
BENCHMARK(BM_SaveGame<Persistence::ProjectSaveService>)
    ->Name("BM_SaveGame/project")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGame<Persistence::MetaSaveService>)->Name("BM_SaveGame/meta")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGame<Persistence::CoreSaveService>)->Name("BM_SaveGame/core")->Unit(benchmark::kMillisecond);

// Initialize at a scope's start: read, decode, parse and hand every record to its owner.
template <class Service> void BM_ReadAtStart(benchmark::State& state) {
    SaveBench bench;
    Service& service = Pick<Service>(bench);
    service.SaveGame();
    // Created after the save, so that the lines checked below come from reading.
    engine::LogCapture quiet;
    for (auto _ : state) {
        service.Initialize();
    }
    // Reading back a file the service has just written should log nothing; a line here means the
    // timing covers a failed read, so the run is reported as an error with the first line as its
    // text.
    if (!quiet.Lines().empty()) {
        state.SkipWithError(quiet.Lines().front().text.c_str());
    }
}
BENCHMARK(BM_ReadAtStart<Persistence::ProjectSaveService>)
    ->Name("BM_ReadAtStart/project")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAtStart<Persistence::MetaSaveService>)
    ->Name("BM_ReadAtStart/meta")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAtStart<Persistence::CoreSaveService>)
    ->Name("BM_ReadAtStart/core")
    ->Unit(benchmark::kMicrosecond);

} // namespace
