/*
 * Drives a headless game session until the container scopes that own the savables exist, then
 * damages their save documents one member at a time. The fixture starts the session and gathers
 * pointers to live savables. A shared helper writes them to JSON, applies a changed copy through
 * SaveDocument, checks the captured log, and writes them again to compare leaf by leaf. The
 * savables keep their state between rounds, so each round first applies the unchanged document.
 * The level file is tested at first start; the other two only after switching to the menu.
 */
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "container/Scope.h"
#include "core/world/LevelRuntimeModel.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/TempFolder.h"
#include "meta/Currencies.h"
#include "meta/EnergyService.h"
#include "meta/LevelsService.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "meta/TalentsService.h"
#include "persistence/SaveDocument.h"
#include "persistence/SaveFileNames.h"
#include "scenes/GameSession.h"
#include "services/analytics/AnalyticsService.h"
#include "services/audio/AudioService.h"
#include "services/vibration/VibratorService.h"
#include "support/HeadlessSession.h"
#include "ui/meta/MetaTutorialService.h"

// New members are optional; a bad member costs only itself. Every member the game reads from each of
// its three files is in turn removed, given a value of another type and given one far beyond its range,
// and the real savables read the document: one log line names the file, the entry and the member, and
// every other member comes back as it was.
namespace {

using Json = nlohmann::ordered_json;

constexpr float FRAME = 1.0f / 60.0f;
// At 1/60 s per frame this is 2.5 simulated seconds, run after the start and again after the menu
// is requested. The scopes the tests resolve from must exist by the end of it.
constexpr int LOAD_FRAMES = 150;

// The numeric value appears in the failure trace: 0 for Remove, 1 for Retype, 2 for Overflow.
enum class Change { Remove, Retype, Overflow };

struct Member {
    const char* Entry;
    // Dotted path inside the entry: "Currencies.Soft".
    const char* Path;
    // Flags have no range to go beyond.
    bool HasRange;
};

// Cuts at each dot: "Currencies.Soft" finds the dot at 10, pushes "Currencies", restarts at 11 and
// pushes "Soft" after the loop. A path without a dot gives one part, so the result is never empty
// and callers may use back().
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

// Takes the document by value, so the caller's original stays intact for the next change. The
// entry name is used whole as one key, although it contains dots; only the member path is split.
Json Changed(Json document, const Member& member, Change change) {
    Json* parent = &document["Data"][member.Entry];
    const std::vector<std::string> parts = Split(member.Path);
    // Stops one part early, because erasing or replacing a member needs its parent object. For
    // "TalentUpgrades.Damage.Level" the parent ends up at "Damage" and "Level" is left for the
    // switch.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        parent = &(*parent)[parts[i]];
    }
    switch (change) {
    case Change::Remove:
        parent->erase(parts.back());
        break;
    // A string is a wrong type only for members that are not strings themselves, so a listed
    // member must be a flag, a number or an object.
    case Change::Retype:
        (*parent)[parts.back()] = "text";
        break;
    // Still a valid JSON number, but far outside what any integer type or a float can hold, so it
    // tests the range and not the type.
    case Change::Overflow:
        (*parent)[parts.back()] = 1e300;
        break;
    }
    return document;
}

// Every leaf of the document but `skipped` (a dotted path below "Data"), with its value.
void Leaves(const Json& value, const std::string& path, const std::string& skipped, std::vector<std::string>& out) {
    // Returning here drops the whole subtree, so skipping an object such as "Levels" also leaves
    // out all the members inside it.
    if (path == skipped) {
        return;
    }
    // An empty object falls through and is recorded as a leaf, so an object that lost its contents
    // still shows up as a difference. Arrays are recorded whole as well.
    if (value.is_object() && !value.empty()) {
        for (const auto& [key, inner] : value.items()) {
            Leaves(inner, path.empty() ? key : path + "." + key, skipped, out);
        }
        return;
    }
    out.push_back(path + "=" + value.dump());
}

