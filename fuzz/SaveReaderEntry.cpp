/*
 * Takes one fuzz input through loading, applying to three fake records and writing those records
 * again. An odd first byte has the rest encoded first, so that loading gets past the outer format.
 * SaveFormatError from loading is the one refusal accepted here; an exception from applying or
 * writing leaves the function.
 */
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzEntries.h"
#include "engine/core/Log.h"
#include "persistence/FakeSavable.h"
#include "persistence/SaveDocument.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveFormatError.h"
#include "persistence/SaveSlot.h"

namespace Fuzz {

void ReadSaveInput(const uint8_t* data, size_t size) {
    // The first byte selects the mode, so an empty input has nothing to run.
    if (size == 0) {
        return;
    }
    constexpr std::string_view PASSWORD = "bristle.nomvady";
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text(input);
    if ((data[0] & 1u) != 0) {
        text = Persistence::SaveFormat::Encode(input, PASSWORD);
        // A changed round trip is a defect and not a refused input, so it aborts, which the fuzzer
        // sees as a crash.
        if (Persistence::SaveFormat::Decode(text, PASSWORD) != input) {
            std::abort();
        }
    }

    using Json = nlohmann::ordered_json;
    using Savable = Persistence::testing::FakeSavable<Persistence::IProjectSavable>;
    Savable audio("Services.AudioService", Json{{"SoundActive", true}, {"MusicActive", true}});
    Savable analytics("Services.Analytics.AnalyticsService", Json{{"RegistrationTime", 0}});
    Savable currencies("Data.Currencies", Json{{"Currencies", Json{{"Soft", 100u}, {"Hard", 0u}}}});
    const std::vector<Persistence::ISavable*> savables{&audio, &analytics, &currencies};

    engine::LogCapture quiet;
    Json document;
    try {
        document = Persistence::SaveSlot::Load(text, PASSWORD);
    } catch (const Persistence::SaveFormatError&) {
        return;
    }
    Persistence::SaveDocument::Apply(document, savables, "fuzz");
    // What was applied must save again.
    Persistence::SaveDocument::Write(savables, 0);
}

} // namespace Fuzz
