/*
 * Turns files dropped into a folder into push messages. poll() counts real time and calls
 * readNow(), which lists the files, has parse() check each one, moves it out of the inbox and
 * passes good messages to AnalyticsSdk. The only state kept between calls is the time since the
 * last read.
 */
#include "platform/sdk/push_inbox.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/engine/data_dir.h"
#include "platform/engine/log.h"
#include "platform/sdk/analytics.h"

namespace dig {

namespace fs = std::filesystem;

namespace {
float sinceRead = 0;
constexpr float kEverySeconds = 1;
constexpr std::uintmax_t kMaxBytes = 64 * 1024;  // a message, not a file of any size

// The target folders lie inside the inbox, but readNow() does not look into subfolders. A name
// already taken gets a number: a.json becomes a.1.json, then a.2.json.
void moveTo(const fs::path& file, const char* folder) {
    std::error_code ec;
    fs::path dir = file.parent_path() / folder;
    fs::create_directories(dir, ec);
    fs::path to = dir / file.filename();
    for (int i = 1; fs::exists(to, ec); ++i)
        to = dir / (file.stem().string() + "." + std::to_string(i) + file.extension().string());
    fs::rename(file, to, ec);
    if (ec)
        Log::error("push inbox: could not move " + file.filename().string() + ": " + ec.message());
}
}  // namespace

// why is set only on failure, so it has to come in empty. On false, out may be partly filled and
// is not to be used.
bool PushInbox::parse(const std::string& text, PushMessage& out, std::string& why) {
    // The last argument turns exceptions off; bad text gives a discarded value instead. The
    // ordered type keeps "data" in the file's order.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    out = {};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "from" && it->is_string()) {
            out.sender = it->get<std::string>();
        } else if (key == "opened" && it->is_boolean()) {
            out.notificationOpened = it->get<bool>();
        } else if (key == "data" && it->is_object()) {
            for (auto d = it->begin(); d != it->end(); ++d) {
                if (!d->is_string()) {
                    why = "data \"" + d.key() + "\" is not a text";
                    return false;
                }
                out.data.emplace_back(d.key(), d->get<std::string>());
            }
        } else {
            // A known key with a value of the wrong type ends up here too. Missing keys are fine:
            // {} is a message with an empty sender.
            why = "\"" + key + "\" is not one of from (text), opened (true/false), data (texts)";
            return false;
        }
    }
    return true;
}

int PushInbox::readNow() {
    std::error_code ec;
    const fs::path inbox = fs::path(DataDir::path()) / "inbox";
    if (!fs::is_directory(inbox, ec)) return 0;
    // Listed in full first, because the loop below moves files out of the folder being read.
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(inbox, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified. Names compare as text, so 10.json comes before 9.json.
    std::sort(files.begin(), files.end());
    int delivered = 0;
    for (const fs::path& f : files) {
        std::string why;
        PushMessage m;
        if (fs::file_size(f, ec) > kMaxBytes) {
            why = "larger than 64 KB";
        } else {
            std::ifstream in(f, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            parse(text.str(), m, why);
        }
        if (!why.empty()) {
            Log::error("push inbox: " + f.filename().string() + " is not a message: " + why);
            moveTo(f, "bad");
            continue;
        }
        moveTo(f, "read");  // first, so that a message is never delivered twice
        AnalyticsSdk::instance().deliverMessage(m);
        ++delivered;
    }
    return delivered;
}

int PushInbox::poll(float realSeconds) {
    sinceRead += realSeconds;
    if (sinceRead < kEverySeconds) return 0;
    // Set to zero rather than reduced by a second, so a frame of 2.5 s causes one read, not two.
    sinceRead = 0;
    return readNow();
}

void PushInbox::reset() {
    sinceRead = 0;
}

}  // namespace dig
