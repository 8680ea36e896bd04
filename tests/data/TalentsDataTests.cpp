/*
 * Covers the talents table from the JSON text to its effect on the player's stats. The loader
 * tests start from a generated valid table, change it and parse it again, expecting either the
 * exact fields or an error that names the place and the problem. A separate test feeds hand-made
 * items to the check that the weights add up to 1000. The last test loads the talents.json from
 * the assets folder and applies each talent to the player's base values, so a change to that file
 * can fail here with no change in code.
 */
#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/stats/StatModifierUtils.h"
#include "data/ConfigError.h"
#include "data/ConfigLoader.h"
#include "data/TalentsData.h"
#include "engine/core/Log.h"
#include "meta/TalentsModel.h"
#include "support/LevelFixture.h"

namespace {

using Data::ConfigLoader;
using Data::StatType;
using Data::TalentsData;
using Json = nlohmann::ordered_json;

// A valid table: one Plus talent per stat in stat order, weights 60 each but the last, which takes 40.
Json ValidTable() {
    // With 17 stats the weights add up to 16 * 60 + 40 = 1000, the sum CheckProbabilities wants.
    // Going through the enum by number gives each stat one talent, so a test that breaks one thing
    // meets just that one error.
    Json talents = Json::array();
    for (int stat = 0; stat < Data::STAT_TYPES_COUNT; ++stat) {
        const bool last = stat == Data::STAT_TYPES_COUNT - 1;
        talents.push_back({{"Title", "Talent " + std::to_string(stat)},
                           {"Stat", Data::ToString(static_cast<StatType>(stat))},
                           {"Rarity", "Rare"},
                           {"BaseValue", 2},
                           {"ValuePerLevel", 1.5},
                           {"Probability", last ? 40 : 60},
                           {"IsPercent", false},
                           {"ModifyType", "Plus"},
                           {"Icon", "talents/icon"},
                           {"Background", "talents/rare"}});
    }
    return {{"_talents", talents}};
}

// The table goes through text, so the parser is tested along with the field checks. The second
// argument is the name that error messages start with.
TalentsData Parse(const Json& table) {
    return ConfigLoader::ParseTalents(table.dump(), "talents.json");
}

TEST(TalentsLoader, ReadsEveryFieldInTableOrder) {
    Json table = ValidTable();
    // Swapping entries 0 and 5 puts CriticalChance first and MaxHealth sixth. The list must come
    // back in this order; sorting by stat would undo the swap and fail the checks on both entries.
    std::swap(table["_talents"][0], table["_talents"][5]);
    Json& haste = table["_talents"][0];
    haste["Title"] = "Haste";
    haste["Rarity"] = "Legendary";
    haste["ModifyType"] = "Divide";
    haste["BaseValue"] = 1;
    haste["ValuePerLevel"] = 0.03;
    haste["IsPercent"] = true;
    haste["Probability"] = 60;

    const TalentsData data = Parse(table);

    // Stops the test here if the size is wrong, because the lines below index entries 0 and 5.
    ASSERT_EQ(data.Talents().size(), 17u);
    const TalentsData::Item& item = data.Talents()[0];
    EXPECT_EQ(item.Title, "Haste");
    EXPECT_EQ(item.Stat, StatType::CriticalChance);
    EXPECT_EQ(item.Rarity, Data::TalentRarity::Legendary);
    EXPECT_EQ(item.BaseValue, 1.0f);
    EXPECT_EQ(item.ValuePerLevel, 0.03f);
    EXPECT_EQ(item.Probability, 60);
    EXPECT_TRUE(item.IsPercent);
    EXPECT_EQ(item.ModifyType, Data::ModifyType::Divide);
    EXPECT_EQ(item.Icon, "talents/icon");
    EXPECT_EQ(item.Background, "talents/rare");
    EXPECT_EQ(data.Talents()[5].Stat, StatType::MaxHealth);
}

// One way to spoil a valid table. Break edits the table in place, and Message is a part of the
// error text that must appear, so it can leave out the record's prefix or the end of a long list.
struct BadTable {
    const char* Name;
    std::function<void(Json&)> Break;
    const char* Message;
};

TEST(TalentsLoader, RejectsABadTableNamingTheRecordTheFieldAndTheProblem) {
    // Rules about one field name the field, while rules about the whole table, such as a missing
    // stat or weights that are all 0, name only _talents. The edits that hit record 3 and record
    // 16 show that the index and the stat named in the message come from the data.
    const std::vector<BadTable> cases = {
        {"a stat twice", [](Json& t) { t["_talents"][3]["Stat"] = "MaxHealth"; },
         "_talents[3] (Title \"Talent 3\"): Stat: MaxHealth already has the talent _talents[0]"},
        {"a stat missing", [](Json& t) { t["_talents"].erase(16); },
         "_talents: missing a talent for Duration"},
        {"every weight 0",
         [](Json& t) {
             // A weight of 0 is allowed for a single talent, so only a check over the whole table
             // can refuse this one.
             for (Json& talent : t["_talents"]) {
                 talent["Probability"] = 0;
             }
         },
         "_talents: every weight is 0; a purchase could draw no talent"},
        {"a weight above the largest", [](Json& t) { t["_talents"][0]["Probability"] = 1'000'001; },
         "Probability: expected a weight from 0 to 1000000, got 1000001"},
        {"a negative weight", [](Json& t) { t["_talents"][0]["Probability"] = -10; },
         "Probability: expected a non-negative integer, got -10"},
        {"a fractional weight", [](Json& t) { t["_talents"][0]["Probability"] = 60.5; },
         "Probability: expected a non-negative integer"},
        {"an unknown rarity", [](Json& t) { t["_talents"][0]["Rarity"] = "Mythic"; },
         "Rarity: unknown TalentRarity \"Mythic\"; expected one of Common, Rare, Epic, Legendary"},
        {"an unknown stat", [](Json& t) { t["_talents"][0]["Stat"] = "Luck"; },
         "Stat: unknown StatType \"Luck\""},
        {"a divide by 0",
         [](Json& t) {
             // The type must change too: under Plus a BaseValue of 0 is within the accepted range,
             // but as a divisor it is not. With ValuePerLevel at 0 as well, no level would lift
             // the divisor off 0.
             t["_talents"][0]["ModifyType"] = "Divide";
             t["_talents"][0]["BaseValue"] = 0;
             t["_talents"][0]["ValuePerLevel"] = 0;
         },
         "BaseValue: expected a factor greater than 0"},
        {"a bonus that turns with the level", [](Json& t) { t["_talents"][0]["ValuePerLevel"] = -0.5; },
         "ValuePerLevel: expected a bonus per level from 0"},
        {"a negative bonus", [](Json& t) { t["_talents"][0]["BaseValue"] = -1; },
         "BaseValue: expected a bonus from 0"},
        {"a flag as a number", [](Json& t) { t["_talents"][0]["IsPercent"] = 1; },
         "IsPercent: expected true or false, got 1"},
        {"no icon", [](Json& t) { t["_talents"][0]["Icon"] = ""; },
         "Icon: expected the name of a picture, got an empty text"},
        {"no title", [](Json& t) { t["_talents"][0]["Title"] = ""; }, "Title: expected the talent's name"},
        {"a misspelt field", [](Json& t) { t["_talents"][0]["Propability"] = 1; },
         "Propability: unknown field"},
        {"a missing field", [](Json& t) { t["_talents"][0].erase("ModifyType"); },
         "ModifyType: missing required field"},
    };
    for (const BadTable& bad : cases) {
        SCOPED_TRACE(bad.Name);
        // Each case starts from a new valid table, so an earlier edit cannot cause a later error.
        Json table = ValidTable();
        bad.Break(table);
        // A plain try block rather than EXPECT_THROW, because the text of the error is checked as
        // well. ADD_FAILURE is reached only when Parse returns; an exception of another type
        // leaves the loop and fails the test.
        try {
            Parse(table);
            ADD_FAILURE() << "loaded";
        } catch (const Data::ConfigError& error) {
            EXPECT_THAT(error.what(), ::testing::StartsWith("talents.json: "));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(bad.Message));
        }
    }
}

TEST(TalentsData, CheckProbabilitiesLogsWhetherTheWeightsMakeAThousand) {
    struct Case {
        std::vector<int32_t> Weights;
        bool Ok;
    };
    // 599 and 601 bring the sum to 999 and 1001, one off on either side. The empty list adds up to
    // 0 and must be reported like any other wrong sum.
    const std::vector<Case> cases = {
        {{100, 300, 600}, true},
        {{100, 300, 599}, false},
        {{100, 300, 601}, false},
        {{}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.Weights));
        std::vector<TalentsData::Item> items;
        for (const int32_t weight : test.Weights) {
            // Only the weight matters to this check, so the other fields keep their defaults. Such
            // items would not pass the loader, which is why they are built directly.
            items.emplace_back().Probability = weight;
        }
        engine::LogCapture log;

        TalentsData(items).CheckProbabilities();

        // Exactly one line is expected for a good sum as well as a bad one. The ASSERT also guards
        // the Lines()[0] below.
        ASSERT_EQ(log.Lines().size(), 1u);
        if (test.Ok) {
            EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Info);
            EXPECT_EQ(log.Lines()[0].text, "[TalentsData] Everything is ok");
        } else {
            EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
            EXPECT_EQ(log.Lines()[0].text, "[TalentsData] Sum of probabilities not is 1000");
        }
    }
}

