// What the fuzz harnesses share: a content folder of their own for the loaders to read, and
// a fresh process state between inputs.
//
// Each harness defines LLVMFuzzerTestOneInput (and may define LLVMFuzzerInitialize). Built
// with clang and DIGSITE_FUZZ, libFuzzer drives them; in the ordinary test build,
// replay_main.cpp feeds them their seed corpus, so the seeds stay regression tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dig::fuzz {

// The input as text (it may hold any bytes, NUL included).
inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A content folder under the temporary directory for this process, made on first use and
// removed at exit; ContentFiles reads from it from then on.
const std::string& contentDir();
// Writes a file into contentDir() ("scenes/fuzz.json").
void writeContent(const std::string& name, const std::string& text);

// No scenes, statics at their start values, time 0, seed 1, an in-memory profile, no log.
void freshState();

}  // namespace dig::fuzz
