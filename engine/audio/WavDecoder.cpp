// RIFF/WAVE parsing: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or in the
// extensible header, converted to 16-bit. Chunks are walked with bounds checks so a truncated or
// hostile file gives an error, never a read past the end.
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
// Both readers build the value byte by byte, low byte first, so neither the host's byte order nor
// the alignment of `p` matters.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
} // namespace

// Collects the format and the sample range in one walk over the chunks, checks them, then
// converts. `out` is written only after every check has passed, so a failed call leaves it as it
// was.
bool DecodeWav(const uint8_t* data, size_t size, DecodedAudio& out, std::string& error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    size_t pos = 12;
    // A chunk needs its 8 header bytes in range before its tag and length can be read. Checks for
    // missing chunks wait until after the loop, so data may come before the format.
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        uint32_t len = U32(chunk + 4);
        size_t bodyAt = pos + 8;
        size_t avail = size - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (len < 16 || len > avail) {
                error = "broken format chunk";
                return false;
            }
            const uint8_t* f = data + bodyAt;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            bits = U16(f + 14);
            if (format == kFormatExtensible && len >= 26) format = U16(f + 24);  // sub-format GUID head
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = data + bodyAt;
            pcmSize = std::min<size_t>(len, avail);  // tolerate a data length past a truncated end
        }
        // Past this point the body fits, so the sum below cannot run away.
        if (len > avail) break;
        // Odd-sized bodies carry one pad byte: a length of 5 moves on by 8 + 6 bytes.
        pos = bodyAt + len + (len & 1);
    }
    if (channels == 0) {
        error = "no format chunk";
        return false;
    }
    if (!pcm) {
        error = "no data chunk";
        return false;
    }
    bool isFloat = format == kFormatFloat && bits == 32;
    bool isInt = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!isFloat && !isInt) {
        error = "unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
        return false;
    }
    size_t bytesPer = bits / 8;
    size_t count = pcmSize / bytesPer;
    // Drops a partial last frame, so 7 stereo samples become 6.
    count -= count % channels;
    if (count == 0) {
        error = "empty data chunk";
        return false;
    }
    out.sampleRate = int(rate);
    out.channels = channels;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = pcm + i * bytesPer;
        int32_t v = 0;
        if (isFloat) {
            float f;
            std::memcpy(&f, s, 4);
            // NaN and infinity become silence, since the clamp and rounding need a finite number.
            if (!std::isfinite(f)) f = 0;
            f = std::max(-1.0f, std::min(1.0f, f));
            v = int32_t(std::lround(f * 32767.0f));
        } else if (bits == 8) {
            // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives
            // 32512.
            v = (int32_t(s[0]) - 128) << 8;
        } else if (bits == 16) {
            v = int16_t(U16(s));
        } else if (bits == 24) {
            // The three bytes sit at the top of the word so that the sign bit lands in bit 31; the
            // shift then keeps the upper 16 bits. Bytes 00 00 80 give -32768.
            int32_t x = int32_t(uint32_t(s[0]) << 8 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 24);
            v = x >> 16;
        } else {
            v = int32_t(U32(s)) >> 16;
        }
        out.samples[i] = int16_t(v);
    }
    return true;
}

} // namespace engine
