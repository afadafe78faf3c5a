// WAV bytes: a clip of one or two channels with a finite length, or an error, never a crash
// or a read past the bytes given.
#include <cmath>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/audio/audio_clip.h"

using namespace dig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = AudioClip::parseWav(fuzz::text(data, size), "fuzz", error);
    if (!clip) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (clip->channels < 1 || clip->channels > 2 || clip->frequency <= 0) std::abort();
    if (clip->samples.size() % static_cast<size_t>(clip->channels) != 0) std::abort();
    if (!std::isfinite(clip->length()) || clip->length() < 0) std::abort();
    return 0;
}
