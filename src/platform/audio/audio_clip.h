// Sound clips: packaged 16-bit WAV files (content/sounds/NAME.wav) loaded by name and shared.
// A clip knows its length in seconds from the file, so timed sequences can wait for it
// also in headless runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/reflection.h"

namespace dig {

struct ClipData {
    std::string name;
    int frequency = 22050;  // samples per second
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
    long frames() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
    float length() const { return frequency > 0 ? static_cast<float>(frames()) / frequency : 0; }
};

class AudioClip {
  public:
    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<const ClipData> d) : data_(std::move(d)) {}

    // "levelComplete" -> content/sounds/levelComplete.wav; an empty clip (and one log line)
    // when the file is missing or not a 16-bit PCM WAV. Loaded clips are cached by name.
    static AudioClip load(const std::string& name);
    static bool exists(const std::string& name);
    // Parses WAV bytes (8- or 16-bit PCM, any rate, mono or stereo).
    static std::shared_ptr<ClipData> parseWav(const std::string& bytes, const std::string& name,
                                              std::string& error);
    static void clearCache();

    bool empty() const { return !data_; }
    explicit operator bool() const { return !empty(); }
    const std::string& name() const;
    float length() const { return data_ ? data_->length() : 0; }  // seconds
    int frequency() const { return data_ ? data_->frequency : 0; }
    int channels() const { return data_ ? data_->channels : 0; }
    long samples() const { return data_ ? data_->frames() : 0; }
    const std::shared_ptr<const ClipData>& data() const { return data_; }
    bool operator==(const AudioClip& o) const { return data_ == o.data_; }

  private:
    std::shared_ptr<const ClipData> data_;
};

// Clip fields are written by name in scene files ("buttonSound": "click").
template <>
struct FieldTraits<AudioClip, void> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static Value get(const AudioClip& c) {
        if (c.empty()) return Value();
        return c.name();
    }
    static bool set(AudioClip& c, const Value& v) {
        if (v.isNone()) {
            c = AudioClip();
            return true;
        }
        if (!v.is<std::string>()) return false;
        if (v.as<std::string>().empty()) {
            c = AudioClip();
            return true;
        }
        if (!AudioClip::exists(v.as<std::string>())) return false;
        c = AudioClip::load(v.as<std::string>());
        return !c.empty();
    }
};

}  // namespace dig
