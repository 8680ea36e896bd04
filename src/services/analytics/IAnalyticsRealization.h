#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Services::Analytics {

using EventValue = std::variant<std::string, bool, int32_t>;
// Parameters in the order the back end receives them.
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

// An analytics back end.
class IAnalyticsRealization {
public:
    virtual ~IAnalyticsRealization() = default;
    // `forceSend` asks the back end to send what it has buffered now.
    virtual void SendEvent(const std::string& id, const EventParameters& dic, bool forceSend) = 0;
};

} // namespace Services::Analytics
