#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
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

std::vector<uint8_t> ReadFixture(const char* file) {
    std::ifstream in(std::string(KORVALEN_SOURCE_DIR) + "/tests/engine/audio/data/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ogg pages carry a checksum, so a mutated page is dropped before the decoder sees it. To reach
// the header and packet parsers the way a hostile file does, the mutations below re-stamp every
// page's checksum afterwards (the Ogg CRC: polynomial 0x04c11db7, no reflection, zero start).
uint32_t OggCrc(const uint8_t* p, size_t n) {
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= uint32_t(p[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

void RestampPages(std::vector<uint8_t>& f) {
    size_t pos = 0;
    while (pos + 27 <= f.size() && std::memcmp(&f[pos], "OggS", 4) == 0) {
        const size_t segments = f[pos + 26];
        if (pos + 27 + segments > f.size()) return;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += f[pos + 27 + i];
        const size_t end = pos + 27 + segments + body;
        if (end > f.size()) return;
        std::memset(&f[pos + 22], 0, 4);
        const uint32_t crc = OggCrc(&f[pos], end - pos);
        for (int i = 0; i < 4; ++i) f[pos + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
        pos = end;
    }
}

// Where the comment packet of a fixture starts: the second page's body.
size_t CommentPacketAt(const std::vector<uint8_t>& f) {
    const size_t second = 27 + f[26] + f[27];  // first page: one segment, the identification
    return second + 27 + f[second + 26];
}

void Put32At(std::vector<uint8_t>& f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Every broken file: exactly one error line, and an empty clip under its name (never null), so
// game code holding it plays nothing and carries on.
TEST(AudioClip, BrokenFilesGiveOneErrorAndASilentClip) {
    auto noData = Wav(1, 1, 22050, 16, {});
    noData.resize(noData.size() - 8);  // drop the data chunk header
    auto truncatedFmt = Wav(1, 1, 22050, 16, {0, 0});
    truncatedFmt.resize(24);
    std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    std::vector<uint8_t> badOgg = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6};
    const auto ogg = ReadFixture("tone440_mono_22k.ogg");
    ASSERT_GT(ogg.size(), 3500u);
    const size_t comment = CommentPacketAt(ogg);
    ASSERT_EQ(std::memcmp(&ogg[comment], "\x03vorbis", 7), 0);
    auto hugeVendor = ogg;  // a vendor string longer than the file
    Put32At(hugeVendor, comment + 7, 0x7ffffff0u);
    RestampPages(hugeVendor);
    auto hugeComments = ogg;  // more comments than the header holds
    const uint32_t vendorLength = uint32_t(ogg[comment + 7]) | uint32_t(ogg[comment + 8]) << 8;
    Put32At(hugeComments, comment + 11 + vendorLength, 0x40000000u);
    RestampPages(hugeComments);
    auto noSetup = ogg;  // headers only: the setup packet's page cut off
    noSetup.resize(comment + 100);
    auto flippedAudio = ogg;  // one byte of the only audio page changed, checksum left as it was
    flippedAudio[ogg.size() - 40] ^= 0x5A;
    auto threeChannels = ogg;  // the identification header claims three channels
    threeChannels[28 + 11] = 3;
    RestampPages(threeChannels);
    auto slowRate = ogg;  // and a rate no device plays
    Put32At(slowRate, 28 + 12, 1000);
    RestampPages(slowRate);
    const std::vector<BrokenCase> cases = {
        {"empty", {}, "audio clip empty: neither a WAV nor an OGG file"},
        {"not riff wave", junk, "audio clip not riff wave: not a RIFF/WAVE file"},
        {"no data chunk", noData, "audio clip no data chunk: no data chunk"},
        {"empty data chunk", Wav(1, 1, 22050, 16, {}), "audio clip empty data chunk: empty data chunk"},
        {"half a sample", Wav(1, 1, 22050, 16, {7}), "audio clip half a sample: empty data chunk"},
        {"format chunk cut short", truncatedFmt, "audio clip format chunk cut short: broken format chunk"},
        {"adpcm", Wav(2, 1, 22050, 4, {1, 2}), "audio clip adpcm: unsupported encoding (format 2, 4 bits)"},
        {"three channels", Wav(1, 3, 22050, 16, {0, 0, 0, 0, 0, 0}), "audio clip three channels: 3 channels (only mono and stereo play)"},
        {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "audio clip zero rate: sample rate 0 is out of range"},
        {"broken ogg", badOgg, "audio clip broken ogg: not a decodable Ogg Vorbis stream"},
        {"huge vendor", hugeVendor, "audio clip huge vendor: not a decodable Ogg Vorbis stream"},
        {"huge comments", hugeComments, "audio clip huge comments: not a decodable Ogg Vorbis stream"},
        {"no setup", noSetup, "audio clip no setup: not a decodable Ogg Vorbis stream"},
        {"flipped audio", flippedAudio, "audio clip flipped audio: no audio in the stream"},
        {"ogg three channels", threeChannels, "audio clip ogg three channels: 3 channels (only mono and stereo play)"},
        {"ogg slow rate", slowRate, "audio clip ogg slow rate: sample rate 1000 is out of range"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto clip = AudioClip::Decode(c.file, c.label);
        ASSERT_NE(clip, nullptr) << c.label;
        EXPECT_TRUE(clip->empty()) << c.label;
        EXPECT_EQ(clip->frames(), 0) << c.label;
        EXPECT_EQ(clip->name, c.label);
        ASSERT_EQ(log.Errors().size(), 1u) << c.label;
        EXPECT_EQ(log.Errors()[0], c.error) << c.label;
    }
}

// A compressed stream may not decode into more sound than a clip can hold in memory.
TEST(AudioClip, OggLongerThanTheLimitIsRefused) {
    const auto ogg = ReadFixture("tone440_mono_22k.ogg");
    DecodedAudio out;
    std::string error;
    ClipDecodeSettings tight;
    tight.maxSeconds = 0.1;
    EXPECT_FALSE(DecodeOgg(ogg.data(), ogg.size(), out, error, tight));
    EXPECT_EQ(error, "longer than 0 s; clips that long are not loaded");
    EXPECT_TRUE(out.samples.empty());
    ClipDecodeSettings roomy;
    roomy.maxSeconds = 1;
    EXPECT_TRUE(DecodeOgg(ogg.data(), ogg.size(), out, error, roomy));
}

// Seeded mutations of both OGG fixtures and a WAV: byte flips, runs of 0xFF, truncations,
// repeated ranges, the OGG ones with and without re-stamped checksums. Every file either decodes
// cleanly (no error line, a clip no longer than the limit) or gives one error line and a silent
// clip. The sanitized build turns any read past a buffer, double free or leak in a decoder into
// a failure here.
TEST(AudioClip, MutatedFilesNeverCrashAndGiveOneErrorOrASound) {
    std::vector<uint8_t> tone(4000);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = uint8_t((i * 37) ^ (i >> 3));
    const std::vector<uint8_t> seeds[] = {ReadFixture("tone440_mono_22k.ogg"), ReadFixture("tone440_stereo_44k.ogg"),
                                          Wav(1, 2, 22050, 16, tone)};
    std::mt19937 rng(20261224);
    auto below = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    int decoded = 0, refused = 0;
    for (int i = 0; i < 360; ++i) {
        std::vector<uint8_t> f = seeds[i % 3];
        ASSERT_GT(f.size(), 1000u);
        // The headers sit in the first ~3.5 KB of an OGG and the first 44 bytes of the WAV; aim
        // half the mutations there.
        const size_t head = i % 3 == 2 ? 70 : 3500;
        const size_t span = (i % 4 < 2) ? std::min<size_t>(f.size(), head) : f.size();
        switch (below(4)) {
        case 0:
            for (size_t n = 1 + below(4); n > 0; --n) f[below(span)] ^= uint8_t(1 + below(255));
            break;
        case 1: {
            const size_t at = below(span - 4);
            for (size_t k = 0; k < 4; ++k) f[at + k] = 0xFF;
            break;
        }
        case 2: f.resize(28 + below(f.size() - 28)); break;
        default: {
            const size_t at = below(span - 64), len = 1 + below(63);
            f.insert(f.begin() + std::ptrdiff_t(at), f.begin() + std::ptrdiff_t(at), f.begin() + std::ptrdiff_t(at + len));
            break;
        }
        }
        if (i % 3 != 0) RestampPages(f);
        LogCapture log;
        const std::string label = "mutant " + std::to_string(i);
        auto clip = AudioClip::Decode(f, label);
        ASSERT_NE(clip, nullptr) << label;
        if (clip->empty()) {
            ++refused;
            EXPECT_EQ(log.Errors().size(), 1u) << label;
        } else {
            ++decoded;
            EXPECT_TRUE(log.Errors().empty()) << label;
            EXPECT_LE(clip->length(), ClipDecodeSettings{}.maxSeconds) << label;
            EXPECT_TRUE(clip->channels() == 1 || clip->channels() == 2) << label;
        }
    }
    // Both outcomes occur, so the pass really reached the decoder with files it accepts and files
    // it refuses (a pass where everything fails at the first byte would prove nothing).
    EXPECT_GT(refused, 100);
    EXPECT_GT(decoded, 50);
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
    auto clip = AudioClip::Load("/nonexistent/hit.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->empty());
    EXPECT_EQ(clip->name, "hit");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"audio clip /nonexistent/hit.wav: cannot open the file"});
}

TEST(AudioClip, ToneHasTheAskedLength) {
    auto t = AudioClip::Tone("beep", 1000, 0.5, 0.25f, 22050);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->frames(), 11025);
    EXPECT_DOUBLE_EQ(t->length(), 0.5);
    EXPECT_NE(t->id(), AudioClip::Tone("beep", 1000, 0.5, 0.25f)->id());
}

} // namespace
