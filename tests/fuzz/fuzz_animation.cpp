// Animation clip files on any bytes: a clip or an error with where, never a crash; a clip's
// keys are sorted and it can be sampled anywhere.
#include <cmath>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/anim/animation_clip.h"

using namespace dig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    AnimationClip clip = AnimationClip::parse(fuzz::text(data, size), "fuzz", error);
    if (clip.empty()) {
        if (error.empty()) std::abort();
        return 0;
    }
    const AnimationClipData& d = *clip.data();
    for (const AnimationCurve3& c : d.curves) {
        for (size_t i = 1; i < c.keys.size(); ++i)
            if (c.keys[i].time < c.keys[i - 1].time) std::abort();
        for (float t : {-1.0f, 0.0f, 0.5f, d.length, d.length * 2, 1e30f})
            c.evaluate(t);
    }
    for (size_t i = 1; i < d.events.size(); ++i)
        if (d.events[i].time < d.events[i - 1].time) std::abort();
    return 0;
}
