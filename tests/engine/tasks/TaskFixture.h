#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

// Fresh clocks and an empty scheduler per test; Frame() is one frame as the Application runs it.
class TaskFixture : public ::testing::Test {
public:
    static constexpr float FRAME = 0.1f;

    static void Frame(float seconds = FRAME) {
        Time::Advance(seconds);
        TaskScheduler::Update();
    }
    static void Frames(int count, float seconds = FRAME) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

protected:
    void SetUp() override {
        Time::Reset();
        TaskScheduler::Reset();
    }
    void TearDown() override {
        TaskScheduler::Reset();
        Time::Reset();
    }
};

} // namespace engine
