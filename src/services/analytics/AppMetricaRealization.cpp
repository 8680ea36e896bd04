#include "services/analytics/AppMetricaRealization.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/WriteHook.h"

namespace Services::Analytics {

namespace {

std::string EventLine(const std::string& id, const EventParameters& dic) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& entry : dic) {
        const std::string& key = entry.first;
        std::visit([&params, &key](const auto& v) { params[key] = v; }, entry.second);
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = id;
    line["params"] = std::move(params);
    return line.dump();
}

} // namespace

AppMetricaRealization::AppMetricaRealization(std::filesystem::path file) : _file(std::move(file)) {}

void AppMetricaRealization::SendEvent(const std::string& id, const EventParameters& dic, bool forceSend) {
    try {
        Write(EventLine(id, dic), forceSend);
    } catch (const std::exception& error) {
        engine::Log::Error("Analytics event \"" + id + "\" was not recorded: " + error.what());
    }
}

void AppMetricaRealization::Write(const std::string& line, bool forceSend) {
    if (!_stream.is_open()) {
        _stream.clear();
        _stream.open(_file, std::ios::app);
        if (!_stream.is_open()) {
            throw std::runtime_error("cannot open " + _file.string());
        }
    }
    _stream << line << '\n';
    if (forceSend) {
        _stream.flush();
    }
    if (!_stream) {
        // Reopened on the next event, which may succeed once the cause is gone.
        _stream.close();
        throw std::runtime_error("cannot write " + _file.string());
    }
    if (forceSend) {
        engine::AfterCompletedWrite();
    }
}

} // namespace Services::Analytics
