#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, uint16_t(v));
    Put16(b, uint16_t(v >> 16));
}
void PutTag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

// A WAV file around raw sample bytes; `extensible` wraps the format in the 40-byte header.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, bool extensible = false, bool oddChunk = false) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);
    PutTag(b, "WAVE");
    if (oddChunk) {  // an odd-sized chunk before the format, padded to even
        PutTag(b, "LIST");
        Put32(b, 3);
        for (char c : {'a', 'b', 'c', '\0'}) b.push_back(uint8_t(c));
    }
    PutTag(b, "fmt ");
    Put32(b, extensible ? 40 : 16);
    Put16(b, extensible ? 0xFFFE : format);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * bits / 8);
    Put16(b, uint16_t(channels * bits / 8));
    Put16(b, bits);
    if (extensible) {
        Put16(b, 22);
        Put16(b, bits);
        Put32(b, 0);
        Put16(b, format);
        for (int i = 0; i < 14; ++i) b.push_back(0);
    }
    PutTag(b, "data");
    Put32(b, uint32_t(data.size()));
    for (uint8_t x : data) b.push_back(x);
    uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

struct WavCase {
    const char* label;
    std::vector<uint8_t> file;
    int channels;
    int rate;
    std::vector<int16_t> samples;
};

TEST(AudioClip, DecodesWavEncodingsTable) {
    float half = 0.5f, minusOne = -1.0f, tooLoud = 3.0f;
    std::vector<uint8_t> floats(12);
    std::memcpy(&floats[0], &half, 4);
    std::memcpy(&floats[4], &minusOne, 4);
    std::memcpy(&floats[8], &tooLoud, 4);
    const std::vector<WavCase> cases = {
        {"16-bit mono", Wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0}), 1, 22050, {16384, -16384}},
        {"8-bit unsigned", Wav(1, 1, 8000, 8, {128, 255, 0}), 1, 8000, {0, 32512, -32768}},
        {"24-bit", Wav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}), 1, 48000, {16384, -32768}},
        {"32-bit int", Wav(1, 1, 44100, 32, {0, 0, 0, 0x40}), 1, 44100, {16384}},
        {"32-bit float, clipped", Wav(3, 1, 44100, 32, floats), 1, 44100, {16384, -32767, 32767}},
        {"stereo 16-bit", Wav(1, 2, 44100, 16, {1, 0, 2, 0, 3, 0, 4, 0}), 2, 44100, {1, 2, 3, 4}},
        {"extensible header", Wav(1, 1, 22050, 16, {0x00, 0x40}, true), 1, 22050, {16384}},
        {"odd chunk padding", Wav(1, 1, 22050, 16, {0x00, 0x40}, false, true), 1, 22050, {16384}},
        {"partial last frame dropped", Wav(1, 2, 22050, 16, {1, 0, 2, 0, 3, 0}), 2, 22050, {1, 2}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto clip = AudioClip::Decode(c.file, c.label);
        ASSERT_NE(clip, nullptr) << c.label;
        EXPECT_EQ(clip->channels(), c.channels) << c.label;
        EXPECT_EQ(clip->sampleRate(), c.rate) << c.label;
        EXPECT_EQ(clip->samples(), c.samples) << c.label;
        EXPECT_TRUE(log.Errors().empty()) << c.label;
    }
}

struct BrokenCase {
    const char* label;
    std::vector<uint8_t> file;
    const char* error;
};

TEST(AudioClip, BrokenFilesGiveOneErrorAndNoClip) {
    auto noData = Wav(1, 1, 22050, 16, {});
    noData.resize(noData.size() - 8);  // drop the data chunk header
    auto truncatedFmt = Wav(1, 1, 22050, 16, {0, 0});
    truncatedFmt.resize(24);
    std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    std::vector<uint8_t> badOgg = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6};
    const std::vector<BrokenCase> cases = {
        {"empty", {}, "audio clip empty: neither a WAV nor an OGG file"},
        {"not riff wave", junk, "audio clip not riff wave: not a RIFF/WAVE file"},
        {"no data chunk", noData, "audio clip no data chunk: no data chunk"},
        {"format chunk cut short", truncatedFmt, "audio clip format chunk cut short: broken format chunk"},
        {"adpcm", Wav(2, 1, 22050, 4, {1, 2}), "audio clip adpcm: unsupported encoding (format 2, 4 bits)"},
        {"three channels", Wav(1, 3, 22050, 16, {0, 0, 0, 0, 0, 0}), "audio clip three channels: 3 channels (only mono and stereo play)"},
        {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "audio clip zero rate: sample rate 0 is out of range"},
        {"broken ogg", badOgg, "audio clip broken ogg: not a decodable Ogg Vorbis stream"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(AudioClip::Decode(c.file, c.label), nullptr) << c.label;
        ASSERT_EQ(log.Errors().size(), 1u) << c.label;
        EXPECT_EQ(log.Errors()[0], c.error) << c.label;
    }
}

// Fixtures: a 440 Hz tone at half of full scale, encoded with oggenc -q 2 (the stereo one has its
// right channel inverted).
struct OggCase {
    const char* file;
    int channels;
    int rate;
    double seconds;
};

TEST(AudioClip, DecodesOggVorbisFiles) {
    const OggCase cases[] = {{"tone440_mono_22k.ogg", 1, 22050, 0.5}, {"tone440_stereo_44k.ogg", 2, 44100, 0.25}};
    for (const auto& c : cases) {
        auto clip = AudioClip::Load(std::string(KORVALEN_SOURCE_DIR) + "/tests/engine/audio/data/" + c.file);
        ASSERT_NE(clip, nullptr) << c.file;
        EXPECT_EQ(clip->channels(), c.channels) << c.file;
        EXPECT_EQ(clip->sampleRate(), c.rate) << c.file;
        EXPECT_NEAR(clip->length(), c.seconds, 0.01) << c.file;
        EXPECT_EQ(clip->name, std::string(c.file).substr(0, std::strlen(c.file) - 4));
        int peak = 0;
        for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(int(s)));
        EXPECT_NEAR(peak / 32767.0, 0.5, 0.05) << c.file;
        if (c.channels == 2) {  // inverted right channel survives
            const auto& s = clip->samples();
            size_t mid = s.size() / 2 & ~size_t(1);
            EXPECT_NEAR(s[mid], -s[mid + 1], 400) << c.file;
        }
    }
}

TEST(AudioClip, MissingFileIsAnError) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("/nonexistent/hit.wav"), nullptr);
    EXPECT_TRUE(log.Contains("audio clip /nonexistent/hit.wav: cannot open the file"));
}

TEST(AudioClip, ToneHasTheAskedLength) {
    auto t = AudioClip::Tone("beep", 1000, 0.5, 0.25f, 22050);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->frames(), 11025);
    EXPECT_DOUBLE_EQ(t->length(), 0.5);
    EXPECT_NE(t->id(), AudioClip::Tone("beep", 1000, 0.5, 0.25f)->id());
}

} // namespace
