#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform log: info lines to stdout, error lines to stderr, debug lines to stdout only when verbose.
class Log {
public:
    enum class Level { Info, Error, Debug };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    // What only someone following the game's inner workings wants to read.
    static void Debug(std::string_view text);
    // Off at the start.
    static void SetVerbose(bool verbose);
};

// While alive, every log line is also recorded here (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Log::Line>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<Log::Line> _lines;
    LogCapture* _previous;
};

} // namespace engine
