#pragma once

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Fresh clocks and no tweens per test; Frame() advances time and tweens as one frame does.
class TweenFixture : public ::testing::Test {
public:
    static constexpr float FRAME = 0.1f;

    static void Frame(float seconds = FRAME) {
        Time::Advance(seconds);
        TweenManager::Update();
    }
    static void Frames(int count, float seconds = FRAME) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

protected:
    void SetUp() override {
        Time::Reset();
        TweenManager::Reset();
    }
    void TearDown() override {
        TweenManager::Reset();
        Time::Reset();
    }
};

} // namespace engine
