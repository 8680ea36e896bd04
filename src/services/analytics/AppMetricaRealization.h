#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "services/analytics/IAnalyticsRealization.h"

namespace Services::Analytics {

// The analytics back end: appends every event as one JSON line {"event": id, "params": {...}} to a
// file, keeping the parameter order. Nothing it fails at reaches the game: errors are logged.
class AppMetricaRealization : public IAnalyticsRealization {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    // The file is opened on the first event, so creating the back end touches nothing.
    explicit AppMetricaRealization(std::filesystem::path file);

    // `forceSend` flushes the file.
    void SendEvent(const std::string& id, const EventParameters& dic, bool forceSend) override;

private:
    void Write(const std::string& line, bool forceSend);

    std::filesystem::path _file;
    std::ofstream _stream;
};

} // namespace Services::Analytics
