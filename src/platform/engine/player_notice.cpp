/*
 * Keeps the pending notices in one process-wide queue behind a mutex. Posting logs the text,
 * queues it and appends a stamped line to a file. Each drawing pass then picks the lines to show
 * and rebuilds the queue from the notices that still have time left.
 */
#include "platform/engine/player_notice.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/engine/log.h"

namespace dig {
namespace fs = std::filesystem;

namespace {
struct Queued {
    std::string text;
    float left = PlayerNotice::kShownSeconds;
    bool drawn = false;
};
struct Notices {
    std::mutex m;  // the store's writer thread posts too
    std::vector<Queued> queued;
};
Notices& notices() {
    static Notices n;
    return n;
}

std::string stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

void appendToLog(const std::string& text, const std::string& folder) {
    if (folder.empty()) return;
    const fs::path file = fs::path(folder) / PlayerNotice::kLogName;
    std::error_code ec;
    // On failure file_size returns the largest possible value, so a missing file would pass the
    // size test; the error code rules it out.
    if (fs::file_size(file, ec) >= PlayerNotice::kLogLimit && !ec) {
        fs::path older = file;
        older += ".1";
        fs::rename(file, older, ec);  // replaces the older half
    }
    std::ofstream out(file, std::ios::app);
    if (out) out << stamp() << "  " << text << "\n";
}
}  // namespace

void PlayerNotice::post(const std::string& text, const std::string& folder) {
    Log::error(text);
    Notices& n = notices();
    std::lock_guard lock(n.m);
    n.queued.push_back({text});
    appendToLog(text, folder);  // under the lock: two threads never interleave their lines
}

std::vector<std::string> PlayerNotice::toDraw(float realSeconds) {
    Notices& n = notices();
    std::lock_guard lock(n.m);
    std::vector<std::string> out;
    std::vector<Queued> kept;
    for (Queued& q : n.queued) {
        // Time comes off only after a first draw, and expired notices are skipped before lines are
        // counted. With four queued, the fourth appears in the same pass that drops one of the
        // first three.
        if (q.drawn) q.left -= realSeconds;
        if (q.left <= 0) continue;
        if (out.size() == PlayerNotice::kMaxLines) {  // waits its turn, not counting down
            kept.push_back(std::move(q));
            continue;
        }
        q.drawn = true;
        out.push_back(q.text);
        kept.push_back(std::move(q));
    }
    n.queued = std::move(kept);
    return out;
}

void PlayerNotice::clear() {
    Notices& n = notices();
    std::lock_guard lock(n.m);
    n.queued.clear();
}

}  // namespace dig
