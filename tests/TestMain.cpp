#include <gtest/gtest.h>

#include "engine/app/EngineState.h"

namespace {

// Every test starts and ends with the engine's process-wide state of a fresh run, whatever the test
// before it left behind.
class EngineStateReset final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::ResetEngineState(); }
    // After the fixture is gone, so nothing it owned outlives the reset.
    void OnTestEnd(const ::testing::TestInfo&) override { engine::ResetEngineState(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineStateReset);
    return RUN_ALL_TESTS();
}
