#include "engine/app/StopSignals.h"

#include <array>
#include <atomic>
#include <csignal>

namespace engine {
namespace {

// SIGHUP: the terminal closed or the connection dropped; the run still writes what it was asked to.
constexpr std::array<int, 3> STOP_SIGNALS = {SIGINT, SIGTERM, SIGHUP};

// Only lock-free atomics may be touched from a signal handler.
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free);

int g_listeners = 0;
std::array<struct sigaction, STOP_SIGNALS.size()> g_previous{};

extern "C" void OnStopSignal(int signal) {
    StopSignals::Record(signal);
}

} // namespace

StopSignals::Listen::Listen() {
    if (g_listeners++ > 0) {
        return;
    }
    Clear();
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Blocking calls (the frame-rate sleep, file writes) carry on; the loop looks at the flag itself.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < STOP_SIGNALS.size(); ++i) {
        sigaction(STOP_SIGNALS[i], &action, &g_previous[i]);
    }
}

StopSignals::Listen::~Listen() {
    if (--g_listeners > 0) {
        return;
    }
    for (size_t i = 0; i < STOP_SIGNALS.size(); ++i) {
        sigaction(STOP_SIGNALS[i], &g_previous[i], nullptr);
    }
}

int StopSignals::Received() {
    return g_received.load();
}

void StopSignals::Record(int signal) {
    g_received.store(signal);
}

void StopSignals::Clear() {
    g_received.store(0);
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace engine
