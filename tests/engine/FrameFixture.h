#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Frame() advances time, then resumes tasks and tweens in the order of a frame.
class FrameFixture : public ::testing::Test {
public:
    static constexpr float FRAME = 0.1f;

    static void Frame(float seconds = FRAME) {
        Time::Advance(seconds);
        TaskScheduler::Update();
        TweenManager::Update();
    }
    static void Frames(int count, float seconds = FRAME) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }
};

} // namespace engine
