// What the cipher functions hand back: the value, or one line saying why there is none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dig::crypto {

struct BytesResult {
    bool ok = false;
    std::vector<uint8_t> bytes;  // when ok
    std::string error;           // one line, when not ok
};

struct TextResult {
    bool ok = false;
    std::string text;   // when ok
    std::string error;  // one line, when not ok
};

}  // namespace dig::crypto
