// Ogg Vorbis through stb_vorbis (the implementation is in the system's libstb).
#include <cstdlib>

#include <stb_vorbis.h>

#include "engine/audio/AudioClip.h"

namespace engine {

bool DecodeOgg(const uint8_t* data, size_t size, DecodedAudio& out, std::string& error) {
    if (size > size_t(0x7fffffff)) {
        error = "file too large";
        return false;
    }
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_memory(data, int(size), &channels, &rate, &pcm);
    if (frames < 0 || !pcm || channels <= 0) {
        std::free(pcm);
        error = "not a decodable Ogg Vorbis stream";
        return false;
    }
    out.sampleRate = rate;
    out.channels = channels;
    out.samples.assign(pcm, pcm + size_t(frames) * size_t(channels));
    std::free(pcm);
    return true;
}

} // namespace engine
