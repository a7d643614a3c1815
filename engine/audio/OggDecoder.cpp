// Ogg Vorbis through the reference libvorbisfile, read from memory as a plain stream (no seeking,
// so a hostile file can never send the reader bisecting for links). The output is bounded: a
// stream that decodes past the longest clip we keep in memory is refused, and every gap, broken
// packet or format change mid-stream refuses the whole file rather than handing out part of it.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

struct MemoryStream {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

size_t ReadMemory(void* into, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t n = std::min(count, (s->size - s->at) / size);
    std::memcpy(into, s->data + s->at, n * size);
    s->at += n * size;
    return n;
}

// Closes the reader on every way out of DecodeOgg.
struct Reader {
    OggVorbis_File file{};
    bool open = false;
    ~Reader() {
        if (open) ov_clear(&file);
    }
};

} // namespace

bool DecodeOgg(const uint8_t* data, size_t size, DecodedAudio& out, std::string& error,
               const ClipDecodeSettings& settings) {
    MemoryStream stream{data, size};
    const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    Reader reader;
    if (ov_open_callbacks(&stream, &reader.file, nullptr, 0, callbacks) != 0) {
        error = "not a decodable Ogg Vorbis stream";
        return false;
    }
    reader.open = true;
    const vorbis_info* info = ov_info(&reader.file, -1);
    if (!info) {
        error = "not a decodable Ogg Vorbis stream";
        return false;
    }
    const int channels = info->channels;
    const long rate = info->rate;
    if (channels < 1 || channels > 2) {
        error = std::to_string(channels) + " channels (only mono and stereo play)";
        return false;
    }
    if (rate < 8000 || rate > 192000) {
        error = "sample rate " + std::to_string(rate) + " is out of range";
        return false;
    }
    const size_t maxSamples = size_t(settings.maxSeconds * double(rate)) * size_t(channels);
    std::vector<int16_t> samples;
    char buffer[8192];
    for (;;) {
        int link = 0;
        const long got = ov_read(&reader.file, buffer, int(sizeof buffer), 0, 2, 1, &link);
        if (got == 0) break;
        if (got == OV_HOLE) {
            error = "damaged audio data (a page is missing or corrupt)";
            return false;
        }
        if (got < 0) {
            error = "broken audio packet in the stream";
            return false;
        }
        const vorbis_info* now = ov_info(&reader.file, link);
        if (!now || now->channels != channels || now->rate != rate) {
            error = "the stream changes its channels or rate partway";
            return false;
        }
        const size_t count = size_t(got) / sizeof(int16_t);
        if (samples.size() + count > maxSamples) {
            error = "longer than " + std::to_string(int(settings.maxSeconds)) + " s; clips that long are not loaded";
            return false;
        }
        const size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, buffer, count * sizeof(int16_t));
    }
    if (samples.empty()) {
        error = "no audio in the stream";
        return false;
    }
    out.sampleRate = int(rate);
    out.channels = channels;
    out.samples = std::move(samples);
    return true;
}

} // namespace engine
