// Sound clips and sources on the silent backend: lengths from the files, playing state and
// time following real frame time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/content_files.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "support/world_fixture.h"

namespace dig {
namespace {

// Puts the lowest byte first whatever the byte order of the machine, as WAV headers need: 16
// becomes the bytes 10 00 00 00 in hexadecimal.
std::string le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}
// With the lowest byte first, the first two of the four bytes hold the whole 16-bit value.
std::string le16(uint16_t v) {
    return le32(v).substr(0, 2);
}

// A WAV of `frames` frames of silence, with an extra chunk before the data when asked.
std::string wav(int rate, int channels, int bits, uint32_t frames, bool extraChunk) {
    // A frame holds one sample for each channel, so 11025 mono frames of 16 bits take 22050 bytes,
    // and stereo would take twice that.
    uint32_t bytes = frames * static_cast<uint32_t>(channels * bits / 8);
    // The 16 bytes of the format chunk: tag 1 for PCM, channels, rate, bytes per second, bytes per
    // frame and bits per sample. For 22050 Hz mono at 16 bits the last three are 44100, 2 and 16.
    std::string fmt = "fmt " + le32(16) + le16(1) + le16(static_cast<uint16_t>(channels)) +
                      le32(static_cast<uint32_t>(rate)) +
                      le32(static_cast<uint32_t>(rate * channels * bits / 8)) +
                      le16(static_cast<uint16_t>(channels * bits / 8)) +
                      le16(static_cast<uint16_t>(bits));
    // The chunk's length of 3 is odd, so a padding byte follows that the length does not count. A
    // reader that misses it would look for the data chunk one byte too early.
    std::string extra = extraChunk ? "LIST" + le32(3) + "abc" + std::string(1, '\0') : "";
    // 8-bit WAV samples are unsigned with their middle at 0x80, while 16-bit samples are signed,
    // so silence is a different byte in each.
    std::string data = "data" + le32(bytes) + std::string(bytes, bits == 8 ? '\x80' : '\0');
    std::string body = "WAVE" + fmt + extra + data;
    return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

// The length is frames divided by rate, whatever the channels: 44100 stereo frames at 44100 Hz
// last 1 s, not 2. A file without any frames is still valid and lasts 0 s.
TEST(WavFiles, LengthComesFromTheFile) {
    struct Case {
        int rate, channels, bits;
        uint32_t frames;
        bool extra;
        float seconds;
    } cases[] = {
        {22050, 1, 16, 11025, false, 0.5f},
        {44100, 2, 16, 44100, true, 1.0f},  // stereo, a chunk before the data
        {8000, 1, 8, 2000, false, 0.25f},
        {22050, 1, 16, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        std::string err;
        auto d = AudioClip::parseWav(wav(c.rate, c.channels, c.bits, c.frames, c.extra), "t", err);
        ASSERT_TRUE(d) << err;
        EXPECT_FLOAT_EQ(d->length(), c.seconds) << c.rate << " Hz " << c.channels << " ch";
        EXPECT_EQ(d->frames(), static_cast<long>(c.frames));
    }
    std::string err;
    EXPECT_FALSE(AudioClip::parseWav("RIFF....WAVEjunk", "t", err));
    // The chunk is complete, with 2 bytes of tag and 14 more, but tag 3 is not PCM. The refusal
    // must therefore come from the format and say so.
    EXPECT_FALSE(AudioClip::parseWav(
        std::string("RIFF") + le32(20) + "WAVEfmt " + le32(16) + le16(3) + std::string(14, '\0'),
        "t", err));
    EXPECT_NE(err.find("PCM"), std::string::npos) << err;
}

TEST(SoundBank, GeneratedSoundsLoadWithTheirFileLength) {
    // The packaged bank as tools/make_sounds.py writes it (44-byte header, mono 16-bit).
    const char* names[] = {"click",
                           "levelComplete",
                           "levelFailed",
                           "engine",
                           "drill",
                           "hammer",
                           "cutter",
                           "explosion",
                           "crane",
                           "siren",
                           "narration/mission1_1"};
    for (const char* n : names) {
        auto bytes = ContentFiles::read(std::string("sounds/") + n + ".wav");
        // The file is read separately to work out the expected length from its size: less the 44
        // header bytes, two bytes a sample, 22050 samples a second. A file of 44144 bytes lasts 1
        // s.
        ASSERT_TRUE(bytes) << n;
        AudioClip c = AudioClip::load(n);
        ASSERT_FALSE(c.empty()) << n;
        EXPECT_EQ(c.frequency(), 22050) << n;
        EXPECT_EQ(c.channels(), 1) << n;
        EXPECT_NEAR(c.length(), (bytes->size() - 44) / 2.0 / 22050.0, 1e-6) << n;
        EXPECT_GT(c.length(), 0.03f) << n;
    }
    // A missing sound gives an empty clip and one log line with both the name and the path tried.
    // The log is cleared first so that the search from 0 sees only this load.
    Log::clear();
    EXPECT_TRUE(AudioClip::load("noSuchSound").empty());
    EXPECT_TRUE(Log::containsSince(0, "sound \"noSuchSound\": sounds/noSuchSound.wav is missing"));
    // A name that climbs out of the sounds folder gives an empty clip too.
    EXPECT_TRUE(AudioClip::load("../scenes/build").empty());
}

// Every test starts with a source that holds a clip of 0.5 s and is not playing. The one frame in
// the set-up lets the component start before a test uses it.
class SourceTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        writeContent("sounds/half.wav", wav(22050, 1, 16, 11025, false));  // 0.5 s
        obj = createObject("Speaker");
        src = obj->addComponent<AudioSource>();
        src->clip = AudioClip::load("half");
        frames(1);
    }
    GameObject* obj = nullptr;
    AudioSource* src = nullptr;
};

// 20 frames of 0.02 s make 0.4 s, inside the clip; 6 more make 0.52 s, past its end.
TEST_F(SourceTest, PlaysForTheClipLengthInRealTime) {
    Time::setTimeScale(0);  // paused game: sound time still runs
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    frames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.4f, 1e-4);
    frames(6, 0.02f);  // 0.52 s
    EXPECT_FALSE(src->isPlaying());
}

// After 0.8 s a looping clip of 0.5 s is 0.3 s into its second round. Disabling the source, hiding
// its object and calling Stop each end the sound, so Play is called anew before the next way is
// tried.
TEST_F(SourceTest, LoopKeepsPlayingAndStopOrDisableEndsIt) {
    src->loop = true;
    src->Play();
    frames(40, 0.02f);  // 0.8 s: wrapped once
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.3f, 1e-3);
    src->setEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->setEnabled(true);
    src->Play();
    obj->setActive(false);
    EXPECT_FALSE(src->isPlaying()) << "hiding the object silences it";
    obj->setActive(true);
    src->Play();
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceTest, MuteKeepsTimeOneShotsDoNotCountAndPauseAllHolds) {
    src->mute = true;
    src->Play();
    frames(5, 0.02f);
    EXPECT_TRUE(src->isPlaying()) << "muted sound still plays on, unheard";
    src->Stop();
    src->mute = false;
    // The counter belongs to the audio system and not to this source, so the test compares it with
    // its value just before.
    long before = Audio::playsStarted();
    src->PlayOneShot(src->clip);
    EXPECT_EQ(Audio::playsStarted(), before + 1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->oneShotsPlaying(), 1);
    // 30 frames make 0.6 s, longer than the clip, so the one-shot has run out.
    frames(30, 0.02f);
    EXPECT_EQ(src->oneShotsPlaying(), 0);

    src->Play();
    Audio::pauseAll(true);
    // A full second passes, twice the clip's length, without moving its time. Once released it
    // goes on from 0, and 5 frames bring it to 0.1 s.
    frames(50, 0.02f);
    EXPECT_NEAR(src->time(), 0.0f, 1e-6);
    Audio::pauseAll(false);
    frames(5, 0.02f);
    EXPECT_NEAR(src->time(), 0.1f, 1e-4);
}

// The flag is set while the source is off, so enabling it is what starts the sound, without a call
// to Play.
TEST_F(SourceTest, EnablingAPlayOnAwakeSourceStartsIt) {
    src->setEnabled(false);
    src->playOnAwake = true;
    src->loop = true;
    src->setEnabled(true);
    EXPECT_TRUE(src->isPlaying());
    // A disabled source does not play.
    src->setEnabled(false);
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace
}  // namespace dig

namespace dig {
namespace {

// The SDL_mixer backend on SDL's dummy driver: a real mixer without a sound card.
TEST_F(SourceTest, MixerBackendPlaysOnTheDummyDriver) {
    // SDL picks its driver from the environment when the audio is opened, so this has to come
    // before the device is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Audio::openDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_STREQ(Audio::backend().name(), "SDL_mixer");
    src->clip = AudioClip::load("half");
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    AudioSource* other = createObject("Other")->addComponent<AudioSource>();
    other->PlayOneShot(AudioClip::load("click"));
    // Pausing and resuming with no frame between must leave both sounds able to finish within the
    // 0.6 s that follow.
    Audio::pauseAll(true);
    Audio::pauseAll(false);
    frames(30, 0.02f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(other->oneShotsPlaying(), 0);
    // The backend is shared by the whole process, so the device is closed to bring back the silent
    // one for the tests that follow.
    Audio::closeDevice();
    EXPECT_FALSE(Audio::deviceOpen());
    EXPECT_STREQ(Audio::backend().name(), "silent");
}

}  // namespace
}  // namespace dig

namespace dig {
namespace {

// Records what the device would be told.
class RecordingBackend : public AudioBackend {
  public:
    struct Voice {
        std::string clip;
        float volume;
        bool loop, stopped = false;
    };
    // The list belongs to the test, because the backend itself is handed over to the audio system.
    // The test can read it directly, but it must outlive the backend.
    std::vector<Voice>* voices;
    explicit RecordingBackend(std::vector<Voice>* v) : voices(v) {}
    const char* name() const override { return "recording"; }
    // The handle is the list size after adding, so the first voice is 1, and stop and setVolume
    // subtract 1 to find it. Voices are marked as stopped and never removed, which keeps the
    // handles valid.
    int play(const std::shared_ptr<const ClipData>& c, float vol, bool loop) override {
        voices->push_back({c->name, vol, loop});
        return static_cast<int>(voices->size());
    }
    void stop(int v) override { (*voices)[static_cast<size_t>(v - 1)].stopped = true; }
    void setVolume(int v, float vol) override {
        (*voices)[static_cast<size_t>(v - 1)].volume = vol;
    }
    void setPaused(int, bool) override {}
    // A voice never reports its own end, so the only stop that is recorded is one the source asked
    // for.
    bool finished(int) override { return false; }
    void pauseAll(bool) override {}
};

TEST_F(SourceTest, DeviceHearsMuteVolumeAndDistance) {
    std::vector<RecordingBackend::Voice> voices;
    Audio::setBackend(std::make_unique<RecordingBackend>(&voices));
    GameObject* cam = createObject("Camera");
    // Distance is measured from the camera with this tag, which stays at the origin while the
    // speaker is moved.
    cam->tag = "MainCamera";
    cam->addComponent<Camera>();
    frames(1);
    src->loop = true;
    src->volume = 0.8f;
    src->Play();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NEAR(voices[0].volume, 0.8f, 1e-5);
    EXPECT_TRUE(voices[0].loop);
    src->mute = true;
    // Changes to mute, blend and position reach the device with the next frame, so one runs before
    // each check.
    frames(1);
    EXPECT_NEAR(voices[0].volume, 0.0f, 1e-5) << "muted: silent on the device";
    src->mute = false;
    // A blend of 1 makes the volume depend fully on distance. Beyond minDistance it falls as
    // minDistance over distance: 0.8 times 2/8 gives 0.2 at 8 m, while 1 m is inside and gives the
    // full 0.8.
    src->spatialBlend = 1;
    src->minDistance = 2;
    obj->transform().setPosition({0, 0, 8});  // 8 m from the camera: 2/8 of the volume
    frames(1);
    EXPECT_NEAR(voices[0].volume, 0.2f, 1e-4);
    obj->transform().setPosition({0, 0, 1});  // inside minDistance: full
    frames(1);
    EXPECT_NEAR(voices[0].volume, 0.8f, 1e-4);
    src->Stop();
    EXPECT_TRUE(voices[0].stopped);
    // The recording backend points at the local list above, so it must be taken out before the
    // test returns and the list is gone.
    Audio::setBackend(nullptr);
}

}  // namespace
}  // namespace dig
