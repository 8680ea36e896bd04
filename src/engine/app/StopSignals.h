#pragma once

namespace engine {

// SIGINT, SIGTERM and SIGHUP as a request to stop: while a StopSignals::Listen lives, the handler only
// records the signal and the frame loop ends at the end of the current frame, so the run can still write
// what it was asked to. Outside it the process's previous handlers (usually: terminate) apply.
class StopSignals {
public:
    // Installs the handlers and forgets any signal recorded before; the previous handlers come back at
    // the end of its life. Listens may nest.
    class Listen {
    public:
        Listen();
        ~Listen();
        Listen(const Listen&) = delete;
        Listen& operator=(const Listen&) = delete;
    };

    // The signal that asked to stop (SIGINT, SIGTERM or SIGHUP), or 0.
    static int Received();
    // What the handler does; async-signal-safe.
    static void Record(int signal);
    static void Clear();
    // "SIGINT", "SIGTERM", "SIGHUP", or "a signal" for any other.
    static const char* Name(int signal);
};

} // namespace engine
