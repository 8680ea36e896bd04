#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "services/analytics/IAnalyticsRealization.h"

namespace Services::Analytics {

// The analytics back end: appends every event as one JSON line {"event": id, "params": {...}} to a
// file, keeping the parameter order. The file is never opened through a symbolic link, so a link planted
// under its name cannot send the events into another file. Nothing it fails at reaches the game: errors
// are logged.
class AppMetricaRealization : public IAnalyticsRealization {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    // The file is opened on the first event, so creating the back end touches nothing.
    explicit AppMetricaRealization(std::filesystem::path file);
    ~AppMetricaRealization() override;
    AppMetricaRealization(const AppMetricaRealization&) = delete;
    AppMetricaRealization& operator=(const AppMetricaRealization&) = delete;

    // Each event reaches the file as it is sent, whole (an append of one line); `forceSend` also sends
    // the data folder on at once where it is a copy (the browser).
    void SendEvent(const std::string& id, const EventParameters& dic, bool forceSend) override;

private:
    void Write(const std::string& line, bool forceSend);

    std::filesystem::path _file;
    int _fd = -1;
};

} // namespace Services::Analytics
