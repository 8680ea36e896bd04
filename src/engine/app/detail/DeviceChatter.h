#pragma once

#include <cstdio>
#include <filesystem>

namespace engine::detail {

// While alive, what the libraries opening the devices write straight to the standard error stream
// (SDL's video drivers, the sound library on a machine without a sound card) is held aside; Keep
// appends it to a log file instead of the terminal.
class DeviceChatter {
public:
    DeviceChatter();
    ~DeviceChatter();
    DeviceChatter(const DeviceChatter&) = delete;
    DeviceChatter& operator=(const DeviceChatter&) = delete;

    // Puts the standard error stream back and appends what was held to `log`, when there was any.
    void Keep(const std::filesystem::path& log);

private:
    void Restore();

    std::FILE* _held = nullptr;
    int _savedStderr = -1;
};

} // namespace engine::detail
