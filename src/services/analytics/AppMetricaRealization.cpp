/*
 * Records analytics events in a local file. SendEvent turns an event into JSON text and Write
 * appends it through a descriptor that stays open between events. Both steps report failure by
 * throwing, and SendEvent logs the error and drops that event without a retry.
 */
#include "services/analytics/AppMetricaRealization.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <unistd.h>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/WriteHook.h"

namespace Services::Analytics {

namespace {

std::string EventLine(const std::string& id, const EventParameters& dic) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& entry : dic) {
        const std::string& key = entry.first;
        // Each value keeps its own JSON type: text, boolean or number. A repeated key keeps its
        // first position but takes the later value.
        std::visit([&params, &key](const auto& v) { params[key] = v; }, entry.second);
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = id;
    line["params"] = std::move(params);
    // Line breaks inside strings are escaped, so an event stays on one line; text that is not
    // valid UTF-8 makes dump throw, which SendEvent catches.
    return line.dump();
}

} // namespace

AppMetricaRealization::AppMetricaRealization(std::filesystem::path file) : _file(std::move(file)) {}

AppMetricaRealization::~AppMetricaRealization() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

void AppMetricaRealization::SendEvent(const std::string& id, const EventParameters& dic, bool forceSend) {
    try {
        Write(EventLine(id, dic), forceSend);
    } catch (const std::exception& error) {
        engine::Log::Error("Analytics event \"" + id + "\" was not recorded: " + error.what());
    }
}

void AppMetricaRealization::Write(const std::string& line, bool forceSend) {
    if (_fd < 0) {
        _fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (_fd < 0) {
            throw std::runtime_error("cannot open " + _file.string() + ": " + std::strerror(errno));
        }
    }
    const std::string bytes = line + '\n';
    size_t written = 0;
    // A write may take only part of the data: if 60 of 100 bytes go out, the next pass sends the
    // remaining 40.
    while (written < bytes.size()) {
        const ssize_t n = ::write(_fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The cause is saved before close, which may change errno; a zero result sets no
            // errno, so EIO is used.
            const int cause = n == 0 ? EIO : errno;
            // Reopened on the next event, which may succeed once the cause is gone.
            ::close(_fd);
            _fd = -1;
            throw std::runtime_error("cannot write " + _file.string() + ": " + std::strerror(cause));
        }
        written += static_cast<size_t>(n);
    }
    if (forceSend) {
        engine::AfterCompletedWrite();
    }
}

} // namespace Services::Analytics
