// The link check on any bytes. What it accepts is an http(s) address of RFC 3986 characters
// only, with its escapes complete and no user name; open() takes exactly what the check
// takes (links are recorded here, never opened).
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "platform/engine/log.h"
#include "platform/ui/link_opener.h"

using namespace dig;

namespace {
bool lowerStarts(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool plausible(const std::string& url) {
    if (!lowerStarts(url, "http://") && !lowerStarts(url, "https://")) return false;
    static const char kAllowed[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%";
    for (size_t i = 0; i < url.size(); ++i) {
        char c = url[i];
        if (c == '\0' || !std::strchr(kAllowed, c)) return false;
        if (c == '%' &&
            (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
             !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
            return false;
    }
    size_t hostStart = url.find("//") + 2;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, hostEnd - hostStart);
    return !authority.empty() && authority.find('@') == std::string::npos &&
           std::count(url.begin(), url.end(), '#') <= 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url = fuzz::text(data, size);
    const bool accepted = LinkOpener::whyRefused(url).empty();
    if (accepted && !plausible(url)) std::abort();
    if (LinkOpener::open(url) != accepted) std::abort();
    if (accepted && (LinkOpener::opened().size() != 1 || LinkOpener::opened()[0] != url))
        std::abort();
    LinkOpener::reset();
    Log::clear();
    return 0;
}
