#pragma once

#include <functional>

namespace engine::detail {

// A tween or a sequence on its own clock. Local time starts at 0 when it is first advanced; its delay
// comes first, then its duration. Every user callback may kill it, so each step checks IsActive().
class TweenNode {
public:
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    bool IsActive() const { return _state == State::Waiting || _state == State::Playing; }
    bool IsPlaying() const { return _state == State::Playing; }
    bool HasAdvanced() const { return _advanced; }
    double Length() const { return _delay + Duration(); }

    bool IsUnscaled() const { return _unscaled; }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    // Only before the node has started to run or joined a sequence.
    void SetDelay(float seconds);
    void SetOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }

    // A node in a sequence is driven by it instead of by the manager.
    bool InSequence() const { return _inSequence; }
    void MarkInSequence() { _inSequence = true; }

    // True once per frame, never in the frame the node was created in: that frame's time had already
    // passed when it began.
    bool BeginFrame(long long frame);
    double Elapsed() const { return _elapsed; }

    // Moves the local clock to `time`: applies values and raises callbacks.
    void AdvanceTo(double time);
    // Stops for good; with `complete`, first jumps to the end and raises the completion.
    void Kill(bool complete);
    // Stops for good without any callback.
    virtual void Drop() { _state = State::Killed; }

protected:
    TweenNode();

    virtual double Duration() const = 0;
    virtual void Begin() = 0;
    // `activeTime` is in [0, Duration()).
    virtual void Apply(double activeTime) = 0;
    // The exact end state.
    virtual void ApplyEnd() = 0;

    // Calls a stored callback; the callback may replace itself or kill the node while it runs.
    static void Invoke(std::function<void()>& callback);

private:
    enum class State { Waiting, Playing, Completed, Killed };

    void Start();
    void Finish();

    State _state = State::Waiting;
    double _delay = 0.0;
    double _elapsed = 0.0;
    long long _lastFrame = 0;
    bool _unscaled = false;
    bool _inSequence = false;
    bool _advanced = false;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
};

} // namespace engine::detail
