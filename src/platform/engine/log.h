// Debug and error logs. Every line goes to the installed sinks (the app prints them) and is
// kept in a capture buffer that tests and scenarios read back line by line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dig {

enum class LogLevel { Debug, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void debug(std::string_view text);
    static void error(std::string_view text);

    // Where lines go besides the capture buffer (stdout/stderr in the app; none in tests).
    using Sink = std::function<void(const LogLine&)>;
    static void setSink(Sink sink);

    // Capture buffer: every line since program start or the last clear (a copy: other threads
    // may log while the caller reads it).
    static std::vector<LogLine> lines();
    static void clear();
    // Lines at or after the mark (scenario "mark" windows). size() counts every line since
    // the last clear, also those a long run has dropped from the front of the buffer.
    static size_t size();
    static bool containsSince(size_t mark, std::string_view text);
};

}  // namespace dig
