/*
 * Checks two small lookup tables built in memory: experience by id, and icons by a grade that
 * counts from 1. Both answer an unknown key without throwing, the first with 0 and the second with
 * a null pointer and a logged error.
 */
#include <gtest/gtest.h>

#include "data/ExperienceData.h"
#include "data/GradeIconsData.h"
#include "engine/core/Log.h"

namespace {

TEST(ExperienceData, GivesTheFirstEntryOfExactlyTheIdAndZeroForAnUnknownOne) {
    // The repeated "Grunt" shows that the earlier 1.5 wins over the later 9.0.
    const Data::ExperienceData data({{"Grunt", 1.5f}, {"Brute", 4.0f}, {"Grunt", 9.0f}});
    EXPECT_EQ(data.GetExperience("Grunt"), 1.5f);
    EXPECT_EQ(data.GetExperience("Brute"), 4.0f);
    EXPECT_EQ(data.GetExperience("grunt"), 0.0f);
    EXPECT_EQ(data.GetExperience(""), 0.0f);
}

TEST(GradeIconsData, GradeOneIsTheFirstIconAndAGradeBeyondTheListHasNone) {
    const Data::GradeIconsData icons({"grades/grade1", "grades/grade2", "grades/grade3"});
    ASSERT_NE(icons.GetIcon(1), nullptr);
    EXPECT_EQ(*icons.GetIcon(1), "grades/grade1");
    EXPECT_EQ(*icons.GetIcon(3), "grades/grade3");
    for (const int grade : {0, -1, 4}) {
        // A fresh capture for each grade, so an error logged for one cannot satisfy the check of
        // the next.
        engine::LogCapture log;
        EXPECT_EQ(icons.GetIcon(grade), nullptr) << grade;
        EXPECT_TRUE(log.ContainsError("no icon for companion grade " + std::to_string(grade)));
    }
}

} // namespace
