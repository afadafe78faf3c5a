// Opening a link in the browser or the store. Every well-formed http or https address
// (RFC 3986) is opened; any other scheme (file:, javascript:, ...), an address with blanks,
// control bytes or characters the RFC does not allow where they stand, or one that names a
// user before its host, is refused with one log line. The desktop opener is started directly
// (no shell), with the address as its one argument, so characters such as & ' ( ) * ! mean
// nothing to anything but the browser. In headless runs and tests links are only recorded.
#pragma once

#include <string>
#include <vector>

namespace dig {

class LinkOpener {
  public:
    enum class Mode { Record, Open };

    // True when the link was accepted (recorded, and opened in Open mode).
    static bool open(const std::string& url);
    // Why a link would be refused; empty when it is fine.
    static std::string whyRefused(const std::string& url);

    static void setMode(Mode m);  // the window sets Open; the default is Record
    static Mode mode();
    // Accepted links, in order, since the start (scenario "expect link" windows index into it).
    static const std::vector<std::string>& opened();
    static void reset();
    // Tests: the program started instead of xdg-open (it gets the address as its argument).
    static void setOpenerProgram(const std::string& program);
};

}  // namespace dig
