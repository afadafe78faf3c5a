// The live sound sources, advanced by the audio subsystem each frame (module-internal).
#pragma once

#include <vector>

namespace dig {

class AudioSource;

class AudioRegistry {
  public:
    static void add(AudioSource* s);
    static void remove(AudioSource* s);
    static const std::vector<AudioSource*>& all();
    static void advanceAll(float realSeconds);
};

}  // namespace dig
