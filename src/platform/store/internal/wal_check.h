// The write-ahead log beside a profile, read before SQLite opens it. SQLite replays the log's
// frames up to the first one that fails its checksum and drops the rest without a word, then
// removes the log; committed writes after a damaged frame would vanish. A log that was only
// being written when the game was killed is not damaged: its unfinished last transaction was
// never reported as saved.
#pragma once

#include <string>

namespace dig {

struct WalCheck {
    bool damaged = false;
    std::string why;  // "frame 3 of 9 fails its checksum, and 2 committed transactions follow it"
};

WalCheck checkWriteAheadLog(const std::string& walPath);

}  // namespace dig