// The player's base stats from its preset, where the shipped bonuses must stay small.
float PlayerBase(StatType stat) {
    // Stats without a case here start from 0. The caller uses that to skip the size check, since a
    // third of 0 would allow no bonus at all.
    switch (stat) {
    case StatType::MaxHealth:
        return 100.0f;
    case StatType::Damage:
        return 10.0f;
    case StatType::MovementSpeed:
        return 5.0f;
    case StatType::AttackDistance:
        return 6.0f;
    case StatType::Cooldown:
        return 1.0f;
    case StatType::CriticalMultiplier:
        return 2.0f;
    case StatType::ProjectileSpeed:
        return 12.0f;
    case StatType::CollectDistance:
        return 2.5f;
    case StatType::AoE:
    case StatType::ExperienceMultiplier:
        return 1.0f;
    default:
        return 0.0f;
    }
}

TEST(ShippedTalents, OneTalentPerStatWhoseBonusesHelpALittleMoreEachLevel) {
    const TalentsData data =
        ConfigLoader::LoadTalents(Tests::Support::LevelFixture::AssetsDir() / "config" / "talents.json");
    // The capture begins after loading, so the line it finds comes from CheckProbabilities and not
    // from the loader.
    engine::LogCapture log;
    data.CheckProbabilities();
    EXPECT_TRUE(log.Contains("[TalentsData] Everything is ok"));

    std::set<StatType> stats;
    for (const TalentsData::Item& item : data.Talents()) {
        SCOPED_TRACE(item.Title);
        stats.insert(item.Stat);
        const float base = PlayerBase(item.Stat);
        // Cooldown is the one stat that helps by falling.
        const float sign = item.Stat == StatType::Cooldown ? -1.0f : 1.0f;
        // Starting from the base means level 1 must already improve on the bare stat, and each
        // later level in the list must beat the one before it. For Cooldown, a step from 1.0 to
        // 0.9 gives -1 * (0.9 - 1.0) = 0.1, which counts as a gain.
        float previous = base;
        for (const int32_t level : {1, 2, 5, 20}) {
            // The value goes through the model's own Modifier and the shared Apply, so the test
            // follows their rules for levels and modify types instead of repeating a formula.
            const Models::TalentsModel::Upgrade upgrade{level, item.BaseValue, item.ValuePerLevel,
                                                        item.ModifyType};
            const float value = Utils::StatModifierUtils::Apply(base, upgrade.Modifier());
            EXPECT_GT(sign * (value - previous), 0.0f) << "level " << level;
            previous = value;
        }
        // The first level may move a stat by at most a third of its base, in either direction:
        // about 33.3 for a MaxHealth of 100, or 0.33 for a Cooldown of 1.
        if (base > 0.0f) {
            const Models::TalentsModel::Upgrade first{1, item.BaseValue, item.ValuePerLevel, item.ModifyType};
            const float change = Utils::StatModifierUtils::Apply(base, first.Modifier()) - base;
            EXPECT_LE(std::abs(change), base / 3.0f) << "the first level is a clear step, not a leap";
        }
    }
    // The set drops repeats, so its size equals the stat count only if each stat has a talent.
    EXPECT_EQ(stats.size(), static_cast<size_t>(Data::STAT_TYPES_COUNT));
}

} // namespace