class SavedMembers : public ::testing::Test {
protected:
    void SetUp() override {
        _session = std::make_unique<Scenes::GameSession>(Tests::Support::HeadlessSessionSettings(_folder.Path()));
        Frames(LOAD_FRAMES);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _session->App().RunFrame(FRAME);
        }
    }
    // The pointers are borrowed from the scope and are valid only while the session keeps it.
    std::vector<Persistence::ISavable*> ProjectSavables() const {
        const container::Scope& scope = _session->ApplicationScope();
        return {&scope.Resolve<Services::AudioService>(), &scope.Resolve<Services::Analytics::AnalyticsService>(),
                &scope.Resolve<Services::Meta::SceneLoadService>(), &scope.Resolve<Data::Currencies>(),
                &scope.Resolve<Models::TalentsModel>()};
    }
    // Dereferences the menu scope unchecked, so call it only once the menu has loaded.
    std::vector<Persistence::ISavable*> MetaSavables() const {
        const container::Scope& scope = *_session->MenuScope();
        return {&scope.Resolve<Services::Meta::LevelsService>(), &scope.Resolve<Services::Meta::EnergyService>(),
                &scope.Resolve<Services::Meta::TalentsService>(),
                &scope.Resolve<Tutorial::Meta::MetaTutorialService>()};
    }

    // Each member of `members` changed each way, read by `savables` as the file `file`.
    // `onlyMember`: the file holds nothing else, so losing it leaves nothing read.
    static void ExpectEachBadMemberCostsOnlyItself(const std::vector<Persistence::ISavable*>& savables,
                                                   std::string_view file, const std::vector<Member>& members,
                                                   bool onlyMember = false) {
        // The baseline comes from the savables' current state, so every listed member must be
        // among what they write; erasing an absent one would change nothing.
        const Json original = Json::parse(Persistence::SaveDocument::Write(savables, 0));
        for (const Member& member : members) {
            for (const Change change : {Change::Remove, Change::Retype, Change::Overflow}) {
                if (change == Change::Overflow && !member.HasRange) {
                    continue;
                }
                SCOPED_TRACE(std::string(member.Entry) + " " + member.Path + " change " +
                             std::to_string(static_cast<int>(change)));
                engine::LogCapture log;
                // Undoes the previous round's damage; otherwise a value lost there would be blamed
                // on this member.
                ASSERT_TRUE(Persistence::SaveDocument::Apply(original, savables, file));
                const bool applied =
                    Persistence::SaveDocument::Apply(Changed(original, member, change), savables, file);
                // With its single member removed or retyped, the file yields nothing and Apply
                // reports failure. There are no other members to compare, so the round ends here.
                if (onlyMember && change != Change::Overflow) {
                    EXPECT_FALSE(applied) << "a file of which nothing could be read counts as damaged";
                    EXPECT_TRUE(log.ContainsError("nothing in it could be read"));
                    continue;
                }
                EXPECT_TRUE(applied);
                EXPECT_TRUE(log.ContainsError(std::string(file) + ": entry \"" + member.Entry + "\", member \"" +
                                              member.Path + "\""));
                const Json after = Json::parse(Persistence::SaveDocument::Write(savables, 0));
                // The entry name follows "Data.", so "Currencies.Soft" of entry "Data.Currencies"
                // becomes "Data.Data.Currencies.Currencies.Soft". The damaged member is left out
                // on both sides, so the value it falls back to is not checked.
                const std::string skipped = std::string("Data.") + member.Entry + "." + member.Path;
                std::vector<std::string> kept;
                std::vector<std::string> expected;
                Leaves(after, "", skipped, kept);
                Leaves(original, "", skipped, expected);
                EXPECT_EQ(kept, expected) << "the other members come back as they were";
            }
        }
        // Leaves the savables as they were before the call, since the last round ended with a
        // damaged document applied.
        Persistence::SaveDocument::Apply(original, savables, file);
    }

    // Declared before the session so that it is destroyed after it; the session's settings are
    // built from this folder's path.
    engine::testing::TempFolder _folder;
    std::unique_ptr<Scenes::GameSession> _session;
};

TEST_F(SavedMembers, EveryMemberOfTheLevelsFileCostsOnlyItself) {
    ASSERT_NE(_session->LevelScope(), nullptr) << "the first start plays level 1";
    auto& vibrator = _session->LevelScope()->Resolve<Services::Core::VibratorService>();
    ExpectEachBadMemberCostsOnlyItself({&vibrator}, Persistence::CORE_SAVE_NAME,
                                       {{"Services.Core.VibratorService", "VibratorActive", false}}, true);
}

TEST_F(SavedMembers, EveryMemberOfTheApplicationAndMenuFilesCostsOnlyItself) {
    _session->ApplicationScope().Resolve<Models::LevelRuntimeModel>().SetIsLevelFinished(true);
    // Only requests the menu; the frames that follow carry the load through, and the menu scope is
    // checked after them.
    _session->ApplicationScope().Resolve<Services::Meta::SceneLoadService>().LoadMeta();
    Frames(LOAD_FRAMES);
    ASSERT_NE(_session->MenuScope(), nullptr);

    // Objects such as "Currencies" are marked as having no range, because a number in their place
    // would only be another wrong type. They are listed beside their own members, so losing the
    // whole object and losing one value inside it are both covered.
    ExpectEachBadMemberCostsOnlyItself(ProjectSavables(), Persistence::PROJECT_SAVE_NAME,
                                       {
                                           {"Services.AudioService", "SoundActive", false},
                                           {"Services.AudioService", "MusicActive", false},
                                           {"Services.Analytics.AnalyticsService", "RegistrationTime", true},
                                           {"Services.Meta.SceneLoadService", "IsFirstStart", false},
                                           {"Data.Currencies", "Currencies", false},
                                           {"Data.Currencies", "Currencies.Soft", true},
                                           {"Data.Currencies", "Currencies.Hard", true},
                                           {"Data.Currencies", "Currencies.Energy", true},
                                           {"Models.TalentsModel", "Levels", false},
                                           {"Models.TalentsModel", "Levels.MaxHealth", true},
                                           {"Models.TalentsModel", "Levels.Duration", true},
                                       });
    ExpectEachBadMemberCostsOnlyItself(MetaSavables(), Persistence::META_SAVE_NAME,
                                       {
                                           {"Services.Meta.LevelsService", "FinishedLevelsCount", true},
                                           {"Services.Meta.EnergyService", "LastEnergyAddTime", true},
                                           {"Services.Meta.TalentsService", "TalentUpgrades", false},
                                           {"Services.Meta.TalentsService", "TalentUpgrades.Damage", false},
                                           {"Services.Meta.TalentsService", "TalentUpgrades.Damage.Level", true},
                                           {"Tutorial.Meta.MetaTutorialService", "TalentsTutorialFinished", false},
                                       });
}

} // namespace
