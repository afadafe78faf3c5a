#include "platform/ui/link_opener.h"

#include <arpa/inet.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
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

// ---------------------------------------------------------------- the address check
//
// An http(s) address as RFC 3986 writes it: "http" or "https", "://", a host (a registered
// name or IPv4 address, or a bracketed IPv6 literal), an optional port, then path, query and
// fragment made of the characters the RFC allows there, every other byte percent-encoded.
// The sub-delimiters ! $ & ' ( ) * + , ; = are ordinary characters of an address: no shell
// ever sees it (the opener is started directly). A user name before the host ("user@host")
// is refused: it is the classic disguise of a link's true host, and RFC 9110 forbids
// generating it for http(s).
namespace {

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(unsigned char c) {
    return std::strchr("!$&'()*+,;=", c) != nullptr && c != '\0';
}
bool isPchar(unsigned char c) {
    return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@';
}

// Characters [from, to) of s are pchars, '%' HEX HEX, or one of `extra`.
bool allowedRun(const std::string& s, size_t from, size_t to, const char* extra) {
    for (size_t i = from; i < to; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            if (i + 2 >= to) return false;
            if (!std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
                return false;
            i += 2;
        } else if (!isPchar(c) && !(c != '\0' && std::strchr(extra, c))) {
            return false;
        }
    }
    return true;
}

// "[...]": an IPv6 address, or the RFC's future form "v1.xyz".
bool isIPLiteral(const std::string& h) {
    if (h.size() < 3 || h.front() != '[' || h.back() != ']') return false;
    std::string inner = h.substr(1, h.size() - 2);
    if (inner[0] == 'v' || inner[0] == 'V') {
        size_t dot = inner.find('.');
        if (dot == std::string::npos || dot < 2 || dot + 1 >= inner.size()) return false;
        for (size_t i = 1; i < dot; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(inner[i]))) return false;
        for (size_t i = dot + 1; i < inner.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(inner[i]);
            if (!isUnreserved(c) && !isSubDelim(c) && c != ':') return false;
        }
        return true;
    }
    in6_addr a;
    return inet_pton(AF_INET6, inner.c_str(), &a) == 1;
}

// A registered name: unreserved, sub-delimiters and percent-encoded bytes, not empty.
bool isRegName(const std::string& h) {
    return !h.empty() && h.find_first_of(":@[]") == std::string::npos &&
           allowedRun(h, 0, h.size(), "");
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
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return "the link holds blanks or control characters";
        if (c >= 0x80) return "the link holds characters that are not percent-encoded";
    }
    // authority | path | ? query | # fragment
    size_t authEnd = url.find_first_of("/?#", schemeEnd);
    if (authEnd == std::string::npos) authEnd = url.size();
    std::string authority = url.substr(schemeEnd, authEnd - schemeEnd);
    if (authority.empty()) return "the link has no host";
    if (authority.find('@') != std::string::npos)
        return "the link names a user before its host (user@host)";
    std::string host = authority;
    if (size_t colon = authority.rfind(':');
        colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        host = authority.substr(0, colon);
        std::string port = authority.substr(colon + 1);
        if (port.find_first_not_of("0123456789") != std::string::npos)
            return "the link's port is not a number";
    }
    if (host.empty()) return "the link has no host";
    // A registered name also covers IPv4 addresses (digits and dots).
    if (host.front() == '[' ? !isIPLiteral(host) : !isRegName(host))
        return "the link's host is not a host name or an IP address";
    size_t hash = url.find('#', authEnd);
    size_t query = url.find('?', authEnd);
    if (query != std::string::npos && hash != std::string::npos && query > hash)
        query = std::string::npos;  // a '?' inside the fragment is part of it
    size_t pathEnd = std::min(query, hash);
    if (pathEnd == std::string::npos) pathEnd = url.size();
    if (!allowedRun(url, authEnd, pathEnd, "/")) return "the link's path is not well formed";
    if (query != std::string::npos &&
        !allowedRun(url, query + 1, hash == std::string::npos ? url.size() : hash, "/?"))
        return "the link's query is not well formed";
    if (hash != std::string::npos && !allowedRun(url, hash + 1, url.size(), "/?"))
        return "the link's fragment is not well formed";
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
