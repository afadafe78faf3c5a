// The push side of the messaging stand-in: a message is a small JSON file dropped into the
// "inbox" folder of the data directory,
//
//   {"from": "promo", "opened": true, "data": {"url": "https://digsite.example.com/news"}}
//
// ("data" in the file's order, texts only). Once a second the inbox is read, oldest name
// first; each message is handed to the messaging subscribers on the main thread and its file
// moved to inbox/read/. A file that is not such a message is moved to inbox/bad/ with one log
// line. Nothing is ever deleted.
#pragma once

#include <string>

namespace dig {

struct PushMessage;

class PushInbox {
  public:
    // Reads the inbox when a second of real time has passed since the last read (the sdk
    // subsystem calls this every frame); returns the messages delivered.
    static int poll(float realSeconds);
    // Reads it now.
    static int readNow();
    // One file's text as a message; empty `why` when it is one.
    static bool parse(const std::string& text, PushMessage& out, std::string& why);
    static void reset();
};

}  // namespace dig
