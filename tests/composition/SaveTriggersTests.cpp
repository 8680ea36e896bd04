/*
 * Drives SaveTriggers with the application's pause, quit and scope end, and counts the callbacks
 * or makes them throw. Initialize has to come before the notifications, and Dispose ends the
 * listening.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "composition/SaveTriggers.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace {

struct Counts {
    int Saves = 0;
    int Resumes = 0;
};

TEST(SaveTriggers, SaveAtThePauseTheQuitAndTheScopesEndAndResumeOnTheWayBack) {
    engine::Application application{engine::ApplicationSettings{}};
    Counts counts;
    Installers::SaveTriggers triggers(
        application, "level scope", [&counts] { ++counts.Saves; }, [&counts] { ++counts.Resumes; });
    triggers.Initialize();

    // Pausing saves and coming back only resumes, so the counts separate the two directions of one
    // call.
    application.SetPaused(true);
    EXPECT_EQ(counts.Saves, 1);
    application.SetPaused(false);
    EXPECT_EQ(counts.Saves, 1) << "coming back writes nothing";
    EXPECT_EQ(counts.Resumes, 1);
    application.Quitting.Invoke();
    EXPECT_EQ(counts.Saves, 2);

    // Dispose makes one last save itself, the third, and the later pause and quit must leave the
    // count there.
    triggers.Dispose();
    EXPECT_EQ(counts.Saves, 3);
    application.SetPaused(true);
    application.Quitting.Invoke();
    EXPECT_EQ(counts.Saves, 3) << "an ended scope no longer listens";
}

TEST(SaveTriggers, AFailingSaveIsLoggedAndNeverEscapesANotification) {
    engine::Application application{engine::ApplicationSettings{}};
    Installers::SaveTriggers triggers(application, "level scope",
                                      [] { throw std::runtime_error("the record could not be made"); });
    triggers.Initialize();
    // Captures the log before the first failure. The three failures share one exception, so the
    // wording about pause, quit or end tells them apart.
    engine::LogCapture log;

    EXPECT_NO_THROW(application.SetPaused(true));
    EXPECT_NO_THROW(application.Quitting.Invoke());
    EXPECT_NO_THROW(triggers.Dispose());

    EXPECT_TRUE(
        log.ContainsError("the level scope was not saved at the pause: the record could not be made"));
    EXPECT_TRUE(log.ContainsError("was not saved at the quit"));
    EXPECT_TRUE(log.ContainsError("was not saved at its end"));
}

} // namespace
