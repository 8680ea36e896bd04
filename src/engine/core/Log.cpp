/*
 * Sends each line to the newest living LogCapture or, with none alive, to a standard stream.
 * Captures chain through _previous with g_capture at the newest, so they must end in the reverse
 * order of their creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

LogCapture* g_capture = nullptr;
bool g_verbose = false;

} // namespace

void Log::Info(std::string_view text) {
    if (g_capture != nullptr) {
        g_capture->_lines.push_back({Level::Info, std::string(text)});
        return;
    }
    // The view need not end in a zero byte, so its length goes along as the precision.
    std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::Error(std::string_view text) {
    if (g_capture != nullptr) {
        g_capture->_lines.push_back({Level::Error, std::string(text)});
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::Debug(std::string_view text) {
    // The capture is checked before the verbose flag, so it records debug lines even while verbose
    // is off.
    if (g_capture != nullptr) {
        g_capture->_lines.push_back({Level::Debug, std::string(text)});
        return;
    }
    if (g_verbose) {
        std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

void Log::SetVerbose(bool verbose) {
    g_verbose = verbose;
}

LogCapture::LogCapture() : _previous(g_capture) {
    g_capture = this;
}

LogCapture::~LogCapture() {
    g_capture = _previous;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : _lines) {
        // An empty text is found in any line, but still gives false when nothing was recorded.
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::ContainsError(std::string_view text) const {
    for (const auto& line : _lines) {
        if (line.level == Log::Level::Error && line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine
