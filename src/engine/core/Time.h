#pragma once

namespace engine {

// The frame clocks. The Application advances them once per frame; everything else only reads.
class Time {
public:
    // Scaled frame time in seconds: zero while TimeScale() is zero.
    static float DeltaTime() { return _deltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    // Scaled seconds since the run started.
    static double TimeSinceStart() { return _time; }
    static double UnscaledTimeSinceStart() { return _unscaledTime; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale);
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond);
    static long long FrameCount() { return _frameCount; }

    // Starts a new frame that lasted `unscaledSeconds` of real time.
    static void Advance(float unscaledSeconds);
    // Back to the state of a fresh run (tests).
    static void Reset();

private:
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline float _timeScale = 1.0f;
    static inline int _targetFrameRate = -1;
    static inline long long _frameCount = 0;
};

} // namespace engine
