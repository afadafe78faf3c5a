/*
 * Turns packaged WAV files into shared 16-bit sample data. load() tries the cache first, then
 * checks the name, reads the file, parses it and stores the result; a failure is logged but not
 * cached, so the next load tries again. Clips hold shared pointers, so clearing the cache leaves
 * clips in use intact.
 */
#include "platform/audio/audio_clip.h"

#include <cstring>
#include <map>

#include "platform/engine/content_files.h"
#include "platform/engine/log.h"

namespace dig {

namespace {
std::map<std::string, std::shared_ptr<const ClipData>>& cache() {
    static std::map<std::string, std::shared_ptr<const ClipData>> c;
    return c;
}

// Builds a little-endian value whatever the host's byte order. The unsigned char casts keep bytes
// from 0x80 up from sign-extending into the higher bits. The caller must ensure that four bytes
// exist from `at` on.
uint32_t u32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

std::string fileOf(const std::string& name) {
    return "sounds/" + name + ".wav";
}
}  // namespace

const std::string& AudioClip::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

std::shared_ptr<ClipData> AudioClip::parseWav(const std::string& b, const std::string& name,
                                              std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    size_t dataAt = 0, dataLen = 0;
    size_t at = 12;
    // Each chunk is a 4-byte id, a 4-byte length and a body. Unknown ids are skipped, and the
    // checks wait until after the loop, so the chunk order doesn't matter.
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        size_t len = u32(b, at + 4);
        size_t body = at + 8;
        if (len > b.size() - body) len = b.size() - body;  // a truncated last chunk
        if (id == "fmt " && len >= 16) {
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = static_cast<int>(u32(b, body + 4));
            bits = u16(b, body + 14);
        } else if (id == "data") {
            dataAt = body;
            dataLen = len;
        }
        // Chunk bodies are padded to an even size: a length of 5 moves on by 6.
        at = body + len + (len & 1);
    }
    // format is still 0 when no usable fmt chunk was found, so that case ends here too.
    if (format != 1) {
        error = "not PCM (format " + std::to_string(format) + ")";
        return nullptr;
    }
    if (channels < 1 || channels > 2 || rate <= 0 || (bits != 8 && bits != 16)) {
        error = "unsupported layout (" + std::to_string(channels) + " channels, " +
                std::to_string(bits) + " bits, " + std::to_string(rate) + " Hz)";
        return nullptr;
    }
    // A body can't start at 0, so 0 means no data chunk was seen. An empty data chunk passes and
    // gives a clip of length 0.
    if (dataAt == 0) {
        error = "no data chunk";
        return nullptr;
    }
    auto d = std::make_shared<ClipData>();
    d->name = name;
    d->frequency = rate;
    d->channels = channels;
    if (bits == 16) {
        size_t n = dataLen / 2;
        // Drops an incomplete last frame: 7 stereo samples become 6.
        n -= n % static_cast<size_t>(channels);
        d->samples.resize(n);
        for (size_t i = 0; i < n; ++i)
            d->samples[i] = static_cast<int16_t>(u16(b, dataAt + 2 * i));
    } else {
        size_t n = dataLen - dataLen % static_cast<size_t>(channels);
        d->samples.resize(n);
        // 8-bit WAV samples are unsigned around 128, so 128 becomes 0, 0 becomes -32768 and 255
        // becomes 32512.
        for (size_t i = 0; i < n; ++i)
            d->samples[i] =
                static_cast<int16_t>((static_cast<unsigned char>(b[dataAt + i]) - 128) << 8);
    }
    return d;
}

// Doesn't parse the file, so true is no promise that load() succeeds; FieldTraits::set checks the
// loaded clip as well for that reason.
bool AudioClip::exists(const std::string& name) {
    return !name.empty() && ContentFiles::isSafeName(fileOf(name)) &&
           (cache().count(name) || ContentFiles::exists(fileOf(name)));
}

AudioClip AudioClip::load(const std::string& name) {
    auto it = cache().find(name);
    if (it != cache().end()) return AudioClip(it->second);
    std::string file = fileOf(name);
    if (name.empty() || !ContentFiles::isSafeName(file)) {
        Log::error("sound \"" + name + "\": not a packaged sound name");
        return {};
    }
    auto bytes = ContentFiles::read(file);
    if (!bytes) {
        Log::error("sound \"" + name + "\": " + file + " is missing");
        return {};
    }
    std::string error;
    auto d = parseWav(*bytes, name, error);
    if (!d) {
        Log::error("sound \"" + name + "\": " + error);
        return {};
    }
    cache()[name] = d;
    return AudioClip(d);
}

void AudioClip::clearCache() {
    cache().clear();
}

}  // namespace dig
