#include "platform/engine/log.h"

#include <mutex>

namespace dig {
namespace {
// The analytics start-up thread may log, so the buffer is guarded.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogLine>& buffer() {
    static std::vector<LogLine> b;
    return b;
}
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
constexpr size_t kMaxKept = 200000;  // a long autoplay run must not grow without bound
// Lines dropped from the front; marks count every line ever kept, so they stay right.
size_t& dropped() {
    static size_t d = 0;
    return d;
}

void write(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex());
    auto& b = buffer();
    if (b.size() >= kMaxKept) {
        b.erase(b.begin(), b.begin() + kMaxKept / 2);
        dropped() += kMaxKept / 2;
    }
    b.push_back({level, std::string(text)});
    if (sink()) sink()(b.back());
}
}  // namespace

void Log::debug(std::string_view text) {
    write(LogLevel::Debug, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}
void Log::setSink(Sink s) {
    std::lock_guard lock(logMutex());
    sink() = std::move(s);
}
std::vector<LogLine> Log::lines() {
    std::lock_guard lock(logMutex());  // the analytics worker may be writing a line
    return buffer();
}
void Log::clear() {
    std::lock_guard lock(logMutex());
    buffer().clear();
    dropped() = 0;
}
size_t Log::size() {
    std::lock_guard lock(logMutex());
    return dropped() + buffer().size();
}
bool Log::containsSince(size_t mark, std::string_view text) {
    std::lock_guard lock(logMutex());
    auto& b = buffer();
    for (size_t i = mark > dropped() ? mark - dropped() : 0; i < b.size(); ++i)
        if (b[i].text == text) return true;
    return false;
}

}  // namespace dig
