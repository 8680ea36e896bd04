/*
 * Points file descriptor 2 at an unnamed temporary file, so text that bypasses the C++ streams is
 * caught too. Keep must read that file before calling Restore, which closes it. Restore resets
 * both members, so the destructor can run it again harmlessly after Keep.
 */
#include "engine/app/detail/DeviceChatter.h"

#include <fstream>
#include <unistd.h>

namespace engine::detail {

DeviceChatter::DeviceChatter() {
    _held = std::tmpfile();
    if (_held == nullptr) {
        return;
    }
    // Text buffered before the switch belongs to the old target, so it is pushed out first.
    std::fflush(stderr);
    _savedStderr = ::dup(STDERR_FILENO);
    if (_savedStderr < 0 || ::dup2(::fileno(_held), STDERR_FILENO) < 0) {
        Restore();
    }
}

DeviceChatter::~DeviceChatter() {
    Restore();
}

void DeviceChatter::Restore() {
    if (_savedStderr >= 0) {
        std::fflush(stderr);
        ::dup2(_savedStderr, STDERR_FILENO);
        ::close(_savedStderr);
        _savedStderr = -1;
    }
    if (_held != nullptr) {
        std::fclose(_held);
        _held = nullptr;
    }
}

void DeviceChatter::Keep(const std::filesystem::path& log) {
    if (_held == nullptr || _savedStderr < 0) {
        return;
    }
    std::fflush(stderr);
    std::string text;
    std::rewind(_held);
    char buffer[4096];
    for (size_t read = 0; (read = std::fread(buffer, 1, sizeof(buffer), _held)) > 0;) {
        text.append(buffer, read);
    }
    Restore();
    if (!text.empty()) {
        std::ofstream(log, std::ios::app) << text;
    }
}

} // namespace engine::detail
