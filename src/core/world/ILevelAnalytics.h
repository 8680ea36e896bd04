#pragma once

#include <cstdint>
#include <string_view>

namespace Services::Core {

// The moments of a level that analytics hears of.
class ILevelAnalytics {
public:
    virtual ~ILevelAnalytics() = default;
    virtual void TrackLevelStarted(std::string_view levelName) = 0;
    virtual void TrackLevelPartFinished(std::string_view levelName, int32_t secondsPassed) = 0;
    virtual void TrackLevelWin(std::string_view levelName) = 0;
    // `leave`: the player left from the pause popup rather than died.
    virtual void TrackLevelLose(std::string_view levelName, bool leave) = 0;

protected:
    ILevelAnalytics() = default;
    ILevelAnalytics(const ILevelAnalytics&) = default;
    ILevelAnalytics& operator=(const ILevelAnalytics&) = default;
};

} // namespace Services::Core
