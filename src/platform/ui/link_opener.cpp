#include "platform/ui/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "platform/engine/log.h"

extern char** environ;

namespace dig {

namespace {
struct LinkState {
    LinkOpener::Mode mode = LinkOpener::Mode::Record;
    std::vector<std::string> opened;
    std::string program = "xdg-open";
};
LinkState& ls() {
    static LinkState s;
    return s;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Started directly with the address as its only argument; nothing reads it as a command.
bool spawnOpener(const std::string& program, const std::string& url, std::string& error) {
    std::string prog = program, arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        error = std::strerror(rc);
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
}  // namespace

std::string LinkOpener::whyRefused(const std::string& url) {
    size_t schemeEnd;
    if (startsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else
        return "only http and https links are opened";
    if (url.size() <= schemeEnd || url[schemeEnd] == '/' || url[schemeEnd] == '?' ||
        url[schemeEnd] == '#')
        return "the link has no host";
    static const char kShell[] = "`$;|&<>\\\"'(){}*!^";
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return "the link holds blanks or control characters";
        if (c >= 0x80) return "the link holds characters that are not percent-encoded";
        if (std::strchr(kShell, static_cast<char>(c))) return "the link holds shell characters";
    }
    return {};
}

bool LinkOpener::open(const std::string& url) {
    std::string why = whyRefused(url);
    if (!why.empty()) {
        std::string shown;
        for (unsigned char c : url)
            shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
        Log::error("refused to open link " + shown + ": " + why);
        return false;
    }
    ls().opened.push_back(url);
    if (ls().mode == Mode::Record) {
        Log::debug("link recorded: " + url);
        return true;
    }
    std::string error;
    if (!spawnOpener(ls().program, url, error)) {
        Log::error("could not start " + ls().program + " for " + url + ": " + error);
        return false;
    }
    return true;
}

void LinkOpener::setMode(Mode m) {
    ls().mode = m;
}
LinkOpener::Mode LinkOpener::mode() {
    return ls().mode;
}
const std::vector<std::string>& LinkOpener::opened() {
    return ls().opened;
}
void LinkOpener::reset() {
    ls().opened.clear();
}
void LinkOpener::setOpenerProgram(const std::string& program) {
    ls().program = program.empty() ? "xdg-open" : program;
}

}  // namespace dig
